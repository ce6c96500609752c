#include "overlay/window_pick.h"

#include "overlay/band_drawing.h"
#include "overlay/loupe.h"
#include "overlay/opened_selection.h"
#include "overlay/selection_points.h"
#include "overlay/window_snap.h"
#include "screen/scale.h"

namespace {

// A candidate's frame in the Selection's terms: START its top-left pixel, END its bottom-right.
SelectionRecord PickedSelection(const Rect32& frame) { return SelectionOf(ScriptPixels(g_state.overlayScale, frame)); }

}  // namespace

// The candidate under the pointer (client coordinates), or -1.
int32_t CandidateUnder(Point32 p) {
  return SnapCandidateAt(Point32{p.x + g_state.overlayArea.left, p.y + g_state.overlayArea.top});
}

// Outside a drag the band shows the window under the pointer, its frame exactly; the
// Selection stays as it was.
void Hover(HDC dc, int32_t candidate) {
  g_state.mode = candidate >= 0 ? kModeHovering : kModeIdle;
  if (candidate == g_state.hovered) return;
  WipeBand(dc);
  g_state.picture.bandDrawn = false;
  g_state.hovered = candidate;
  if (candidate < 0) return;
  const Rect32& f = g_state.snap.candidates[candidate].frame;
  const SelectionRecord s = PickedSelection(f);
  const int32_t x = g_state.overlayArea.left, y = g_state.overlayArea.top;
  DrawBand(dc, Rect32{f.left - x, f.top - y, f.right - x, f.bottom - y}, s.width, s.height);
}

// The Selection becomes the candidate's frame, shown as the band, and the gesture is done:
// what follows it (the release after Enter, say) picks nothing more.
void Pick(HWND window, int32_t candidate) {
  HDC dc = GetDC(window);
  WipeLoupe(dc);
  Hover(dc, candidate);
  ReleaseDC(window, dc);
  g_state.selection = PickedSelection(g_state.snap.candidates[candidate].frame);
  g_state.pickedWindow = g_state.snap.candidates[candidate].window;
  ConfirmSelection();
}
