// The script: one call per line, its words, blocks and expected results.
#include "tools/tvhost/host.h"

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

// Replaces each ${NAME} with that environment variable's value.
std::string ExpandVariables(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const size_t close = line.compare(i, 2, "${") == 0 ? line.find('}', i + 2) : std::string::npos;
    if (close == std::string::npos) {
      out += line[i];
      continue;
    }
    const char* value = getenv(line.substr(i + 2, close - i - 2).c_str());
    out += value ? value : "";
    i = close;
  }
  return out;
}

// What "events" or "typed" would give, without taking it: waited for, they must see all that
// came since they were last read, never a part of it or a part that a try took away.
std::string Pending(const std::string& verb) {
  const std::string& pending = verb == "events" ? g_host.eventsSeen : g_host.typed;
  if (pending.empty()) return "none";
  return verb == "events" ? pending : Quote(pending.c_str());
}

}  // namespace

// Runs lines (separated by " ;; ") n times without printing them; gives the median and
// fastest time per round and, for lines with their own "=> expected", how many results
// differed (any is a mismatch of the script's).
std::string Repeat(int n, const std::string& text) {
  static const char usage[] = "usage: repeat N LINE [=> EXPECTED] [;; LINE [=> EXPECTED]]...";
  std::vector<std::string> lines;
  std::vector<Words> parsed;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(" ;; ", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    parsed.push_back(Words{});
    SplitWords(lines.back(), &parsed.back());
    if (parsed.back().words.empty()) return usage;
    start = end + 4;
  }
  if (n < 1) return usage;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  std::string last, firstDiffered;
  int checked = 0, differed = 0;
  for (int i = 0; i < n; ++i) {
    QueryPerformanceCounter(&before);
    for (size_t k = 0; k < lines.size(); ++k) {
      last = RunWords(parsed[k], lines[k]);
      if (!parsed[k].hasExpected) continue;
      ++checked;
      if (last == parsed[k].expected || differed++) continue;
      firstDiffered = "run " + std::to_string(i + 1) + ", line " + std::to_string(k + 1) + " gave " + last +
                      ", want " + parsed[k].expected;
    }
    QueryPerformanceCounter(&after);
    ms.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  std::sort(ms.begin(), ms.end());
  char summary[160];
  snprintf(summary, sizeof summary, "%d runs, median %.2f ms, fastest %.2f ms, last result %s", n,
           ms[ms.size() / 2], ms[0], last.c_str());
  if (!checked) return summary;
  if (!differed) return summary + (", 0 of " + std::to_string(checked) + " results differed");
  ++g_host.mismatches;
  return summary + (", MISMATCH: " + std::to_string(differed) + " of " + std::to_string(checked) +
                    " results differed, the first in " + firstDiffered);
}

// Runs a line unprinted; "at least N ms" if it took that long, else how long it took.
std::string Timed(int minimumMs, const std::string& text) {
  Words parsed = {};
  SplitWords(text, &parsed);
  if (parsed.words.empty()) return "usage: timed MIN_MS LINE";
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  RunWords(parsed, text);
  QueryPerformanceCounter(&after);
  const double ms = 1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart;
  char result[64];
  if (ms >= minimumMs)
    snprintf(result, sizeof result, "at least %d ms", minimumMs);
  else
    snprintf(result, sizeof result, "only %.1f ms", ms);
  return result;
}

// Runs a line unprinted: its result when it took less than MAX_MS, else how long it took.
std::string Within(int maximumMs, const std::string& text) {
  Words parsed = {};
  SplitWords(text, &parsed);
  if (parsed.words.empty()) return "usage: within MAX_MS LINE";
  const DWORD before = GetTickCount();
  const std::string result = RunWords(parsed, text);
  const DWORD ms = GetTickCount() - before;
  return static_cast<int>(ms) < maximumMs ? result : "took " + std::to_string(ms) + " ms";
}

// Runs a line unprinted; "off the processor for at least N ms" if the thread's processor
// time fell short of the line's wall time by that much, else both times. A wait that spins
// keeps the processor for all of it, however fast or slow the machine (or its emulator).
std::string IdleTime(int minimumMs, const std::string& text) {
  Words parsed = {};
  SplitWords(text, &parsed);
  if (parsed.words.empty()) return "usage: idle MIN_MS LINE";
  FILETIME created, ended, kernelBefore, userBefore, kernelAfter, userAfter;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernelBefore, &userBefore);
  QueryPerformanceCounter(&before);
  RunWords(parsed, text);
  QueryPerformanceCounter(&after);
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernelAfter, &userAfter);
  auto ticks = [](const FILETIME& t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  const double cpuMs = (ticks(kernelAfter) - ticks(kernelBefore) + ticks(userAfter) - ticks(userBefore)) / 10000.0;
  const double wallMs = 1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart;
  char result[96];
  if (wallMs - cpuMs >= minimumMs)
    snprintf(result, sizeof result, "off the processor for at least %d ms", minimumMs);
  else
    snprintf(result, sizeof result, "%.1f ms of processor time in %.1f ms", cpuMs, wallMs);
  return result;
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
    return last == parsed.expected;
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
    if ((given == parsed.expected) != (words[2] == "if")) return given;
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
  _putenv((words[1] + "=" + value).c_str());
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

// Runs one line; prints it with its result and checks the result against "=> expected".
std::string RunLine(const std::string& rawLine) {
  const std::string line = ExpandVariables(rawLine);
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Comments go to the output too, so a log reads like its script.
  if (line[first] == '#') {
    printf("%*s%s\n", 2 * g_host.depth, "", line.c_str() + first);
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
  if (check && result != parsed.expected) {
    printf("MISMATCH at line %d: want %s\n", g_host.lineNumber, parsed.expected.c_str());
    ++g_host.mismatches;
  }
  fflush(stdout);
  return result;
}
