#include "overlay/window_snap.h"

#include <string.h>

#include "overlay/overlay_window.h"
#include "screen/dpi.h"
#include "screen/late_call.h"
#include "screen/scale.h"

namespace {

const int kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
const int kCloaked = 14;             // DWMWA_CLOAKED
const DWORD kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
// A desktop of thousands of windows must not hold INIT up.
const DWORD kWalkMilliseconds = 100;

typedef HRESULT(WINAPI* WindowAttributeCall)(HWND, DWORD, void*, DWORD);

struct Walk {
  DWORD start;
  bool controls;
  HWND shell;          // GetShellWindow's, or null
  DWORD shellProcess;  // its process; 0 with none
};

WindowAttributeCall WindowAttribute() {
  return reinterpret_cast<WindowAttributeCall>(
      LateCallAddress(&g_state.snap.windowAttribute, "dwmapi.dll", "DwmGetWindowAttribute"));
}

bool Full(const Walk& walk) {
  return g_state.snap.count >= kMaxSnapCandidates || GetTickCount() - walk.start > kWalkMilliseconds;
}

// A pick's RECT runs from the frame's first pixel to its last, in the script's units: where
// they share a column or a row (a frame one pixel wide, or two pixels wide that map to one
// logical column) it would be empty, and a capture of it the whole display.
bool MakesRect(const Rect32& frame) {
  const Point32 first = ToScriptPoint(g_state.overlayScale, Point32{frame.left, frame.top});
  const Point32 last = ToScriptPoint(g_state.overlayScale, Point32{frame.right - 1, frame.bottom - 1});
  return first.x != last.x && first.y != last.y;
}

void Add(HWND window, const Rect32& frame) {
  if (MakesRect(frame)) g_state.snap.candidates[g_state.snap.count++] = SnapCandidate{frame, window};
}

int32_t MapSpan(int32_t v, int32_t from, int32_t fromLength, int32_t to, int32_t toLength) {
  return to + MulDiv(v - from, toLength, fromLength);
}

// The frame a user sees: Windows 10's GetWindowRect holds invisible resize borders too, and
// DWM's frame leaves them out. DWM gives it in the units GetWindowRect gives this thread,
// which are the display's pixels on Windows but a window's own ones under Wine, so it is
// carried over from those to the physical rectangle.
Rect32 VisibleFrame(HWND window) {
  const Rect32 physical = PhysicalWindowRect(window);
  RECT d = {}, w = {};
  WindowAttributeCall attribute = WindowAttribute();
  if (IsEmptyRect(physical) || !attribute || attribute(window, kExtendedFrameBounds, &d, sizeof d) != S_OK ||
      !GetWindowRect(window, &w) || w.right <= w.left || w.bottom <= w.top || d.right <= d.left || d.bottom <= d.top)
    return physical;
  const int32_t pw = physical.right - physical.left, ph = physical.bottom - physical.top;
  const int32_t ww = w.right - w.left, wh = w.bottom - w.top;
  return Rect32{MapSpan(d.left, w.left, ww, physical.left, pw), MapSpan(d.top, w.top, wh, physical.top, ph),
                MapSpan(d.right, w.left, ww, physical.left, pw), MapSpan(d.bottom, w.top, wh, physical.top, ph)};
}

// The shell's desktop: its window and its process's WorkerW windows, each as big as the
// screen, cover the bare desktop, where a click must pick nothing.
bool IsShellDesktop(HWND window, const char* className, const Walk& walk) {
  if (!walk.shell) return false;
  if (window == walk.shell) return true;
  DWORD process = 0;
  return strcmp(className, "WorkerW") == 0 && GetWindowThreadProcessId(window, &process) &&
         process == walk.shellProcess;
}

bool IsCandidate(HWND window, const Walk& walk) {
  if (!IsWindowVisible(window) || IsIconic(window)) return false;
  // WS_EX_TRANSPARENT alone is about painting; a layered window with it passes the mouse on.
  if ((GetWindowLongA(window, GWL_EXSTYLE) & kClickThrough) == kClickThrough) return false;
  char name[64];
  if (!GetClassNameA(window, name, sizeof name)) name[0] = 0;
  if (strcmp(name, kOverlayClassName) == 0 || IsShellDesktop(window, name, walk)) return false;
  DWORD cloaked = 0;
  WindowAttributeCall attribute = WindowAttribute();
  return !attribute || attribute(window, kCloaked, &cloaked, sizeof cloaked) != S_OK || !cloaked;
}

// A window's visible children, each clipped to its parents, before the window itself.
void AddChildren(HWND parent, const Rect32& clip, const Walk& walk) {
  for (HWND child = GetWindow(parent, GW_CHILD); child && !Full(walk); child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const Rect32 frame = Intersection(PhysicalWindowRect(child), clip);
    if (IsEmptyRect(frame)) continue;
    AddChildren(child, frame, walk);
    if (!Full(walk)) Add(child, frame);
  }
}

}  // namespace

void ListSnapCandidates() {
  g_state.snap.count = 0;
  if (g_state.settings.snap == kSnapOff) return;
  Walk walk = {GetTickCount(), g_state.settings.snap == kSnapControls, GetShellWindow(), 0};
  if (walk.shell) GetWindowThreadProcessId(walk.shell, &walk.shellProcess);
  // Top-level windows in z-order, the top-most first.
  for (HWND window = GetTopWindow(nullptr); window && !Full(walk); window = GetWindow(window, GW_HWNDNEXT)) {
    if (!IsCandidate(window, walk)) continue;
    const Rect32 frame = Intersection(VisibleFrame(window), g_state.overlayArea);
    if (IsEmptyRect(frame)) continue;
    if (walk.controls) AddChildren(window, frame, walk);
    if (!Full(walk)) Add(window, frame);
  }
}

void ReleaseSnapCalls(bool processEnding) {
  ReleaseLateCall(&g_state.snap.windowAttribute, processEnding);
  g_state.snap.count = 0;
}

int32_t SnapCandidateAt(Point32 p) {
  for (int32_t i = 0; i < g_state.snap.count; ++i) {
    const Rect32& f = g_state.snap.candidates[i].frame;
    if (p.x >= f.left && p.x < f.right && p.y >= f.top && p.y < f.bottom) return i;
  }
  return -1;
}
