// Windows of the host's own that tests put up (a cover, a window that takes the focus, one
// that holds the mouse capture), and messages sent straight to the overlay.
#include "tools/tvhost/host.h"

#include <stdlib.h>
#include <stdio.h>
#include <string.h>

namespace {

const char kWindowClass[] = "TvhostWindow";
const COLORREF kCoverColor = RGB(255, 0, 255);

struct MessageName {
  const char* name;
  UINT message;
};

const MessageName kMessages[] = {
    {"mousemove", WM_MOUSEMOVE}, {"lbuttondown", WM_LBUTTONDOWN}, {"lbuttonup", WM_LBUTTONUP},
    {"keydown", WM_KEYDOWN}, {"displaychange", WM_DISPLAYCHANGE},
};

HWND g_cover;
HWND g_focus;
HWND g_captor;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && window == g_focus) g_host.typed += static_cast<char>(wParam);
  if (message != WM_PAINT || window != g_cover) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HBRUSH brush = CreateSolidBrush(kCoverColor);
  FillRect(dc, &ps.rcPaint, brush);
  DeleteObject(brush);
  EndPaint(window, &ps);
  return 0;
}

HWND MakeWindow(DWORD exStyle, DWORD style, int x, int y, int w, int h) {
  static const bool registered = RegisterWindowClass(kWindowClass, PlainProc, nullptr);
  if (!registered) return nullptr;
  return CreateWindowExA(exStyle, kWindowClass, "tvhost", style, x, y, w, h, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void Destroy(HWND* window) {
  if (*window) DestroyWindow(*window);
  *window = nullptr;
}

}  // namespace

bool RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

HBRUSH WindowColor() { return reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1); }

// "send MESSAGE WPARAM X Y": SendMessageA to the overlay, X and Y as signed client coordinates.
std::string SendToOverlay(const std::vector<std::string>& words) {
  if (words.size() != 5) return "usage: send MESSAGE WPARAM X Y";
  HWND overlay = FindWindowA("TARVEXWORKERCLASS", nullptr);
  if (!overlay) return "no overlay";
  for (const MessageName& m : kMessages) {
    if (words[1] != m.name) continue;
    const WPARAM wParam = strtoul(words[2].c_str(), nullptr, 0);
    const LPARAM lParam = MAKELPARAM(static_cast<short>(atoi(words[3].c_str())), static_cast<short>(atoi(words[4].c_str())));
    SendMessageA(overlay, m.message, wParam, lParam);
    return "sent";
  }
  return "unknown message";
}

// "invalidate L T R B": asks the overlay to paint that part of itself again, now.
std::string InvalidateOverlay(const std::vector<std::string>& words) {
  if (words.size() != 5) return "usage: invalidate L T R B";
  HWND overlay = FindWindowA("TARVEXWORKERCLASS", nullptr);
  if (!overlay) return "no overlay";
  const RECT r = {atoi(words[1].c_str()), atoi(words[2].c_str()), atoi(words[3].c_str()), atoi(words[4].c_str())};
  InvalidateRect(overlay, &r, FALSE);
  UpdateWindow(overlay);
  return "painted";
}

// "cover X Y W H": a top-most magenta window over that part of the screen; "cover none" takes it away.
std::string Cover(const std::vector<std::string>& words) {
  Destroy(&g_cover);
  if (words.size() == 2 && words[1] == "none") return "ok";
  if (words.size() != 5) return "usage: cover X Y W H | cover none";
  // Shown without taking the focus, as a notification of another program's would be.
  g_cover = MakeWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, atoi(words[1].c_str()), atoi(words[2].c_str()),
                       atoi(words[3].c_str()), atoi(words[4].c_str()));
  if (!g_cover) return "cannot create window";
  ShowWindow(g_cover, SW_SHOWNOACTIVATE);
  UpdateWindow(g_cover);
  return "ok";
}

// "focus": another window of the host's, shown and given the focus; "focus none" takes it away;
// "focus NAME": that test window activated and given the focus, as Alt+Tab or the script would.
std::string TakeFocus(const std::vector<std::string>& words) {
  HWND window = nullptr;
  if (words.size() == 2 && words[1] != "none") {
    const char* handle = getenv(words[1].c_str());
    window = handle ? reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoul(handle, nullptr, 10))) : nullptr;
    if (!window) return "no window " + words[1];
  } else {
    Destroy(&g_focus);
    if (words.size() == 2) return "ok";
    g_focus = window = MakeWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
    if (!g_focus) return "cannot create window";
  }
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  return "ok";
}

// "hostcapture on": a window of the host's takes the mouse capture; "hostcapture" tells
// whether it still holds it; "hostcapture off" lets it go.
std::string HostCapture(const std::vector<std::string>& words) {
  if (words.size() == 2 && words[1] == "on") {
    if (!g_captor) g_captor = MakeWindow(0, WS_POPUP | WS_VISIBLE, 0, 0, 1, 1);
    SetCapture(g_captor);
  } else if (words.size() == 2 && words[1] == "off") {
    ReleaseCapture();
    Destroy(&g_captor);
    return "ok";
  }
  return g_captor && GetCapture() == g_captor ? "held" : "lost";
}

// "typed": what the focus window's keys gave since the last "typed".
std::string Typed() {
  const std::string typed = g_host.typed.empty() ? "none" : Quote(g_host.typed.c_str());
  g_host.typed.clear();
  return typed;
}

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
    {"minimized", 0}, {"hidden", 0}, {"popup", 0}, {"workerw", 0}, {"shell", 0}, {"pattern", 0}, {"blocked", 0}, {"slow", 0},
    {"dropdown", 0}, {"black", 0}, {"unpainted", 0}, {"screenonly", 0},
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

// The words after the size: their extended styles, or false for a word that is none.
bool OptionStyles(const std::vector<std::string>& words, size_t first, DWORD* exStyle) {
  *exStyle = 0;
  for (size_t i = first; i < words.size(); ++i) {
    bool known = false;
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
// and transparent), pattern (painted in 10x10 blocks of colours), black, unpainted (it paints
// nothing at all), blocked (made on a thread that then answers no message) or slow (on a
// thread that looks at its messages every 900 ms, with four buttons of its own); "testwindow
// none" takes them all away.
// "testcontrol NAME PARENT X Y W H [dropdown]": a button at X,Y in that window's client area;
// with dropdown a drop-down list of four lines instead (a click on it opens the list).
std::string TestWindow(const std::vector<std::string>& words) {
  static const bool registered = RegisterWindowClass(kTestWindowClass, DefWindowProcA, WindowColor()) &&
                                  RegisterWindowClass(kWorkerClass, DefWindowProcA, WindowColor());
  if (!registered) return "cannot register the window class";
  if (words.size() == 2 && words[1] == "none") {
    ReleaseBlockedThreads();
    for (HWND window : g_testWindows) DestroyWindow(window);
    g_testWindows.clear();
    return "ok";
  }
  const bool control = words[0] == "testcontrol";
  const size_t first = control ? 3 : 2;
  const char usage[] = "usage: testwindow NAME X Y W H [OPTION...] | testcontrol NAME PARENT X Y W H [dropdown|blocked|screenonly]";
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
  const char* className = HasOption(words, options, "workerw")     ? kWorkerClass
                          : HasOption(words, options, "pattern")   ? PatternWindowClass()
                          : HasOption(words, options, "black")     ? PlainWindowClass(true)
                          : HasOption(words, options, "unpainted") ? PlainWindowClass(false)
                                                                   : kTestWindowClass;
  const bool slow = !control && HasOption(words, options, "slow");
  const bool blocked = HasOption(words, options, "blocked") || slow;
  if (!className) return "cannot register the window class";
  const bool list = control && HasOption(words, options, "dropdown");
  // A child of another thread: its creation would wait on the parent's thread to hear of it.
  const char* controlClass = HasOption(words, options, "screenonly") ? ScreenOnlyWindowClass()
                             : blocked                               ? PatternWindowClass()
                                                                     : "BUTTON";
  if (!controlClass) return "cannot register the window class";
  const DWORD controlStyle = WS_CHILD | WS_VISIBLE;  // a push button's style is 0
  HWND window = list      ? CreateWindowExA(0, "COMBOBOX", words[1].c_str(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, x,
                                            y, w, h, parent, nullptr, GetModuleHandleA(nullptr), nullptr)
                : control && blocked ? CreateOnBlockedThread(WS_EX_NOPARENTNOTIFY, controlClass, words[1], controlStyle,
                                                             x, y, w, h, parent, false)
                : control ? CreateWindowExA(0, controlClass, words[1].c_str(), controlStyle, x, y, w, h, parent, nullptr,
                                            GetModuleHandleA(nullptr), nullptr)
                : blocked ? CreateOnBlockedThread(exStyle, className, words[1], style, x, y, w, h, nullptr, slow)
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

namespace {

const int kCursorSide = 32, kBlock = 16;

HCURSOR MakeColorCursor() {
  BITMAPV5HEADER header = {};
  header.bV5Size = sizeof header;
  header.bV5Width = kCursorSide;
  header.bV5Height = -kCursorSide;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!color) return nullptr;
  uint32_t* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < kCursorSide; ++y)
    for (int x = 0; x < kCursorSide; ++x)
      pixels[y * kCursorSide + x] = y >= kBlock ? 0 : x < kBlock ? 0xFFFF0000 : 0x800000FF;
  HBITMAP mask = CreateBitmap(kCursorSide, kCursorSide, 1, 1, nullptr);
  ICONINFO info = {FALSE, 0, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(color);
  return cursor;
}

HCURSOR MakeInvertedCursor() {
  BYTE andPlane[kCursorSide * kCursorSide / 8], xorPlane[kCursorSide * kCursorSide / 8];
  for (int y = 0; y < kCursorSide; ++y)
    for (int byte = 0; byte < kCursorSide / 8; ++byte) {
      const bool left = byte < kBlock / 8, top = y < kBlock;
      andPlane[y * 4 + byte] = top && left ? 0x00 : 0xFF;
      xorPlane[y * 4 + byte] = top && !left ? 0xFF : 0x00;
    }
  return CreateCursor(GetModuleHandleA(nullptr), 0, 0, kCursorSide, kCursorSide, andPlane, xorPlane);
}

}  // namespace

HCURSOR TestCursor(const std::string& kind) {
  static HCURSOR color = MakeColorCursor(), inverted = MakeInvertedCursor();
  return kind == "color" ? color : inverted;
}
