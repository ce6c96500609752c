// tvhost: plays the interpreter's part for tarvex.dll. What the parts of the program share.
#pragma once

#include <windows.h>

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

typedef void(__stdcall* EventCallback)(const char*);
typedef const char*(__stdcall* InitProc)(uint32_t, EventCallback, uint32_t, int32_t*, int32_t*);
typedef int32_t(__stdcall* CommandProcType)(char*);
typedef char*(__stdcall* FuncProcType)(char*);
typedef int32_t(__stdcall* StatProcType)();

const size_t kMinBlockSize = 260;

struct Handler {
  std::string event;
  std::string line;
};

struct Host {
  std::string dllPath;
  HMODULE dll;
  EventCallback callback;  // of the calling convention --callback chose
  InitProc init;
  CommandProcType commandProc;
  FuncProcType funcProc;
  StatProcType statProc;
  std::vector<Handler> handlers;
  std::vector<char> lastBlock;
  std::string eventsSeen;  // since the last "events" line
  int eventCount;
  int depth;
  int mismatches;
  bool unknownLine;          // a line named no verb: a typo, which fails the script
  int lineNumber;
  bool stopped;              // a "stop" ended the script; no line runs after it
  std::string stopMessage;
  // Filled by the message-box watcher thread.
  char boxTitle[256];
  char boxText[1024];
  char boxFolder[MAX_PATH];  // where to count temporary files while the box is up
  int boxTemps;
  bool boxAnswer;            // answerbox: Enter typed at the box rather than a posted close
  bool boxOnTop;             // the box is the window at its own centre
  char boxCover[64];         // else the class of the one there
  bool boxAnswered;          // Enter closed it
  bool boxClick;             // answerbox ... click X Y: a click there first, as a user's by mistake
  POINT boxClickAt;
  volatile LONG boxFound;
  std::string typed;         // characters the focus window received since the last "typed"

  HWND backdrop;
  HBITMAP backdropBitmap;
  std::vector<void*> hogged;
  long long gdiMark;
  long long memoryMark;
};

extern Host g_host;

// Splits a line into words: blanks separate, "..." quotes with \\ \" \0 \n \t \xHH escapes
// (any other backslash is kept).
// A bare "=>" ends the words; what follows it is the expected result.
struct Words {
  std::vector<std::string> words;
  std::vector<size_t> ends;  // offset in the line just past each word
  std::string expected;
  bool hasExpected;
};

// script.cpp: words, blocks, lines
std::string Escape(const char* text, size_t length);
std::string Quote(const char* text);
void SplitWords(const std::string& line, Words* out);
std::vector<char> MakeBlock(const std::vector<std::string>& args, size_t first);
std::vector<char> PadBlock(std::vector<char> block);
std::string RunLine(const std::string& rawLine);
// The lines that run other lines.
std::string Repeat(int n, const std::string& text);
std::string Timed(int minimumMs, const std::string& text);
std::string IdleTime(int minimumMs, const std::string& text);
std::string Within(int maximumMs, const std::string& text);
std::string Until(const Words& parsed, const std::string& line);
std::string Stop(const Words& parsed, const std::string& line);
std::string Keep(const std::vector<std::string>& words);

// verbs.cpp: the table of lines, their dispatch and the help printed from it
extern const char kUsage[];
std::string RunWords(const Words& parsed, const std::string& line);
// Whether the verb's "=> EXPECTED" is the line's it runs rather than its own.
bool OwnsExpected(const std::string& verb);
void PrintHelp(FILE* out);

// calls.cpp: the DLL and its callback
// The callback of the named convention ("stdcall", "cdecl", "fastcall", "register"), or null.
EventCallback CallbackNamed(const char* convention);
std::string CallInit(EventCallback callback);
bool LoadDll();
std::string CallCommand(std::vector<char> block);
std::string CallFunction(std::vector<char> block);

// loop.cpp: the message loop and Linux programs run from it
void PumpMessages();
std::string RunProgram(const std::vector<std::string>& words);

// probes.cpp: what the tests look at
std::string CountWindows(const std::string& className);
std::string WindowRect(const std::string& className);
std::string HostView();
std::string CursorShape();
// "color": 32x32, its top-left 16x16 opaque red, the 16x16 right of it blue at half alpha;
// "inverted": monochrome, its top-left 16x16 black, the 16x16 right of it inverting. Hot
// spot 0,0; the rest transparent. Made once.
HCURSOR TestCursor(const std::string& kind);
std::string Attributes(const std::vector<std::string>& words);
std::string SetFullPath(const std::vector<std::string>& words);
std::string WatchForBox(const std::vector<std::string>& words, bool answer);
std::string BoxSeen();
std::string Hog(bool on);
std::string Measure(const std::vector<std::string>& words, long long value, long long* mark);
int CountGdiObjects();
long long CommittedKilobytes();

// windows.cpp: the host's own windows for the tests, and messages to the overlay
// A window class of the program's own; false when the platform refuses it.
bool RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background);
// The system's window colour, as a class background.
HBRUSH WindowColor();
std::string SendToOverlay(const std::vector<std::string>& words);
std::string InvalidateOverlay(const std::vector<std::string>& words);
std::string Cover(const std::vector<std::string>& words);
std::string TakeFocus(const std::vector<std::string>& words);
std::string HostCapture(const std::vector<std::string>& words);
std::string Typed();
std::string TestWindow(const std::vector<std::string>& words);
std::string FindTestWindow(const std::vector<std::string>& words);
// Its handle in decimal as NAME, its rectangle as RECT shows it as NAME_RECT.
void PublishWindow(const std::string& name, HWND window);

// test_window_kinds.cpp: a window painted with a pattern of 10x10 blocks (WM_PAINT and
// WM_PRINTCLIENT alike), black ones and ones that paint nothing, and windows made on a thread
// that then takes no message until ReleaseBlockedThreads.
const char* PatternWindowClass();
// A window class whose windows paint black (true), or nothing at all (false).
const char* PlainWindowClass(bool black);
// A window class whose windows paint green on the screen and nothing when asked to print.
const char* ScreenOnlyWindowClass();
// The window, a child of `parent` when it is given.
HWND CreateOnBlockedThread(DWORD exStyle, const char* className, const std::string& title, DWORD style, int x, int y,
                           int w, int h, HWND parent);
void ReleaseBlockedThreads();
std::string OtherWindow(const std::vector<std::string>& words);

// scroll_windows.cpp: another program's window that scrolls, and an owner-drawn list box
std::string Scroller(const std::vector<std::string>& words);
std::string ScrollList(const std::vector<std::string>& words);

// overlay_probes.cpp: the host's own windows that take the input from the overlay
std::string HostMessageBox(const std::vector<std::string>& words);
std::string OverlayHolds();
std::string TopAt(const std::vector<std::string>& words);
std::string Activator(const std::vector<std::string>& words, const std::string& rest);

// clipboard.cpp: "clipboard formats|text [TEXT]|dib FILE|png FILE|owner|hold PROGRAM ARG...|held|released"
std::string ClipboardVerb(const std::vector<std::string>& words);

// backdrop.cpp
std::string ShowBackdrop(const std::string& file);

template <typename Stop>
bool PumpUntil(DWORD ms, Stop until) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpMessages();
    if (until()) return true;
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed < 5 ? ms - elapsed : 5, QS_ALLINPUT);
  }
}
