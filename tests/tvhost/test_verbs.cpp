// The lines the library's own tests and benchmarks use, in the test build of tvhost only: the
// raw calls, the probes of windows, pointer, keys and files, and the measures.
#include "tests/tvhost/probes.h"
#include "tvhost/verb_table.h"

#include <stdlib.h>

// Turns a test line into a call: the table at the end ties each verb to a handler that takes the
// parsed words and the raw line and answers with a string. Most handlers check the number of words
// and pass on to a probe, while the measuring ones cut off their own words with After and hand the
// rest on as a line to run. What must last between lines lives in g_test (marks, watched box,
// hogged blocks) and g_host (DLL, callback, last block). As a static object g_test starts zeroed,
// so a "growth" before any "mark" is the plain figure.
TestHost g_test;

namespace {

// The line after the verb's first N words, as the verb's own line to run.
std::string After(const Words& parsed, const std::string& line, size_t n) {
  // Cuts the raw line, not the parsed words, so the inner line keeps its spacing and quotes. For
  // "repeat 3 windows X" and n = 2 it gives " windows X", leading blank included. n must lie
  // between 1 and the number of words, which is why callers check the count first.
  return line.substr(parsed.ends[n - 1]);
}

// Serves both rawcmd and rawfn, told apart by the verb itself.
std::string RawCall(const Words& p, const std::string&) {
  const std::string& verb = p.words[0];
  if (p.words.size() != 2) return "usage: " + verb + " \"bytes\"";
  // Copied from begin to end rather than as a C string, so a NUL among the given bytes does not
  // cut the block short.
  std::vector<char> block = PadBlock(std::vector<char>(p.words[1].begin(), p.words[1].end()));
  return verb == "rawcmd" ? CallCommand(block) : CallFunction(block);
}

std::string LastBlock(const Words&, const std::string&) {
  // Capped at kMinBlockSize, yet never beyond what a shorter block holds. The loop then drops
  // trailing NULs only: "ok" followed by NULs shows as "ok", and a block of nothing but NULs as an
  // empty pair of quotes.
  size_t n = g_host.lastBlock.size() < kMinBlockSize ? g_host.lastBlock.size() : kMinBlockSize;
  while (n > 0 && g_host.lastBlock[n - 1] == 0) --n;
  // The length goes along explicitly because NULs may remain in the middle.
  return "\"" + Escape(g_host.lastBlock.data(), n) + "\"";
}

// Only the exact word "null" leaves out the callback; any other word, or none, passes the host's.
std::string InitAgain(const Words& p, const std::string&) {
  return CallInit(FirstOr(p.words, "") == "null" ? nullptr : g_host.callback);
}

// The free has to come first: while the module is still loaded, loading it again would only give
// the same copy with its old state. Init follows because a fresh copy has not been given the
// callback yet.
std::string Reload(const Words&, const std::string&) {
  FreeLibrary(g_host.dll);
  if (!LoadDll()) return "cannot load";
  return CallInit(g_host.callback);
}

std::string ActivatorLine(const Words& p, const std::string& line) {
  // As for "on": the rest is the line to run, its own "=> expected" included.
  const size_t start = line.find_first_not_of(' ', p.ends[0]);
  // With nothing after the verb the search gives npos, on which substr would throw; the empty rest
  // is harmless because Activator answers with its usage for a single word.
  return Activator(p.words, start == std::string::npos ? "" : line.substr(start));
}

// Returns once the watcher thread has started, so this line must come before the one that opens
// the box, which blocks until it is closed. "box" reads the outcome afterwards.
std::string WatchBox(const Words& p, const std::string&) { return WatchForBox(p.words, p.words[0] == "answerbox"); }

// The class is compared exactly, case included, and hidden windows count too.
std::string Windows(const Words& p, const std::string&) { return CountWindows(FirstOr(p.words, "")); }

// FindWindowA ignores case, unlike the count above. A 100 by 50 window at 10,20 gives
// "10|20|110|70".
std::string Rect(const Words& p, const std::string&) { return WindowRect(FirstOr(p.words, "")); }

std::string Cursor(const Words& p, const std::string&) {
  const std::string kind = FirstOr(p.words, "");
  if (kind == "arrow") SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // Must return here, as the last line could only say whether there is a pointer, not which.
  if (kind == "shape") return CursorShape();
  if (kind == "color" || kind == "inverted") SetCursor(TestCursor(kind));
  if (kind == "none") SetCursor(nullptr);
  // Without a word, or with an unknown one, nothing was set and this just reports the present
  // pointer.
  return GetCursor() ? "set" : "none";
}

std::string Backdrop(const Words& p, const std::string&) {
  return p.words.size() == 2 ? ShowBackdrop(p.words[1]) : "usage: backdrop FILE.bmp|none";
}

// The check guards Attributes, which reads the path unasked. Letters outside RHSA are ignored, so
// "attrib PATH -" clears all four.
std::string Attrib(const Words& p, const std::string&) {
  return p.words.size() > 1 ? Attributes(p.words) : "usage: attrib PATH [LETTERS]";
}

// The count is taken before the words are looked at, so "gdi mark" also answers with it. Marked at
// 40 and now 43, "growth 5" gives "within 5" and "growth 2" gives "3".
std::string Gdi(const Words& p, const std::string&) { return Measure(p.words, CountGdiObjects(), &g_test.gdiMark); }

// Keeps its own mark, apart from gdi's. Marked at 1000 and now 9000, "growth over 4096" gives
// "over 4096"; at 1500 it gives "500".
std::string Memory(const Words& p, const std::string&) {
  return Measure(p.words, CommittedKilobytes(), &g_test.memoryMark);
}

// Any word but "on" releases. A second "on" first frees the earlier blocks, and as they are
// reserved without being committed, "memory" does not count them.
std::string HogLine(const Words& p, const std::string&) { return Hog(FirstOr(p.words, "") == "on"); }

// More than two words means there is a line after N. The whole tail is passed on, since it may
// hold several lines parted by ";;".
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

// WithWords adapts functions that need just the words, Alone those that take nothing; a handler
// that needs the raw line is named directly. RawCall and WatchBox each stand here twice and
// compare the verb's name, so renaming "rawcmd" here alone would silently send it to CallFunction.
const Verb kVerbs[] = {
    {"rawcmd", kCalling, false, "rawcmd \"BYTES\"", "CommandProc with exactly these bytes as the block, NULs after",
     RawCall},
    {"rawfn", kCalling, false, "rawfn \"BYTES\"", "FuncProc the same way", RawCall},
    {"block", kCalling, false, "block", "the last call's block as the call left it, its first 260 bytes",
     LastBlock},
    {"init", kCalling, false, "init | init null", "Init again, with the host's callback or with none", InitAgain},
    {"reload", kCalling, false, "reload", "unload, load and Init the DLL again", Reload},

    {"otherwindow", kWindows, false, "otherwindow NAME X Y W H MS [BUTTONS] | otherwindow none",
     "a window of another program (TVPAINTER_EXE) that paints the pattern on WM_PAINT only and looks at its "
     "messages every MS ms, with that many buttons of its thread on it; its variables as testwindow's",
     WithWords<OtherWindow>},
    {"clipholder", kWindows, false, "clipholder hold PROGRAM MS [nowindow] | clipholder held | clipholder released",
     "another program (the tests' holder) that holds the clipboard open for MS ms, with a window or without; "
     "whether anyone holds it; wait until the holder has ended",
     WithWords<ClipHolder>},
    {"taker", kWindows, false, "taker NAME X Y W H | taker again | taker none",
     "another program (TVTAKER_EXE) whose window there takes the keyboard (SetForegroundWindow, SetActiveWindow, "
     "SetFocus) once the overlay is shown; again: once more; ok when it has made the calls; its variables as "
     "testwindow's",
     WithWords<Taker>},
    {"scroller", kWindows, false, "scroller NAME X Y W H [NAME=VALUE...] | scroller none",
     "a window of another program (TVSCROLLER_EXE) whose rows are coloured by their number, with the switches "
     "tests/scroller.cpp lists; its variables as testwindow's",
     WithWords<Scroller>},
    {"scrolllist", kWindows, false, "scrolllist NAME X Y W H ITEMS ITEM_HEIGHT [A:B] | scrolllist none",
     "an owner-drawn list box of the host's own, its rows coloured as the scroller's (rows A..B-1 alike); its "
     "variables as testwindow's",
     WithWords<ScrollList>},

    {"windows", kProbes, false, "windows CLASS", "how many top-level windows of that class there are", Windows},
    {"windowrect", kProbes, false, "windowrect CLASS",
     "the first such window's rectangle, right and bottom exclusive, or none", Rect},
    {"topat", kProbes, false, "topat X Y", "the class of the top-level window at that point, or none",
     WithWords<TopAt>},
    {"overlayholds", kProbes, false, "overlayholds",
     "what the overlay holds of focus, capture, cross and top, a - for each it lacks", Alone<OverlayHolds>},
    {"foreground", kProbes, false, "foreground", "the class of the foreground window, of any program, or none",
     Alone<Foreground>},
    {"hostview", kProbes, false, "hostview", "the screen and the pointer in the host's own units",
     Alone<HostView>},
    {"cursor", kProbes, false, "cursor [arrow|color|inverted|none|shape]",
     "set the host's pointer: set or none; with shape, which system pointer shows", Cursor},
    {"send", kProbes, false, "send MESSAGE WPARAM X Y",
     "SendMessageA to the overlay: mousemove, lbuttondown, lbuttonup, keydown or displaychange", WithWords<SendToOverlay>},
    {"invalidate", kProbes, false, "invalidate L T R B", "make the overlay paint that area again at once",
     WithWords<InvalidateOverlay>},
    {"cover", kProbes, false, "cover X Y W H | cover none", "a top-most magenta window over that area",
     WithWords<Cover>},
    {"focus", kProbes, false, "focus | focus none | focus NAME",
     "another window of the host's takes the focus; with NAME that test window is activated, as Alt+Tab would",
     WithWords<TakeFocus>},
    {"typed", kProbes, false, "typed", "the characters the focus window received since the last typed",
     Alone<Typed>},
    {"hostcapture", kProbes, false, "hostcapture [on|off]",
     "a window of the host's takes the mouse capture; held or lost", WithWords<HostCapture>},
    {"backdrop", kProbes, false, "backdrop FILE.bmp | backdrop none",
     "show a picture in a full-screen window beneath everything", Backdrop},
    {"msgbox", kProbes, false, "msgbox TITLE TEXT", "a message box of the host's with no owner, as a script's own",
     WithWords<HostMessageBox>},
    {"closebox", kProbes, false, "closebox TITLE [DIR]",
     "watch for a message box of that title, read and close it (and count DIR's tvx*.tmp files)", WatchBox},
    {"answerbox", kProbes, false, "answerbox TITLE [click X Y]",
     "watch for a message box of that title and answer it with Enter at its centre, by xdotool (with click: a "
     "click at X,Y first)",
     WatchBox},
    {"box", kProbes, false, "box", "what the watched box said, or none", Alone<BoxSeen>},
    {"activator", kProbes, true, "activator LINE | activator none",
     "a window of the host's that runs LINE the next time it is activated", ActivatorLine},

    {"attrib", kFiles, false, "attrib PATH [LETTERS]",
     "the file's attributes (R H S A, - for none, none for no file), after setting exactly LETTERS", Attrib},
    {"fullpath", kFiles, false, "fullpath NAME PATH", "${NAME} becomes the platform's full path of PATH",
     WithWords<SetFullPath>},

    {"gdi", kMeasuring, false, "gdi [mark|growth [LIMIT]]", "the live GDI objects; remember; the change since",
     Gdi},
    {"memory", kMeasuring, false, "memory [mark|growth [over] [LIMIT]]",
     "the same for the private memory committed, in KB", Memory},
    {"hog", kMeasuring, false, "hog on|off", "reserve every free 1 MB of the address space; give it back",
     HogLine},
    {"repeat", kMeasuring, true, "repeat N LINE [=> EXPECTED] [;; LINE [=> EXPECTED]]...",
     "run the lines N times unprinted: the median and fastest round, and how many results differed",
     RepeatLine},
    {"timed", kMeasuring, false, "timed MIN_MS LINE", "run LINE unprinted: at least MIN_MS ms, or how long",
     TimedLine},
    {"within", kMeasuring, false, "within MAX_MS LINE",
     "run LINE unprinted: \"within MAX_MS ms: \" and its result if it took less, else how long and its result",
     WithinLine},
    {"idle", kMeasuring, false, "idle MIN_MS LINE",
     "run LINE unprinted: whether it kept off the processor for MIN_MS ms", IdleLine},
};

}  // namespace

// The count comes from the array itself, so a new entry needs no number changed, but this must
// stay below kVerbs where its full type is known.
const VerbTable kTestVerbs = {kVerbs, sizeof kVerbs / sizeof kVerbs[0]};
