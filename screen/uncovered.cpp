#include "screen/uncovered.h"

namespace {

enum { kMaxOtherThreads = 64, kMaxOwnPaints = 4096 };

struct OtherThreads {
  Rect32 area;
  HWND windows[kMaxOtherThreads];  // one window of each thread with windows over the area
  DWORD threads[kMaxOtherThreads];
  int count;
};

bool Over(HWND window, const Rect32& area) {
  RECT r;
  if (!IsWindowVisible(window) || IsIconic(window) || !GetWindowRect(window, &r)) return false;
  return !IsEmptyRect(Intersection(Rect32{r.left, r.top, r.right, r.bottom}, area));
}

void AddOther(OtherThreads* others, HWND window) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  if (!thread || thread == GetCurrentThreadId() || others->count == kMaxOtherThreads) return;
  for (int i = 0; i < others->count; ++i)
    if (others->threads[i] == thread) return;
  others->windows[others->count] = window;
  others->threads[others->count++] = thread;
}

BOOL CALLBACK ListOther(HWND window, LPARAM param) {
  OtherThreads* others = reinterpret_cast<OtherThreads*>(param);
  if (Over(window, others->area)) AddOther(others, window);
  return TRUE;
}

}  // namespace

// Nothing else can paint the thread's windows while it is inside the library (an event
// handler, or the next command before the host takes a message). Their paints are dispatched
// as the host's message loop would (each window in its own DPI context), and nothing else; a
// window that never marks itself painted is given up on after kMaxOwnPaints.
void PaintOwnWindows() {
  MSG paint;
  for (int i = 0; i < kMaxOwnPaints && PeekMessageA(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT); ++i)
    DispatchMessageA(&paint);
  // Wine puts what the thread painted on the screen when the thread finds no message waiting,
  // and only then reads the X server's news: a look for one that is never posted (the host's
  // thread messages stay in the queue), and a second for what the first read.
  MSG none;
  for (int i = 0; i < 2; ++i) PeekMessageA(&none, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_NOREMOVE);
}

// A thread that answers a message has taken the ones before it; one that answers a second
// has also dispatched the paint the platform queued for it meanwhile (paints come when the
// queue is otherwise empty). A thread that misses the time left is asked nothing more.
void PaintUncovered(const Rect32& area) {
  // Under Wine the X server takes the overlay down, and tells the thread which of its windows
  // it uncovered, in its own time, later still when it is busy. X keeps order only within one
  // connection: two reads of a screen pixel on GDI's give the server its turns at the
  // thread's, which almost always puts the news there first. (Wine 10 reports a compositor,
  // so that cannot tell when to skip them.)
  HDC screen = GetDC(nullptr);
  if (screen) {
    // (0,0), the primary display's corner, is always on the screen.
    for (int i = 0; i < 2; ++i) GetPixel(screen, 0, 0);
    ReleaseDC(nullptr, screen);
  }
  PaintOwnWindows();
  OtherThreads others = {};
  others.area = area;
  AddOther(&others, GetDesktopWindow());
  EnumWindows(ListOther, reinterpret_cast<LPARAM>(&others));
  const DWORD start = GetTickCount();
  bool answered[kMaxOtherThreads];
  for (int i = 0; i < others.count; ++i) answered[i] = true;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < others.count; ++i) {
      const DWORD elapsed = GetTickCount() - start;
      if (elapsed >= kUncoveredPaintMs) return;
      DWORD_PTR result = 0;
      if (answered[i])
        answered[i] = SendMessageTimeoutA(others.windows[i], WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                          kUncoveredPaintMs - elapsed, &result) != 0;
    }
}
