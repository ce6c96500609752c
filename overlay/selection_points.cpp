#include "overlay/selection_points.h"

#include "screen/scale.h"

// Client coordinates (physical) to the Selection's: the virtual screen's, in the script's units.
Point32 ToSelection(Point32 p) {
  return ToScriptPoint(g_state.overlayScale, Point32{p.x + g_state.overlayArea.left, p.y + g_state.overlayArea.top});
}

// Where the band of a Selection lies on the overlay: the physical pixels its columns left ..
// right - 1 and rows top .. bottom - 1 cover, as at 100 %, right and bottom exclusive.
Rect32 BandOnOverlay(const PixelRect& r) {
  const PixelRect cover = PhysicalCover(g_state.overlayScale, PixelRect{r.left, r.top, r.right - 1, r.bottom - 1});
  const int32_t x = g_state.overlayArea.left, y = g_state.overlayArea.top;
  return Rect32{cover.left - x, cover.top - y, cover.right + 1 - x, cover.bottom + 1 - y};
}

// With the capture, points arrive from beyond the overlay too (another monitor), and the
// pointer itself may be there; the Selection stays on what the overlay covers.
Point32 OnOverlay(Point32 p) {
  const Rect32& area = g_state.overlayArea;
  const int32_t right = area.right - area.left - 1, bottom = area.bottom - area.top - 1;
  return Point32{p.x < 0 ? 0 : p.x > right ? right : p.x, p.y < 0 ? 0 : p.y > bottom ? bottom : p.y};
}

Point32 PointerPosition(HWND window) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  return OnOverlay(Point32{p.x, p.y});
}

// What the overlay covers, in the Selection's units, inclusive.
PixelRect CoveredLimits() { return ScriptPixels(g_state.overlayScale, g_state.overlayArea); }

SelectionRecord SelectionOf(const PixelRect& r) {
  return SelectionRecord{Point32{r.left, r.top}, Point32{r.right, r.bottom}, r, r.right - r.left, r.bottom - r.top};
}
