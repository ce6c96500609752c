#include "overlay/window_snap.h"

#include <string.h>

#include "overlay/overlay_window.h"
#include "screen/dpi.h"
#include "screen/late_call.h"

namespace {

const int kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
const int kCloaked = 14;             // DWMWA_CLOAKED
// A desktop of thousands of windows must not hold INIT up.
const DWORD kWalkMilliseconds = 100;

typedef HRESULT(WINAPI* WindowAttributeCall)(HWND, DWORD, void*, DWORD);

struct Walk {
  DWORD start;
  bool controls;
};

WindowAttributeCall WindowAttribute() {
  return reinterpret_cast<WindowAttributeCall>(
      LateCallAddress(&g_state.snap.windowAttribute, "dwmapi.dll", "DwmGetWindowAttribute"));
}

bool Full(const Walk& walk) {
  return g_state.snap.count >= kMaxSnapCandidates || GetTickCount() - walk.start > kWalkMilliseconds;
}

Rect32 Intersect(const Rect32& a, const Rect32& b) {
  return Rect32{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

void Add(HWND window, const Rect32& frame) {
  g_state.snap.candidates[g_state.snap.count++] = SnapCandidate{frame, window};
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
  if (!attribute || attribute(window, kExtendedFrameBounds, &d, sizeof d) != S_OK || !GetWindowRect(window, &w) ||
      w.right <= w.left || w.bottom <= w.top || d.right <= d.left || d.bottom <= d.top)
    return physical;
  const int32_t pw = physical.right - physical.left, ph = physical.bottom - physical.top;
  const int32_t ww = w.right - w.left, wh = w.bottom - w.top;
  return Rect32{MapSpan(d.left, w.left, ww, physical.left, pw), MapSpan(d.top, w.top, wh, physical.top, ph),
                MapSpan(d.right, w.left, ww, physical.left, pw), MapSpan(d.bottom, w.top, wh, physical.top, ph)};
}

bool IsCandidate(HWND window) {
  if (!IsWindowVisible(window) || IsIconic(window)) return false;
  if (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) return false;
  char name[64];
  if (GetClassNameA(window, name, sizeof name) && strcmp(name, kOverlayClassName) == 0) return false;
  DWORD cloaked = 0;
  WindowAttributeCall attribute = WindowAttribute();
  return !attribute || attribute(window, kCloaked, &cloaked, sizeof cloaked) != S_OK || !cloaked;
}

// A window's visible children, each clipped to its parents, before the window itself.
void AddChildren(HWND parent, const Rect32& clip, const Walk& walk) {
  for (HWND child = GetWindow(parent, GW_CHILD); child && !Full(walk); child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const Rect32 frame = Intersect(PhysicalWindowRect(child), clip);
    if (IsEmptyRect(frame)) continue;
    AddChildren(child, frame, walk);
    if (!Full(walk)) Add(child, frame);
  }
}

}  // namespace

void ListSnapCandidates() {
  g_state.snap.count = 0;
  if (g_state.settings.snap == kSnapOff) return;
  const Walk walk = {GetTickCount(), g_state.settings.snap == kSnapControls};
  // Top-level windows in z-order, the top-most first.
  for (HWND window = GetTopWindow(nullptr); window && !Full(walk); window = GetWindow(window, GW_HWNDNEXT)) {
    if (!IsCandidate(window)) continue;
    const Rect32 frame = Intersect(VisibleFrame(window), g_state.overlayArea);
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
