#include "overlay/key_input.h"

#include <algorithm>

#include "overlay/adjusting.h"
#include "overlay/handles.h"
#include "overlay/loupe.h"
#include "overlay/mouse_input.h"
#include "overlay/overlay_events.h"
#include "overlay/selection_points.h"
#include "overlay/shape.h"
#include "overlay/window_pick.h"
#include "screen/scale.h"

namespace {

const LPARAM kKeyWasDown = 1 << 30;  // WM_KEYDOWN's repeat flag
const int32_t kShiftStep = 10;

// Arrow keys move the pointer a pixel, ten with Shift.
struct ArrowKey {
  WPARAM key;
  int32_t dx, dy;
};

const ArrowKey kArrowKeys[] = {
    {VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, -1}, {VK_DOWN, 0, 1},
};

// Moves the real pointer by script units (a logical pixel, or a physical one), kept on the
// overlay, and takes the ordinary move path at once.
void MovePointerBy(HWND window, int32_t dx, int32_t dy) {
  const int32_t step = GetKeyState(VK_SHIFT) < 0 ? kShiftStep : 1;
  POINT p;
  GetCursorPos(&p);
  const Point32 from = ToScriptPoint(g_state.overlayScale, Point32{p.x, p.y});
  const Point32 to = PhysicalPoint(g_state.overlayScale, Point32{from.x + dx * step, from.y + dy * step});
  const Rect32& area = g_state.overlayArea;
  p.x = std::min<LONG>(std::max<LONG>(to.x, area.left), area.right - 1);
  p.y = std::min<LONG>(std::max<LONG>(to.y, area.top), area.bottom - 1);
  SetCursorPos(p.x, p.y);
  ScreenToClient(window, &p);
  OnMouseMove(window, GetKeyState(VK_LBUTTON) < 0, Point32{p.x, p.y});
}

// While adjusting: Enter confirms; arrows move the selection, with Ctrl its right or bottom
// edge, a pixel of the Selection's units at a time (Shift: ten).
void OnAdjustKey(HWND window, WPARAM key, LPARAM flags) {
  if (key == VK_RETURN) {
    if (!(flags & kKeyWasDown)) ConfirmAdjusted(window);
    return;
  }
  const int32_t step = GetKeyState(VK_SHIFT) < 0 ? kShiftStep : 1;
  for (const ArrowKey& arrow : kArrowKeys) {
    if (arrow.key != key) continue;
    HDC dc = GetDC(window);
    WipeLoupe(dc);
    AdjustSelection(dc, NudgedSelection(arrow.dx * step, arrow.dy * step, GetKeyState(VK_CONTROL) < 0));
    if (g_state.settings.magnifier) DrawLoupe(dc, PointerPosition(window));
    ReleaseDC(window, dc);
  }
}

// Enter is the left button: a first press starts a drag, the next ends it; over a window
// SNAP lists, it picks it. The point is the pointer's, kept on what the overlay covers.
void OnEnter(HWND window) {
  const Point32 p = PointerPosition(window);
  if (g_state.mode == kModeDragging || g_state.mode == kModeKeyDragging) {
    EndDrag(window, p);
    return;
  }
  if (FrameSized()) {
    PlaceFrame(window, p);
    return;
  }
  const int32_t candidate = CandidateUnder(p);
  if (candidate >= 0)
    Pick(window, candidate);
  else
    StartDrag(p, kModeKeyDragging);
}

}  // namespace

void Cancel(HWND window) {
  const bool adjusting = g_state.mode == kModeAdjusting;
  g_state.mode = kModeIdle;
  if (adjusting) {
    g_state.adjustGrip = kGripNone;
    RedrawBand(window);
  }
  RaiseEvent(g_state.settings.cancelEvent);
}

void OnKeyDown(HWND window, WPARAM key, LPARAM flags) {
  // The cancel key comes first, whatever else the key would do.
  if (static_cast<int32_t>(key) == g_state.settings.cancelKey) {
    Cancel(window);
    return;
  }
  if (g_state.mode == kModeAdjusting) {
    OnAdjustKey(window, key, flags);
    return;
  }
  // Held, Enter repeats nothing.
  if (key == VK_RETURN) {
    if (!(flags & kKeyWasDown)) OnEnter(window);
    return;
  }
  for (const ArrowKey& arrow : kArrowKeys)
    if (arrow.key == key) MovePointerBy(window, arrow.dx, arrow.dy);
}

LRESULT OnSysKeyDown(HWND window, WPARAM key, LPARAM flags) {
  if (static_cast<int32_t>(key) != g_state.settings.cancelKey) return DefWindowProcA(window, WM_SYSKEYDOWN, key, flags);
  Cancel(window);
  return 0;
}
