#include "overlay/adjusting.h"

#include "overlay/band_drawing.h"
#include "overlay/handles.h"
#include "overlay/loupe.h"
#include "overlay/overlay_events.h"
#include "overlay/selection_points.h"

namespace {

const LPCSTR kGripCursors[kHandleCount + 1] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE,
                                               IDC_SIZENS,   IDC_SIZENESW, IDC_SIZEWE, IDC_SIZEALL};

}  // namespace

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

// Over a handle the matching sizing pointer, inside the band the move pointer.
void ShowGripCursor(Point32 p) {
  const int32_t grip = GripAt(g_state.picture.lastDrawnRect, HandleSize(), p);
  SetCursor(LoadCursorA(nullptr, grip == kGripNone ? IDC_CROSS : kGripCursors[grip]));
}

// Enter or a double-click: the band stays as the release left it, without handles.
void ConfirmAdjusted(HWND window) {
  g_state.mode = kModeIdle;
  g_state.adjustGrip = kGripNone;
  RedrawBand(window);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  RaiseEvent(g_state.settings.doneEvent);
}

// While adjusting, a press takes a handle or the inside; outside the band it ends the
// adjustment, the handles taken away, and starts a new drag.
bool TakeGrip(HWND window, Point32 p) {
  if (g_state.mode != kModeAdjusting) return false;
  const int32_t grip = GripAt(g_state.picture.lastDrawnRect, HandleSize(), p);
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
