// The tests' kinds of test window: black ones, ones that paint nothing, a child that paints
// only on the screen, and windows whose thread stops answering.
#include "tests/tvhost/probes.h"

#include <vector>

namespace {

const char kBlackClass[] = "TvhostBlackWindow";          // its background is black
const char kUnpaintedClass[] = "TvhostUnpaintedWindow";  // it paints nothing at all
const char kScreenOnlyClass[] = "TvhostScreenOnlyWindow";

LRESULT CALLBACK ScreenOnlyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &ps.rcPaint, green);
  DeleteObject(green);
  EndPaint(window, &ps);
  return 0;
}

// A child's thread and the host's share their input, and the host waits for one that may
// need it: the wait takes messages.
void WaitTakingMessages(HANDLE handle) {
  while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) PumpMessages();
}

struct BlockedThread {
  HANDLE thread;
  HANDLE created;
  HWND window;
  DWORD exStyle, style;
  const char* className;
  std::string title;
  int x, y, w, h;
  HWND parent;
  bool slow;  // it takes one message every kSlowMs, and has buttons of its own
};

const DWORD kSlowMs = 900;
const int kSlowButtons = 4;

HANDLE g_release;
std::vector<BlockedThread*> g_blocked;

// Makes the window, then waits without taking a message until it is let go; a slow one
// takes one message every kSlowMs meanwhile, as a program busy with other work does (one at a
// time: a print sent right after another waits for the next, however the two fall).
DWORD WINAPI BlockedThreadMain(void* parameter) {
  BlockedThread* t = static_cast<BlockedThread*>(parameter);
  t->window = CreateWindowExA(t->exStyle, t->className, t->title.c_str(), t->style, t->x, t->y, t->w, t->h, t->parent,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  for (int i = 0; t->window && t->slow && i < kSlowButtons; ++i)
    CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 10 + 30 * i, 10, 24, 20, t->window, nullptr,
                    GetModuleHandleA(nullptr), nullptr);
  if (t->window) UpdateWindow(t->window);
  SetEvent(t->created);
  while (WaitForSingleObject(g_release, t->slow ? kSlowMs : INFINITE) == WAIT_TIMEOUT) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  if (t->window) DestroyWindow(t->window);
  return 0;
}

}  // namespace

const char* ScreenOnlyWindowClass() {
  static const bool registered = RegisterWindowClass(kScreenOnlyClass, ScreenOnlyProc, nullptr);
  return registered ? kScreenOnlyClass : nullptr;
}

const char* PlainWindowClass(bool black) {
  static const bool registered =
      RegisterWindowClass(kBlackClass, DefWindowProcA, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))) &&
      RegisterWindowClass(kUnpaintedClass, DefWindowProcA, nullptr);
  if (!registered) return nullptr;
  return black ? kBlackClass : kUnpaintedClass;
}

HWND CreateOnBlockedThread(DWORD exStyle, const char* className, const std::string& title, DWORD style, int x, int y,
                           int w, int h, HWND parent, bool slow) {
  if (!g_release) g_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  BlockedThread* t = new BlockedThread{nullptr, CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr, exStyle, style,
                                       className, title, x, y, w, h, parent, slow};
  t->thread = g_release && t->created ? CreateThread(nullptr, 0, BlockedThreadMain, t, 0, nullptr) : nullptr;
  if (!t->thread) {
    if (t->created) CloseHandle(t->created);
    delete t;
    return nullptr;
  }
  WaitTakingMessages(t->created);
  g_blocked.push_back(t);
  return t->window;
}

void ReleaseBlockedThreads() {
  if (g_release) SetEvent(g_release);
  for (BlockedThread* t : g_blocked) {
    WaitTakingMessages(t->thread);
    CloseHandle(t->thread);
    CloseHandle(t->created);
    delete t;
  }
  g_blocked.clear();
  if (g_release) ResetEvent(g_release);
}

namespace {

const char* BlackWindowClass() { return PlainWindowClass(true); }

const char* UnpaintedWindowClass() { return PlainWindowClass(false); }

const WindowKind kKinds[] = {
    {"black", BlackWindowClass, nullptr, false, false, "testwindow: its class background black"},
    {"unpainted", UnpaintedWindowClass, nullptr, false, false,
     "testwindow: it paints nothing at all, not even a background"},
    {"blocked", nullptr, PatternWindowClass, true, false,
     "made on a thread that then takes no message until testwindow none (testcontrol: a pattern child)"},
    {"slow", nullptr, PatternWindowClass, true, true,
     "testwindow: on a thread that takes one message every 900 ms, with four buttons of its own"},
    {"screenonly", nullptr, ScreenOnlyWindowClass, false, false,
     "testcontrol: a child that paints green on the screen and nothing when printed"},
};

}  // namespace

const WindowKindTable kTestWindowKinds = {kKinds, sizeof kKinds / sizeof kKinds[0], CreateOnBlockedThread,
                                          ReleaseBlockedThreads};
