#include "overlay/adjusting.h"

#include "overlay/band_drawing.h"
#include "overlay/grip_cursor.h"
#include "overlay/handles.h"
#include "overlay/loupe.h"
#include "overlay/opened_selection.h"
#include "overlay/selection_points.h"
#include "overlay/shape.h"
#include "overlay/window_pick.h"

// The Selection as the grip the press took, dragged to `to` (the Selection's units), makes it.
PixelRect HandleDragged(Point32 to) {
  const int32_t grip = g_state.adjustGrip;
  if (ShapeKept() && grip >= 0 && grip < kHandleCount)
    return AspectAdjusted(g_state.adjustStart, grip, to, g_state.settings.aspect, CoveredLimits());
  return AdjustedRect(g_state.adjustStart, grip, g_state.adjustFrom, to, CoveredLimits());
}

// An arrow's nudge: with Ctrl the right or bottom edge, which with ASPECT moves as its handle
// does and with SIZE not at all (the whole moves instead).
PixelRect NudgedSelection(int32_t dx, int32_t dy, bool edgesOnly) {
  const PixelRect& r = g_state.selection.rect;
  if (FrameSized()) edgesOnly = false;
  const PixelRect nudged = NudgedRect(r, dx, dy, edgesOnly, CoveredLimits());
  if (!edgesOnly || !ShapeKept()) return nudged;
  const int32_t grip = dx != 0 ? 3 : 5;  // the right or the bottom edge's handle
  return AspectAdjusted(r, grip, Point32{nudged.right, nudged.bottom}, g_state.settings.aspect, CoveredLimits());
}

// The Selection becomes r while it is adjusted: START its top-left, END its bottom-right. A
// rectangle with no width or height is passed over, as a drag's release on its start's row or
// column is: the selection stays as the last change left it.
void AdjustSelection(HDC dc, const PixelRect& r) {
  if (IsFlatRect(r)) return;
  const SelectionRecord& s = g_state.selection = SelectionOf(r);
  WipeBand(dc);
  DrawBand(dc, BandOnOverlay(s.rect), s.width, s.height);
}

// The band drawn again as it stands, with handles while adjusting and without them after.
void RedrawBand(HWND window) {
  HDC dc = GetDC(window);
  WipeLoupe(dc);
  WipeBand(dc);
  DrawBand(dc, g_state.picture.lastDrawnRect, g_state.picture.bandWidth, g_state.picture.bandHeight);
  if (g_state.settings.magnifier) DrawLoupe(dc, PointerPosition(window));
  ReleaseDC(window, dc);
}

// Enter or a double-click: the band stays as the release left it, without handles.
void ConfirmAdjusted(HWND window) {
  g_state.mode = kModeIdle;
  g_state.adjustGrip = kGripNone;
  RedrawBand(window);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  ConfirmSelection();
}

// While adjusting, a press takes a handle or the inside. Outside the band it waits for the
// pointer to move with the button held (the move ends the adjustment and starts a new drag):
// a click there is no drag, and a drag that began with no move would show the band as if
// confirmed and end at the next click. A window to pick, or SIZE's frame, takes the press.
bool TakeGrip(HWND window, Point32 p) {
  if (g_state.mode != kModeAdjusting) return false;
  const int32_t grip = GripFor(p);
  if (grip == kGripNone && !FrameSized() && CandidateUnder(p) < 0) {
    g_state.adjustGrip = kGripOutside;
    g_state.pressPoint = p;
    return true;
  }
  if (grip == kGripNone) {
    g_state.mode = kModeIdle;
    RedrawBand(window);
    return false;
  }
  g_state.adjustGrip = grip;
  g_state.adjustFrom = ToSelection(p);
  g_state.adjustStart = g_state.selection.rect;
  return true;
}
