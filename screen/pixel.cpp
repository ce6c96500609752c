#include "screen/pixel.h"

#include "screen/frozen_picture.h"

namespace {

bool Holds(const Rect32& r, Point32 p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool ReadFrom(HDC dc, int x, int y, uint32_t* color) {
  const COLORREF c = GetPixel(dc, x, y);
  if (c == CLR_INVALID) return false;
  *color = c;
  return true;
}

}  // namespace

bool ReadPixel(Point32 p, uint32_t* color) {
  if (!MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONULL)) return false;
  const Rect32& overlay = g_state.overlayArea;
  if (g_state.snapshotDc && Holds(overlay, p))
    return ReadFrom(g_state.snapshotDc, p.x - overlay.left, p.y - overlay.top, color);
  FrozenView frozen;
  if (FrozenPicture(&frozen)) {
    *color = 0;
    const Rect32& area = frozen.area;
    return !Holds(area, p) || ReadFrom(frozen.dc, p.x - area.left, p.y - area.top, color);
  }
  // One pixel read from the display, no grab of the screen.
  HDC display = GetDC(nullptr);
  const bool read = display && ReadFrom(display, p.x, p.y, color);
  if (display) ReleaseDC(nullptr, display);
  return read;
}
