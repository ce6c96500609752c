// The host's own windows to capture or pick (testwindow, testcontrol), and other programs'
// top-level windows found by class (findwindow).
#include "tvhost/host.h"

#include <stdlib.h>
#include <stdio.h>
#include <string.h>

bool RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

HBRUSH WindowColor() { return reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1); }

namespace {

const char kTestWindowClass[] = "TvhostTestWindow";
const char kWorkerClass[] = "WorkerW";  // the class of the shell's desktop windows
std::vector<HWND> g_testWindows;

}  // namespace

// Its handle in decimal as NAME, its rectangle as RECT shows it (right and bottom inclusive)
// as NAME_RECT, its client area on the screen as NAME_CLIENT ("L T W H") and in a picture
// of the window as NAME_CLIENTIN ("WxH+X+Y"), for the lines that follow.
void PublishWindow(const std::string& name, HWND window) {
  RECT r, client;
  GetWindowRect(window, &r);
  GetClientRect(window, &client);
  POINT corner = {0, 0};
  ClientToScreen(window, &corner);
  char text[96];
  snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  SetVariable(name, text);
  snprintf(text, sizeof text, "%ld|%ld|%ld|%ld", r.left, r.top, r.right - 1, r.bottom - 1);
  SetVariable(name + "_RECT", text);
  snprintf(text, sizeof text, "%ld %ld %ld %ld", corner.x, corner.y, client.right, client.bottom);
  SetVariable(name + "_CLIENT", text);
  snprintf(text, sizeof text, "%ldx%ld+%ld+%ld", client.right, client.bottom, corner.x - r.left, corner.y - r.top);
  SetVariable(name + "_CLIENTIN", text);
}

namespace {

// What a word after a test window's size makes of it. The host plays the shell's desktop
// too: a WorkerW window, and a window the platform takes for the shell's.
struct WindowOption {
  const char* word;
  DWORD exStyle;
};

const WindowOption kWindowOptions[] = {
    {"minimized", 0}, {"hidden", 0}, {"popup", 0}, {"workerw", 0}, {"shell", 0}, {"pattern", 0}, {"dropdown", 0},
    {"transparent", WS_EX_TRANSPARENT},  // alone: only the order of painting
    {"clickthrough", WS_EX_LAYERED | WS_EX_TRANSPARENT},
};

void FillDropDown(HWND list) {
  for (const char* line : {"First line", "Second line", "Third line", "Fourth line"})
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  SendMessageA(list, CB_SETCURSEL, 0, 0);
}

bool HasOption(const std::vector<std::string>& words, size_t first, const char* option) {
  for (size_t i = first; i < words.size(); ++i)
    if (words[i] == option) return true;
  return false;
}

// The test build's kind of window the words after the size name, or null.
const WindowKind* TestKind(const std::vector<std::string>& words, size_t first) {
  for (size_t k = 0; k < kTestWindowKinds.count; ++k)
    if (HasOption(words, first, kTestWindowKinds.kinds[k].word)) return &kTestWindowKinds.kinds[k];
  return nullptr;
}

// The words after the size: their extended styles, or false for a word that is none.
bool OptionStyles(const std::vector<std::string>& words, size_t first, DWORD* exStyle) {
  *exStyle = 0;
  for (size_t i = first; i < words.size(); ++i) {
    bool known = false;
    for (size_t k = 0; k < kTestWindowKinds.count; ++k) known |= words[i] == kTestWindowKinds.kinds[k].word;
    for (const WindowOption& option : kWindowOptions) {
      if (words[i] != option.word) continue;
      known = true;
      *exStyle |= option.exStyle;
    }
    if (!known) return false;
  }
  return true;
}

// The platform lets a window be the shell's only while no other is (Wine 8 has none; Wine
// 10 has explorer's desktop window). Lines that hold only where the host's window is the
// shell's start with ${NAME_SHELL}, lines for where another process's is start with
// ${NAME_OTHERSHELL}: each is "#" where its lines do not hold, making them comments, else
// empty. "ok", else which window is the shell's.
std::string MakeShellWindow(const std::string& name, HWND window) {
  typedef BOOL(WINAPI * SetShellCall)(HWND);
  SetShellCall set = reinterpret_cast<SetShellCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetShellWindow")));
  const bool made = set && set(window) && GetShellWindow() == window;
  HWND shell = GetShellWindow();
  char className[64] = "";
  DWORD process = 0;
  if (shell) GetClassNameA(shell, className, sizeof className);
  if (shell) GetWindowThreadProcessId(shell, &process);
  const bool other = shell && process != GetCurrentProcessId();
  SetVariable(name + "_SHELL", other ? "#" : "");
  SetVariable(name + "_OTHERSHELL", other ? "" : "#");
  if (made) return "ok";
  if (!other) return "cannot make it the shell window";
  return std::string("the shell window is another process's: ") + className +
         (shell == GetDesktopWindow() ? ", the desktop window" : "");
}

}  // namespace

// "testwindow NAME X Y W H [OPTION...]": a top-level window of the host's, filled with the
// window colour; OPTION is minimized, hidden, popup (no frame), workerw (of that class),
// shell (made the shell window), transparent (WS_EX_TRANSPARENT), clickthrough (layered
// and transparent), pattern (painted in 10x10 blocks of colours), or a kind of the test
// build's; "testwindow none" takes them all away.
// "testcontrol NAME PARENT X Y W H [dropdown]": a button at X,Y in that window's client area;
// with dropdown a drop-down list of four lines instead (a click on it opens the list).
std::string TestWindow(const std::vector<std::string>& words) {
  static const bool registered = RegisterWindowClass(kTestWindowClass, DefWindowProcA, WindowColor()) &&
                                  RegisterWindowClass(kWorkerClass, DefWindowProcA, WindowColor());
  if (!registered) return "cannot register the window class";
  if (words.size() == 2 && words[1] == "none") {
    if (kTestWindowKinds.releaseBlocked) kTestWindowKinds.releaseBlocked();
    for (HWND window : g_testWindows) DestroyWindow(window);
    g_testWindows.clear();
    return "ok";
  }
  const bool control = words[0] == "testcontrol";
  const size_t first = control ? 3 : 2;
  const char usage[] = "usage: testwindow NAME X Y W H [OPTION...] | testcontrol NAME PARENT X Y W H [OPTION]";
  DWORD exStyle = 0;
  if (words.size() < first + 4 || !OptionStyles(words, first + 4, &exStyle)) return usage;
  HWND parent = nullptr;
  if (control) {
    const char* handle = getenv(words[2].c_str());
    parent = handle ? reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoul(handle, nullptr, 10))) : nullptr;
    if (!parent) return "no window " + words[2];
  }
  const int x = atoi(words[first].c_str()), y = atoi(words[first + 1].c_str());
  const int w = atoi(words[first + 2].c_str()), h = atoi(words[first + 3].c_str());
  const size_t options = first + 4;
  const DWORD frame = HasOption(words, options, "popup") ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  const DWORD style = frame | (HasOption(words, options, "hidden") ? 0 : WS_VISIBLE);
  const WindowKind* kind = TestKind(words, options);
  const char* className = HasOption(words, options, "workerw")   ? kWorkerClass
                          : HasOption(words, options, "pattern") ? PatternWindowClass()
                          : kind && kind->windowClass            ? kind->windowClass()
                                                                 : kTestWindowClass;
  const bool blocked = kind && kind->blocked;
  const bool slow = !control && kind && kind->slow;
  if (!className) return "cannot register the window class";
  const bool list = control && HasOption(words, options, "dropdown");
  const char* controlClass = kind && kind->controlClass ? kind->controlClass() : "BUTTON";
  if (!controlClass) return "cannot register the window class";
  const DWORD controlStyle = WS_CHILD | WS_VISIBLE;  // a push button's style is 0
  HWND window = list      ? CreateWindowExA(0, "COMBOBOX", words[1].c_str(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, x,
                                            y, w, h, parent, nullptr, GetModuleHandleA(nullptr), nullptr)
                // A child of another thread: its creation would wait on the parent's thread to hear of it.
                : control && blocked ? kTestWindowKinds.createBlocked(WS_EX_NOPARENTNOTIFY, controlClass, words[1],
                                                                      controlStyle, x, y, w, h, parent, false)
                : control ? CreateWindowExA(0, controlClass, words[1].c_str(), controlStyle, x, y, w, h, parent, nullptr,
                                            GetModuleHandleA(nullptr), nullptr)
                : blocked ? kTestWindowKinds.createBlocked(exStyle, className, words[1], style, x, y, w, h, nullptr, slow)
                          : CreateWindowExA(exStyle, className, words[1].c_str(), style, x, y, w, h, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
  if (!window) return "cannot create window";
  if (!control && !blocked) g_testWindows.push_back(window);
  // A layered window shows nothing until it is given its opacity.
  if (exStyle & WS_EX_LAYERED) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  if (HasOption(words, options, "minimized")) ShowWindow(window, SW_MINIMIZE);
  // A blocked window's thread painted it before it stopped; a message to it would hang.
  if (!blocked) UpdateWindow(window);
  if (list) FillDropDown(window);
  PublishWindow(words[1], window);
  return HasOption(words, options, "shell") ? MakeShellWindow(words[1], window) : "ok";
}

// "findwindow NAME CLASS": a top-level window of that class, of any program, published as
// testwindow publishes its own; "none" when there is none.
std::string FindTestWindow(const std::vector<std::string>& words) {
  if (words.size() != 3) return "usage: findwindow NAME CLASS";
  HWND window = FindWindowA(words[2].c_str(), nullptr);
  if (!window) return "none";
  PublishWindow(words[1], window);
  return "ok";
}
