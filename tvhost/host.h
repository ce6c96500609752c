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
  bool unsetVariable;        // a line named a ${NAME} that is not set, and did not run
  std::vector<std::string> emptyVariables;  // set to an empty text, which the runtime's copy cannot hold
  int lineNumber;
  bool stopped;              // a "stop" ended the script; no line runs after it
  std::string stopMessage;
  std::string typed;         // characters the focus window received since the last "typed"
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
// A line's result against its "=> expected": for fn and rawfn the text alone checks the text
// whatever the status ("TEXT" STATUS checks both).
bool Matches(const Words& parsed, const std::string& result, const std::string& expected);
// ${NAME} becomes value for the lines that follow, an empty one included.
void SetVariable(const std::string& name, const std::string& value);
// The lines that run other lines.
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

// windows.cpp: the host's own windows to capture or pick
// A window class of the program's own; false when the platform refuses it.
bool RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background);
// The system's window colour, as a class background.
HBRUSH WindowColor();
std::string TestWindow(const std::vector<std::string>& words);
std::string FindTestWindow(const std::vector<std::string>& words);
// programs.cpp: a named event, made and cleared, that another program sets when it is ready.
HANDLE ReadyEvent(const char* name);
// Starts "PROGRAM" with words[first..] as its arguments: "" when it started, else why not.
std::string StartProgram(const std::string& program, const std::vector<std::string>& words, size_t first,
                         PROCESS_INFORMATION* process);
// Runs the message loop until the event is set (at most a minute), then closes it.
bool AwaitReady(HANDLE event);
// Closes the program's window, when it has one, and waits (at most a minute) for it to end.
bool AwaitEnd(PROCESS_INFORMATION* process, HWND window);

// Its handle in decimal as NAME, its rectangle as RECT shows it as NAME_RECT.
void PublishWindow(const std::string& name, HWND window);

// pattern_window.cpp: a window class whose windows paint the pattern of 10x10 blocks
// (WM_PAINT and WM_PRINTCLIENT alike); null when the platform refuses it.
const char* PatternWindowClass();

// The kinds of test window the test build adds (tests/tvhost/window_kinds.cpp); none in the
// shipped host (no_test_verbs.cpp).
struct WindowKind {
  const char* word;               // after testwindow's or testcontrol's size
  const char* (*windowClass)();   // a testwindow's class, or null: as the other words make it
  const char* (*controlClass)();  // a testcontrol's class, or null: a button
  bool blocked;                   // made on a thread that then takes no message until testwindow none
  bool slow;                      // a testwindow on a thread that takes one message every 900 ms
  const char* does;
};

struct WindowKindTable {
  const WindowKind* kinds;
  size_t count;
  HWND (*createBlocked)(DWORD exStyle, const char* className, const std::string& title, DWORD style, int x, int y,
                        int w, int h, HWND parent, bool slow);
  void (*releaseBlocked)();
};

extern const WindowKindTable kTestWindowKinds;

// clipboard.cpp: "clipboard formats|text [TEXT]|dib FILE|png FILE|owner|hold PROGRAM ARG...|held|released"
std::string ClipboardVerb(const std::vector<std::string>& words);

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
