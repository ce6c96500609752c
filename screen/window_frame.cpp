#include "screen/window_frame.h"

#include "screen/dpi.h"
#include "screen/late_call.h"

namespace {

const DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS

typedef HRESULT(WINAPI* WindowAttributeCall)(HWND, DWORD, void*, DWORD);

int32_t MapSpan(int32_t v, int32_t from, int32_t fromLength, int32_t to, int32_t toLength) {
  return to + MulDiv(v - from, toLength, fromLength);
}

}  // namespace

bool ReadWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size) {
  WindowAttributeCall call = reinterpret_cast<WindowAttributeCall>(
      LateCallAddress(&g_state.snap.windowAttribute, "dwmapi.dll", "DwmGetWindowAttribute"));
  return call && call(window, attribute, value, size) == S_OK;
}

// DWM gives the frame in the units GetWindowRect gives this thread, which are the display's
// pixels on Windows but a window's own ones under Wine, so it is carried over from those to
// the physical rectangle.
Rect32 VisibleFrame(HWND window) {
  const Rect32 physical = PhysicalWindowRect(window);
  RECT d = {}, w = {};
  if (IsEmptyRect(physical) || !ReadWindowAttribute(window, kExtendedFrameBounds, &d, sizeof d) ||
      !GetWindowRect(window, &w) || w.right <= w.left || w.bottom <= w.top || d.right <= d.left || d.bottom <= d.top)
    return physical;
  const int32_t pw = physical.right - physical.left, ph = physical.bottom - physical.top;
  const int32_t ww = w.right - w.left, wh = w.bottom - w.top;
  return Rect32{MapSpan(d.left, w.left, ww, physical.left, pw), MapSpan(d.top, w.top, wh, physical.top, ph),
                MapSpan(d.right, w.left, ww, physical.left, pw), MapSpan(d.bottom, w.top, wh, physical.top, ph)};
}

void ReleaseWindowFrameCalls(bool processEnding) { ReleaseLateCall(&g_state.snap.windowAttribute, processEnding); }
