// The lines a script may hold: one table of verbs, each with its form, what it does and whom
// it is for. The dispatch and the help both read it, so neither can name a line the other lacks.
#include "tools/tvhost/host.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

enum Group { kCalling, kWaiting, kScript, kWindows, kProbes, kFiles, kMeasuring };

const char* const kGroupTitles[] = {
    "Calling the library", "Waiting and events", "The script itself", "Windows and the clipboard",
    "Probing windows, the pointer and keys", "Files", "Measuring",
};

enum Audience { kAnyone, kTests };

typedef std::string (*VerbProc)(const Words& parsed, const std::string& line);

struct Verb {
  const char* name;
  Group group;
  Audience audience;
  bool ownsExpected;  // its "=> EXPECTED" belongs to the line it runs, not to its own result
  const char* form;
  const char* does;
  VerbProc run;
};

template <std::string (*F)(const std::vector<std::string>&)>
std::string WithWords(const Words& parsed, const std::string&) {
  return F(parsed.words);
}

template <std::string (*F)()>
std::string Alone(const Words&, const std::string&) {
  return F();
}

// The line after the verb's first N words, as the verb's own line to run.
std::string After(const Words& parsed, const std::string& line, size_t n) {
  return line.substr(parsed.ends[n - 1]);
}

std::string FirstOr(const std::vector<std::string>& words, const char* otherwise) {
  return words.size() > 1 ? words[1] : otherwise;
}

std::string Command(const Words& p, const std::string&) { return CallCommand(PadBlock(MakeBlock(p.words, 1))); }

std::string Function(const Words& p, const std::string&) { return CallFunction(PadBlock(MakeBlock(p.words, 1))); }

std::string RawCall(const Words& p, const std::string&) {
  const std::string& verb = p.words[0];
  if (p.words.size() != 2) return "usage: " + verb + " \"bytes\"";
  std::vector<char> block = PadBlock(std::vector<char>(p.words[1].begin(), p.words[1].end()));
  return verb == "rawcmd" ? CallCommand(block) : CallFunction(block);
}

std::string LastBlock(const Words&, const std::string&) {
  size_t n = g_host.lastBlock.size() < kMinBlockSize ? g_host.lastBlock.size() : kMinBlockSize;
  while (n > 0 && g_host.lastBlock[n - 1] == 0) --n;
  return "\"" + Escape(g_host.lastBlock.data(), n) + "\"";
}

std::string Status(const Words&, const std::string&) { return std::to_string(g_host.statProc()); }

std::string InitAgain(const Words& p, const std::string&) {
  return CallInit(FirstOr(p.words, "") == "null" ? nullptr : g_host.callback);
}

std::string Reload(const Words&, const std::string&) {
  FreeLibrary(g_host.dll);
  if (!LoadDll()) return "cannot load";
  return CallInit(g_host.callback);
}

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

std::string ActivatorLine(const Words& p, const std::string& line) {
  // As for "on": the rest is the line to run, its own "=> expected" included.
  const size_t start = line.find_first_not_of(' ', p.ends[0]);
  return Activator(p.words, start == std::string::npos ? "" : line.substr(start));
}

std::string WatchBox(const Words& p, const std::string&) { return WatchForBox(p.words, p.words[0] == "answerbox"); }

std::string Run(const Words& p, const std::string&) {
  return p.words.size() > 1 ? RunProgram(p.words) : "usage: run PROGRAM ARGS";
}

std::string SetVariable(const Words& p, const std::string&) {
  if (p.words.size() != 3) return "usage: env NAME VALUE";
  SetEnvironmentVariableA(p.words[1].c_str(), p.words[2].c_str());
  return "ok";
}

std::string Windows(const Words& p, const std::string&) { return CountWindows(FirstOr(p.words, "")); }

std::string Rect(const Words& p, const std::string&) { return WindowRect(FirstOr(p.words, "")); }

std::string Cursor(const Words& p, const std::string&) {
  const std::string kind = FirstOr(p.words, "");
  if (kind == "arrow") SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  if (kind == "shape") return CursorShape();
  if (kind == "color" || kind == "inverted") SetCursor(TestCursor(kind));
  if (kind == "none") SetCursor(nullptr);
  return GetCursor() ? "set" : "none";
}

std::string Backdrop(const Words& p, const std::string&) {
  return p.words.size() == 2 ? ShowBackdrop(p.words[1]) : "usage: backdrop FILE.bmp|none";
}

std::string Attrib(const Words& p, const std::string&) {
  return p.words.size() > 1 ? Attributes(p.words) : "usage: attrib PATH [LETTERS]";
}

std::string Gdi(const Words& p, const std::string&) { return Measure(p.words, CountGdiObjects(), &g_host.gdiMark); }

std::string Memory(const Words& p, const std::string&) {
  return Measure(p.words, CommittedKilobytes(), &g_host.memoryMark);
}

std::string HogLine(const Words& p, const std::string&) { return Hog(FirstOr(p.words, "") == "on"); }

std::string RepeatLine(const Words& p, const std::string& line) {
  return p.words.size() > 2 ? Repeat(atoi(p.words[1].c_str()), After(p, line, 2)) : "usage: repeat N LINE";
}

std::string TimedLine(const Words& p, const std::string& line) {
  return p.words.size() > 2 ? Timed(atoi(p.words[1].c_str()), After(p, line, 2)) : "usage: timed MIN_MS LINE";
}

std::string WithinLine(const Words& p, const std::string& line) {
  return p.words.size() > 2 ? Within(atoi(p.words[1].c_str()), After(p, line, 2)) : "usage: within MAX_MS LINE";
}

std::string IdleLine(const Words& p, const std::string& line) {
  return p.words.size() > 2 ? IdleTime(atoi(p.words[1].c_str()), After(p, line, 2)) : "usage: idle MIN_MS LINE";
}

const Verb kVerbs[] = {
    {"cmd", kCalling, kAnyone, false, "cmd ARG...", "CommandProc with the arguments, one text each: the result number",
     Command},
    {"fn", kCalling, kAnyone, false, "fn ARG...",
     "FuncProc with the arguments: \"TEXT\" (or <null>) and the status the function itself left", Function},
    {"status", kCalling, kAnyone, false, "status", "StatProc: the status as the last call left it (after a cmd, its own)",
     Status},
    {"rawcmd", kCalling, kTests, false, "rawcmd \"BYTES\"", "CommandProc with exactly these bytes as the block, NULs after",
     RawCall},
    {"rawfn", kCalling, kTests, false, "rawfn \"BYTES\"", "FuncProc the same way", RawCall},
    {"block", kCalling, kTests, false, "block", "the last call's block as the call left it, its first 260 bytes",
     LastBlock},
    {"init", kCalling, kTests, false, "init | init null", "Init again, with the host's callback or with none", InitAgain},
    {"reload", kCalling, kTests, false, "reload", "unload, load and Init the DLL again", Reload},

    {"on", kWaiting, kAnyone, true, "on EVENT LINE", "run LINE inside the callback each time EVENT arrives: ok", On},
    {"wait", kWaiting, kAnyone, false, "wait SECONDS", "run the message loop until an event arrives during it: event or timeout (for one that came during an "
     "earlier line, until events => \"NAME\")",
     Wait},
    {"events", kWaiting, kAnyone, false, "events", "the events received since the last events, or none", Events},
    {"until", kWaiting, kAnyone, false, "until LINE => EXPECTED",
     "run LINE unprinted, the message loop running, until it gives EXPECTED; gives up after TVUNTIL seconds, "
     "an environment variable set before tvhost starts (60 without it)", Until},
    {"pump", kWaiting, kAnyone, false, "pump MS", "run the message loop for MS milliseconds: ok", Pump},

    {"keep", kScript, kAnyone, false, "keep NAME", "keep the last fn's text (${TVRESULT}) as ${NAME}",
     WithWords<Keep>},
    {"env", kScript, kAnyone, false, "env NAME VALUE",
     "set an environment variable of the process (the DLL sees it; ${NAME} does not)", SetVariable},
    {"stop", kScript, kAnyone, true, "stop MESSAGE [if|unless LINE => X]",
     "end the script with MESSAGE; with if, only when LINE gives X (with unless, when it does not)", Stop},
    {"run", kScript, kAnyone, false, "run PROGRAM ARG...",
     "start a Linux program (xdotool, say) by /bin/sh and run the message loop until it ends: its exit code", Run},

    {"testwindow", kWindows, kAnyone, false, "testwindow NAME X Y W H [OPTION...]",
     "a window of the host's to capture or pick, its handle in ${NAME}, its RECT in ${NAME_RECT}, its client area in "
     "${NAME_CLIENT} (L T W H) and ${NAME_CLIENTIN} (WxH+X+Y in its picture) (testwindow none: all go); "
     "OPTION: minimized hidden popup workerw shell transparent clickthrough pattern black unpainted blocked",
     WithWords<TestWindow>},
    {"testcontrol", kWindows, kAnyone, false, "testcontrol NAME PARENT X Y W H [dropdown|blocked|screenonly]",
     "a button in the window ${PARENT} names; dropdown: a drop-down list; blocked: a child on a thread that takes no "
     "message; screenonly: a child that paints only on the screen; its variables as testwindow's",
     WithWords<TestWindow>},
    {"findwindow", kWindows, kAnyone, false, "findwindow NAME CLASS",
     "a top-level window of that class, of any program, in ${NAME} and ${NAME_RECT}; or none",
     WithWords<FindTestWindow>},
    {"clipboard", kWindows, kAnyone, false, "clipboard WHAT [ARG...]",
     "formats; text [TEXT]: its text, or set it; dib FILE, png FILE: its CF_DIB or PNG into FILE; owner; and for the "
     "tests hold PROGRAM MS [nowindow], held, released",
     WithWords<ClipboardVerb>},
    {"otherwindow", kWindows, kTests, false, "otherwindow NAME X Y W H MS | otherwindow none",
     "a window of another program (TVPAINTER_EXE) that paints the pattern on WM_PAINT only and looks at its "
     "messages every MS ms; its variables as "
     "testwindow's",
     WithWords<OtherWindow>},
    {"scroller", kWindows, kTests, false, "scroller NAME X Y W H [NAME=VALUE...] | scroller none",
     "a window of another program (TVSCROLLER_EXE) whose rows are coloured by their number, with the switches "
     "tests/scroller.cpp lists; its variables as testwindow's",
     WithWords<Scroller>},
    {"scrolllist", kWindows, kTests, false, "scrolllist NAME X Y W H ITEMS ITEM_HEIGHT [A:B] | scrolllist none",
     "an owner-drawn list box of the host's own, its rows coloured as the scroller's (rows A..B-1 alike); its "
     "variables as testwindow's",
     WithWords<ScrollList>},
    {"windows", kProbes, kTests, false, "windows CLASS", "how many top-level windows of that class there are", Windows},
    {"windowrect", kProbes, kTests, false, "windowrect CLASS",
     "the first such window's rectangle, right and bottom exclusive, or none", Rect},
    {"topat", kProbes, kTests, false, "topat X Y", "the class of the top-level window at that point, or none",
     WithWords<TopAt>},
    {"overlayholds", kProbes, kTests, false, "overlayholds",
     "what the overlay holds of focus, capture, cross and top, a - for each it lacks", Alone<OverlayHolds>},
    {"hostview", kProbes, kTests, false, "hostview", "the screen and the pointer in the host's own units",
     Alone<HostView>},
    {"cursor", kProbes, kTests, false, "cursor [arrow|color|inverted|none|shape]",
     "set the host's pointer: set or none; with shape, which system pointer shows", Cursor},
    {"send", kProbes, kTests, false, "send MESSAGE WPARAM X Y",
     "SendMessageA to the overlay: mousemove, lbuttondown, lbuttonup, keydown or displaychange", WithWords<SendToOverlay>},
    {"invalidate", kProbes, kTests, false, "invalidate L T R B", "make the overlay paint that area again at once",
     WithWords<InvalidateOverlay>},
    {"cover", kProbes, kTests, false, "cover X Y W H | cover none", "a top-most magenta window over that area",
     WithWords<Cover>},
    {"focus", kProbes, kTests, false, "focus | focus none | focus NAME",
     "another window of the host's takes the focus; with NAME that test window is activated, as Alt+Tab would",
     WithWords<TakeFocus>},
    {"typed", kProbes, kTests, false, "typed", "the characters the focus window received since the last typed",
     Alone<Typed>},
    {"hostcapture", kProbes, kTests, false, "hostcapture [on|off]",
     "a window of the host's takes the mouse capture; held or lost", WithWords<HostCapture>},
    {"backdrop", kProbes, kTests, false, "backdrop FILE.bmp | backdrop none",
     "show a picture in a full-screen window beneath everything", Backdrop},
    {"msgbox", kProbes, kTests, false, "msgbox TITLE TEXT", "a message box of the host's with no owner, as a script's own",
     WithWords<HostMessageBox>},
    {"closebox", kProbes, kTests, false, "closebox TITLE [DIR]",
     "watch for a message box of that title, read and close it (and count DIR's tvx*.tmp files)", WatchBox},
    {"answerbox", kProbes, kTests, false, "answerbox TITLE [click X Y]",
     "watch for a message box of that title and answer it with Enter at its centre, by xdotool (with click: a "
     "click at X,Y first)",
     WatchBox},
    {"box", kProbes, kTests, false, "box", "what the watched box said, or none", Alone<BoxSeen>},
    {"activator", kProbes, kTests, true, "activator LINE | activator none",
     "a window of the host's that runs LINE the next time it is activated", ActivatorLine},

    {"attrib", kFiles, kTests, false, "attrib PATH [LETTERS]",
     "the file's attributes (R H S A, - for none, none for no file), after setting exactly LETTERS", Attrib},
    {"fullpath", kFiles, kTests, false, "fullpath NAME PATH", "${NAME} becomes the platform's full path of PATH",
     WithWords<SetFullPath>},

    {"gdi", kMeasuring, kTests, false, "gdi [mark|growth [LIMIT]]", "the live GDI objects; remember; the change since",
     Gdi},
    {"memory", kMeasuring, kTests, false, "memory [mark|growth [over] [LIMIT]]",
     "the same for the private memory committed, in KB", Memory},
    {"hog", kMeasuring, kTests, false, "hog on|off", "reserve every free 1 MB of the address space; give it back",
     HogLine},
    {"repeat", kMeasuring, kTests, true, "repeat N LINE [=> EXPECTED] [;; LINE [=> EXPECTED]]...",
     "run the lines N times unprinted: the median and fastest round, and how many results differed",
     RepeatLine},
    {"timed", kMeasuring, kTests, false, "timed MIN_MS LINE", "run LINE unprinted: at least MIN_MS ms, or how long",
     TimedLine},
    {"within", kMeasuring, kTests, false, "within MAX_MS LINE",
     "run LINE unprinted: its result if it took less than MAX_MS ms, else how long it took", WithinLine},
    {"idle", kMeasuring, kTests, false, "idle MIN_MS LINE",
     "run LINE unprinted: whether it kept off the processor for MIN_MS ms", IdleLine},
};

const Verb* FindVerb(const std::string& name) {
  for (const Verb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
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
        "${NAME} is an environment variable, ${TVRESULT} the last fn's text. A line whose first word starts\n"
        "with # is a comment; later in a line # is an ordinary character. The host's own words (cmd, fn...)\n"
        "are lower case, the library's keywords any case. Lines marked * are there for the library's own tests.\n",
        out);
  for (int group = kCalling; group <= kMeasuring; ++group) {
    fprintf(out, "\n%s\n", kGroupTitles[group]);
    for (const Verb& verb : kVerbs) {
      if (verb.group != group) continue;
      const int width = static_cast<int>(strlen(verb.form));
      fprintf(out, "%c %s%*s  %s\n", verb.audience == kTests ? '*' : ' ', verb.form, width < 36 ? 36 - width : 0, "",
              verb.does);
    }
  }
}
