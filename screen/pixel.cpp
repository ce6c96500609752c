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

// On a monitor of the display as a picture's units recorded it; the live display where none
// were read (no per-thread DPI).
bool OnMonitor(const ScaleMap& units, Point32 p) {
  if (units.count == 0) return MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONULL) != nullptr;
  for (int i = 0; i < units.count; ++i)
    if (Holds(units.monitors[i].physical, p)) return true;
  return false;
}

}  // namespace

bool ReadPixel(Point32 p, uint32_t* color) {
  const bool overlayUp = g_state.snapshotDc != nullptr;
  const Rect32& overlay = g_state.overlayArea;
  if (overlayUp && Holds(overlay, p))
    return OnMonitor(g_state.overlayUnits, p) && ReadFrom(g_state.snapshotDc, p.x - overlay.left, p.y - overlay.top, color);
  FrozenView frozen;
  const bool isFrozen = FrozenPicture(&frozen);
  // The kept picture answers for the display as INIT found it, whatever it has become.
  const bool onMonitor = isFrozen && !overlayUp ? OnMonitor(g_state.frozen.scale, p)
                                                : MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONULL) != nullptr;
  if (!onMonitor) return false;
  if (isFrozen) {
    *color = 0;  // black beyond what the picture shows, as in a capture
    const Rect32& area = frozen.area;
    return !Holds(area, p) || ReadFrom(frozen.dc, p.x - area.left, p.y - area.top, color);
  }
  // One pixel read from the display, no grab of the screen.
  HDC display = GetDC(nullptr);
  const bool read = display && ReadFrom(display, p.x, p.y, color);
  if (display) ReleaseDC(nullptr, display);
  return read;
}
