// The script: one call per line, its words, blocks and expected results.
#include "tvhost/host.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaces each ${NAME} with that environment variable's value; one that is not set is
// a mistake of the script's (a misspelt name would run the line with an empty text), and
// the first such name goes to *unset.
std::string ExpandVariables(const std::string& line, std::string* unset) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const size_t close = line.compare(i, 2, "${") == 0 ? line.find('}', i + 2) : std::string::npos;
    if (close == std::string::npos) {
      out += line[i];
      continue;
    }
    const std::string name = line.substr(i + 2, close - i - 2);
    const char* value = getenv(name.c_str());
    const bool empty = std::find(g_host.emptyVariables.begin(), g_host.emptyVariables.end(), name) !=
                       g_host.emptyVariables.end();
    if (!value && !empty && unset->empty()) *unset = name;
    out += value ? value : "";
    i = close;
  }
  return out;
}

// A function's result, "TEXT" STATUS, as its text alone (still escaped); false for any other.
bool FunctionText(const std::string& result, std::string* text) {
  const size_t space = result.rfind(' ');
  if (result.size() < 2 || result[0] != '"' || space == std::string::npos || space < 2 || result[space - 1] != '"')
    return false;
  *text = result.substr(1, space - 2);
  return true;
}

// What "events" or "typed" would give, without taking it: waited for, they must see all that
// came since they were last read, never a part of it or a part that a try took away.
std::string Pending(const std::string& verb) {
  const std::string& pending = verb == "events" ? g_host.eventsSeen : g_host.typed;
  if (pending.empty()) return "none";
  return verb == "events" ? pending : Quote(pending.c_str());
}

}  // namespace

// The runtime drops a variable set to an empty text, so the host remembers those itself.
void SetVariable(const std::string& name, const std::string& value) {
  _putenv((name + "=" + value).c_str());
  std::vector<std::string>& empty = g_host.emptyVariables;
  const auto at = std::find(empty.begin(), empty.end(), name);
  if (value.empty() && at == empty.end()) empty.push_back(name);
  if (!value.empty() && at != empty.end()) empty.erase(at);
}

// Runs a line unprinted until it gives the expected result, the message loop running
// between tries: a wait for a state rather than for a time. Gives up after TVUNTIL seconds
// (default 60) and then says what never came and what came instead.
std::string Until(const Words& parsed, const std::string& line) {
  if (!parsed.hasExpected || parsed.words.size() < 2) return "usage: until LINE => EXPECTED";
  const std::string text = line.substr(parsed.ends[0], parsed.ends.back() - parsed.ends[0]);
  Words inner = {};
  SplitWords(text, &inner);
  const bool pending = inner.words[0] == "events" || inner.words[0] == "typed";
  const char* limit = getenv("TVUNTIL");
  const DWORD ms = static_cast<DWORD>((limit && atof(limit) > 0 ? atof(limit) : 60) * 1000);
  std::string last;
  const bool came = PumpUntil(ms, [&] {
    last = pending ? Pending(inner.words[0]) : RunWords(inner, text);
    return Matches(inner, last, parsed.expected);
  });
  // Read now, so the next "events" or "typed" starts afresh, as after a plain read.
  if (pending) RunWords(inner, text);
  if (came) return last;
  return "never " + parsed.expected + " in " + std::to_string(ms / 1000) + " s; last " + last;
}

// "stop MESSAGE [if|unless LINE => EXPECTED]": ends the script, unless the condition is
// false; then it gives what LINE gave. LINE runs unprinted, as for "until".
std::string Stop(const Words& parsed, const std::string& line) {
  const std::vector<std::string>& words = parsed.words;
  const bool conditional = words.size() >= 4 && parsed.hasExpected && (words[2] == "if" || words[2] == "unless");
  if (!conditional && (words.size() != 2 || parsed.hasExpected)) return "usage: stop MESSAGE [if|unless LINE => EXPECTED]";
  std::string given;
  if (conditional) {
    const std::string text = line.substr(parsed.ends[2], parsed.ends.back() - parsed.ends[2]);
    Words inner = {};
    SplitWords(text, &inner);
    given = RunWords(inner, text);
    if (Matches(inner, given, parsed.expected) != (words[2] == "if")) return given;
  }
  g_host.stopped = true;
  g_host.stopMessage = words[1];
  return conditional ? "stopped, it gave " + given : "stopped";
}

// Keeps the last function's text, what ${TVRESULT} holds, as the variable NAME.
std::string Keep(const std::vector<std::string>& words) {
  if (words.size() != 2) return "usage: keep NAME";
  const char* text = getenv("TVRESULT");
  const std::string value = text ? text : "";
  SetVariable(words[1], value);
  return Quote(value.c_str());
}

std::string Escape(const char* text, size_t length) {
  std::string out;
  char hex[8];
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Quote(const char* text) { return "\"" + Escape(text, strlen(text)) + "\""; }

void SplitWords(const std::string& line, Words* out) {
  std::vector<std::string>* words = &out->words;
  std::string* expected = &out->expected;
  bool* hasExpected = &out->hasExpected;
  *hasExpected = false;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line.compare(i, 2, "=>") == 0 && (i + 2 == line.size() || line[i + 2] == ' ')) {
      *hasExpected = true;
      size_t b = i + 2, e = line.size();
      while (b < e && line[b] == ' ') ++b;
      while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\r')) --e;
      *expected = line.substr(b, e - b);
      return;
    }
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
          word += line[i];
          continue;
        }
        const char c = line[++i];
        if (c == '0') word += '\0';
        else if (c == 'n') word += '\n';
        else if (c == 't') word += '\t';
        else if (c == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                 HexDigit(line[i + 2]) >= 0) {
          word += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
          i += 2;
        } else if (c == '"' || c == '\\') {
          word += c;
        } else {
          // No escape: the backslash stays, so "C:\my shots\b.png" is that path.
          word += '\\';
          word += c;
        }
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words->push_back(word);
    out->ends.push_back(i);
  }
}

// The interpreter's block: each text and its NUL, then one more NUL.
std::vector<char> MakeBlock(const std::vector<std::string>& args, size_t first) {
  std::vector<char> block;
  for (size_t i = first; i < args.size(); ++i) {
    block.insert(block.end(), args[i].begin(), args[i].end());
    block.push_back(0);
  }
  block.push_back(0);
  return block;
}

// Exactly the given bytes, padded with NULs so the DLL's 260-byte read stays inside.
std::vector<char> PadBlock(std::vector<char> block) {
  if (block.size() < kMinBlockSize) block.resize(kMinBlockSize, 0);
  return block;
}

bool Matches(const Words& parsed, const std::string& result, const std::string& expected) {
  if (result == expected) return true;
  const std::string& verb = parsed.words[0];
  std::string text;
  return (verb == "fn" || verb == "rawfn") && !expected.empty() && expected[0] != '"' && FunctionText(result, &text) &&
         text == expected;
}

// Runs one line; prints it with its result and checks the result against "=> expected".
std::string RunLine(const std::string& rawLine) {
  std::string unset;
  const std::string line = ExpandVariables(rawLine, &unset);
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Comments go to the output too, so a log reads like its script.
  if (line[first] == '#') {
    printf("%*s%s\n", 2 * g_host.depth, "", line.c_str() + first);
    return "";
  }
  if (!unset.empty()) {
    std::string shown = rawLine.substr(rawLine.find_first_not_of(" \t"));
    while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\r')) shown.pop_back();
    printf("%*s%s -> ${%s} is not set: the line did not run\n", 2 * g_host.depth, "", shown.c_str(), unset.c_str());
    g_host.unsetVariable = true;
    fflush(stdout);
    return "";
  }
  Words parsed = {};
  SplitWords(line, &parsed);
  if (parsed.words.empty()) return "";
  // Their "=> expected" belongs to the line they run (for "repeat", to each of its lines).
  const bool check = parsed.hasExpected && !OwnsExpected(parsed.words[0]);
  std::string shown = check ? line.substr(0, line.find(" =>")) : line;
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\r')) shown.pop_back();
  const int depth = g_host.depth;
  const std::string result = RunWords(parsed, line);
  printf("%*s%s -> %s\n", 2 * depth, "", shown.c_str(), result.c_str());
  if (check && !Matches(parsed, result, parsed.expected)) {
    printf("MISMATCH at line %d: want %s\n", g_host.lineNumber, parsed.expected.c_str());
    ++g_host.mismatches;
  }
  fflush(stdout);
  return result;
}
