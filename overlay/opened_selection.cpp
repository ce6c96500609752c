#include "overlay/opened_selection.h"

#include "overlay/band_drawing.h"
#include "overlay/handles.h"
#include "overlay/overlay_events.h"
#include "overlay/selection_points.h"
#include "overlay/shape.h"
#include "screen/scale.h"

namespace {

// What SET SELECTION asks for, in the Selection's units; false with nothing to open.
bool WantedRect(PixelRect* r) {
  if (g_state.settings.selection == kSelectionRect) {
    *r = g_state.settings.selectionRect;
    return true;
  }
  if (g_state.settings.selection != kSelectionLast || !g_state.confirmedKept) return false;
  // Kept physical, so a change of SET COORDINATES in between still opens the same pixels.
  const PixelRect& c = g_state.confirmed;
  *r = ScriptPixels(g_state.overlayScale, Rect32{c.left, c.top, c.right + 1, c.bottom + 1});
  return true;
}

// Kept on what the overlay covers, then SIZE's size about its centre or ASPECT's shape from its
// top-left corner, as a drag would be given them; one with the shape already (a confirmed
// one, for LAST) stays as it is. False when nothing of it is left.
bool OpenedRect(PixelRect* r) {
  PixelRect wanted;
  if (!WantedRect(&wanted)) return false;
  const PixelRect limits = CoveredLimits();
  PixelRect kept = {wanted.left > limits.left ? wanted.left : limits.left,
                    wanted.top > limits.top ? wanted.top : limits.top,
                    wanted.right < limits.right ? wanted.right : limits.right,
                    wanted.bottom < limits.bottom ? wanted.bottom : limits.bottom};
  if (IsFlatRect(kept)) return false;
  if (FrameSized()) {
    const Point32 centre = {kept.left + (kept.right - kept.left + 1) / 2, kept.top + (kept.bottom - kept.top + 1) / 2};
    kept = SizedFrame(centre, g_state.settings.size, limits);
  } else if (g_state.settings.aspect.width != 0 && !HasShape(kept, g_state.settings.aspect)) {
    const Point32 corner = AspectCorner(Point32{kept.left, kept.top}, Point32{kept.right, kept.bottom},
                                        g_state.settings.aspect, limits);
    kept.right = corner.x;
    kept.bottom = corner.y;
  }
  if (IsFlatRect(kept)) return false;
  *r = kept;
  return true;
}

}  // namespace

void OpenSetSelection(HWND window) {
  PixelRect r;
  if (!OpenedRect(&r)) return;
  g_state.selection = SelectionOf(r);
  g_state.mode = kModeAdjusting;
  g_state.adjustGrip = kGripNone;
  // The first paint draws it again over the frozen screen.
  HDC dc = GetDC(window);
  DrawBand(dc, BandOnOverlay(r), g_state.selection.width, g_state.selection.height);
  ReleaseDC(window, dc);
}

void ConfirmSelection() {
  g_state.confirmed = PhysicalCover(g_state.overlayScale, g_state.selection.rect);
  g_state.confirmedKept = true;
  RaiseEvent(g_state.settings.doneEvent);
}
