// The lines a script author may use: one table of verbs, each with its form and what it does.
// The dispatch and the help read it and the test build's table (kTestVerbs).
#include "tvhost/verb_table.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char* const kGroupTitles[kGroupCount] = {
    "Calling the library", "Waiting and events", "The script itself", "Windows and the clipboard",
    "Probing windows, the pointer and keys", "Files", "Measuring",
};

std::string Command(const Words& p, const std::string&) { return CallCommand(PadBlock(MakeBlock(p.words, 1))); }

std::string Function(const Words& p, const std::string&) { return CallFunction(PadBlock(MakeBlock(p.words, 1))); }

std::string Status(const Words&, const std::string&) { return std::to_string(g_host.statProc()); }

std::string On(const Words& p, const std::string& line) {
  if (p.words.size() < 2) return "usage: on EVENT LINE";
  // The handler line is the raw rest, its own "=> expected" included.
  const size_t start = line.find_first_not_of(' ', p.ends[1]);
  g_host.handlers.push_back(Handler{p.words[1], start == std::string::npos ? "" : line.substr(start)});
  return "ok";
}

std::string Wait(const Words& p, const std::string&) {
  const int before = g_host.eventCount;
  const DWORD ms = static_cast<DWORD>(atof(FirstOr(p.words, "1").c_str()) * 1000);
  return PumpUntil(ms, [&] { return g_host.eventCount != before; }) ? "event" : "timeout";
}

std::string Events(const Words&, const std::string&) {
  const std::string seen = g_host.eventsSeen.empty() ? "none" : g_host.eventsSeen;
  g_host.eventsSeen.clear();
  return seen;
}

std::string Pump(const Words& p, const std::string&) {
  PumpUntil(static_cast<DWORD>(atoi(FirstOr(p.words, "0").c_str())), [] { return false; });
  return "ok";
}

std::string Run(const Words& p, const std::string&) {
  return p.words.size() > 1 ? RunProgram(p.words) : "usage: run PROGRAM ARGS";
}

std::string SetVariable(const Words& p, const std::string&) {
  if (p.words.size() != 3) return "usage: env NAME VALUE";
  SetEnvironmentVariableA(p.words[1].c_str(), p.words[2].c_str());
  return "ok";
}

const Verb kVerbs[] = {
    {"cmd", kCalling, false, "cmd ARG...", "CommandProc with the arguments, one text each: the result number",
     Command},
    {"fn", kCalling, false, "fn ARG...",
     "FuncProc with the arguments: \"TEXT\" (or <null>) and the status the function itself left", Function},
    {"status", kCalling, false, "status", "StatProc: the status as the last call left it (after a cmd, its own)",
     Status},

    {"on", kWaiting, true, "on EVENT LINE", "run LINE inside the callback each time EVENT arrives: ok", On},
    {"wait", kWaiting, false, "wait SECONDS", "run the message loop until an event arrives during it: event or timeout (for one that came during an "
     "earlier line, until events => \"NAME\")",
     Wait},
    {"events", kWaiting, false, "events", "the events received since the last events, or none", Events},
    {"until", kWaiting, false, "until LINE => EXPECTED",
     "run LINE unprinted, the message loop running, until it gives EXPECTED; gives up after TVUNTIL seconds, "
     "an environment variable set before tvhost starts (60 without it)", Until},
    {"pump", kWaiting, false, "pump MS", "run the message loop for MS milliseconds: ok", Pump},

    {"keep", kScript, false, "keep NAME", "keep the last fn's text (${TVRESULT}) as ${NAME}",
     WithWords<Keep>},
    {"env", kScript, false, "env NAME VALUE",
     "set an environment variable of the process (the DLL sees it; ${NAME} does not)", SetVariable},
    {"stop", kScript, true, "stop MESSAGE [if|unless LINE => X]",
     "end the script with MESSAGE; with if, only when LINE gives X (with unless, when it does not)", Stop},
    {"run", kScript, false, "run PROGRAM ARG...",
     "start a Linux program (xdotool, say) by /bin/sh and run the message loop until it ends: its exit code", Run},

    {"testwindow", kWindows, false, "testwindow NAME X Y W H [OPTION...]",
     "a window of the host's to capture or pick, its handle in ${NAME}, its RECT in ${NAME_RECT}, its client area in "
     "${NAME_CLIENT} (L T W H) and ${NAME_CLIENTIN} (WxH+X+Y in its picture) (testwindow none: all go); "
     "OPTION: minimized hidden popup workerw shell transparent clickthrough pattern",
     WithWords<TestWindow>},
    {"testcontrol", kWindows, false, "testcontrol NAME PARENT X Y W H [dropdown]",
     "a button in the window ${PARENT} names; dropdown: a drop-down list; its variables as testwindow's",
     WithWords<TestWindow>},
    {"findwindow", kWindows, false, "findwindow NAME CLASS",
     "a top-level window of that class, of any program, in ${NAME} and ${NAME_RECT}; or none",
     WithWords<FindTestWindow>},
    {"clipboard", kWindows, false, "clipboard WHAT [ARG...]",
     "formats; text [TEXT]: its text, or set it; dib FILE, png FILE: its CF_DIB or PNG into FILE; owner",
     WithWords<ClipboardVerb>},
};

const Verb* FindVerb(const std::string& name) {
  for (const Verb& verb : kVerbs)
    if (name == verb.name) return &verb;
  for (size_t i = 0; i < kTestVerbs.count; ++i)
    if (name == kTestVerbs.verbs[i].name) return &kTestVerbs.verbs[i];
  return nullptr;
}

void PrintVerb(const Verb& verb, char mark, int group, FILE* out) {
  if (verb.group != group) return;
  const int width = static_cast<int>(strlen(verb.form));
  fprintf(out, "%c %s%*s  %s\n", mark, verb.form, width < 36 ? 36 - width : 0, "", verb.does);
}

bool GroupUsed(int group) {
  for (const Verb& verb : kVerbs)
    if (verb.group == group) return true;
  for (size_t i = 0; i < kTestVerbs.count; ++i)
    if (kTestVerbs.verbs[i].group == group) return true;
  return false;
}

}  // namespace

std::string RunWords(const Words& parsed, const std::string& line) {
  const Verb* verb = FindVerb(parsed.words[0]);
  if (verb) return verb->run(parsed, line);
  g_host.unknownLine = true;
  return "unknown line";
}

bool OwnsExpected(const std::string& name) {
  const Verb* verb = FindVerb(name);
  return verb && verb->ownsExpected;
}

const char kUsage[] =
    "usage: tvhost [--no-init] [--callback stdcall|cdecl|fastcall|register] DLL [SCRIPT]\n"
    "       tvhost --help | -h | /?\n";

void PrintHelp(FILE* out) {
  fputs(kUsage, out);
  fputs("Loads DLL as the interpreter does and calls its Init with an event callback (stdcall unless\n"
        "--callback names another convention; no Init with --no-init), then runs SCRIPT, or the standard\n"
        "input, one line at a time and prints each line with its result after \"->\".\n"
        "A line's words are separated by blanks, where the interpreter uses commas; \"...\" quotes a word,\n"
        "with \\\" \\\\ \\0 \\n \\t and \\xHH; any other backslash stays, so \"C:\\my shots\\b.png\" is that path\n"
        "(but \"C:\\new.png\" holds a line break: doubled backslashes are always safe). \"=> EXPECTED\" at the\n"
        "end checks the result: a mismatch is printed and the exit code becomes 1, as after an unknown line.\n"
        "A fn line's result is \"TEXT\" STATUS: => \"TEXT\" STATUS checks both, => TEXT alone (not quoted) the\n"
        "text whatever the status, written as the result shows it (escapes included).\n"
        "${NAME} is an environment variable, ${TVRESULT} the last fn's text; a line that names one that is not\n"
        "set does not run and fails the script, as an unknown line does. A line whose first word starts\n"
        "with # is a comment; later in a line # is an ordinary character. The host's own words (cmd, fn...)\n"
        "are lower case, the library's keywords any case.\n",
        out);
  if (kTestVerbs.count) fputs("Lines marked * are there for the library's own tests.\n", out);
  for (int group = kCalling; group < kGroupCount; ++group) {
    if (!GroupUsed(group)) continue;
    fprintf(out, "\n%s\n", kGroupTitles[group]);
    for (const Verb& verb : kVerbs) PrintVerb(verb, ' ', group, out);
    for (size_t i = 0; i < kTestVerbs.count; ++i) PrintVerb(kTestVerbs.verbs[i], '*', group, out);
  }
  if (kTestWindowKinds.count) fputs("\nThe tests' kinds of window, an OPTION of testwindow or testcontrol\n", out);
  for (size_t i = 0; i < kTestWindowKinds.count; ++i) {
    const WindowKind& kind = kTestWindowKinds.kinds[i];
    fprintf(out, "*   %s%*s  %s\n", kind.word, static_cast<int>(34 - strlen(kind.word)), "", kind.does);
  }
}
