#include "overlay/loupe.h"

#include <stdio.h>

#include "overlay/band_drawing.h"
#include "screen/monitors.h"
#include "screen/scale.h"

namespace {

const int kHalf = kLoupeSourcePixels / 2;

// The part of the overlay on the pointer's monitor, in client coordinates. Only an overlay
// over every monitor holds more than one; asking costs a tenth of a millisecond a move.
Rect32 PointerMonitor(Point32 p) {
  const Rect32& o = g_state.overlayArea;
  if (g_state.settings.display != kDisplayAll) return Rect32{0, 0, o.right - o.left, o.bottom - o.top};
  const Rect32 m = Intersection(MonitorAt(Point32{p.x + o.left, p.y + o.top}), o);
  return Rect32{m.left - o.left, m.top - o.top, m.right - o.left, m.bottom - o.top};
}

// The pointer's own block, outlined black inside white so it shows on any colour.
void OutlinePointerPixel(HDC dc, LONG left, LONG top, int32_t zoom) {
  const LONG x = left + kHalf * zoom, y = top + kHalf * zoom;
  const RECT inner = {x - 1, y - 1, x + zoom + 1, y + zoom + 1};
  const RECT outer = {x - 2, y - 2, x + zoom + 2, y + zoom + 2};
  FrameRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// A strip filled with one colour, its text centred on it in another, in the label's font.
void DrawStrip(HDC dc, const RECT& strip, COLORREF fill, COLORREF ink, const char* text) {
  const COLORREF oldBrushColor = SetDCBrushColor(dc, fill);
  FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, oldBrushColor);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, ink);
  HGDIOBJ oldFont = SelectObject(dc, LabelFont());
  RECT area = strip;
  DrawTextA(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

// x,y of the pointer, in the script's units, in the label's colours and font.
void DrawCaption(HDC dc, const RECT& strip, Point32 p) {
  const Point32 shown =
      ToScriptPoint(g_state.overlayScale, Point32{p.x + g_state.overlayArea.left, p.y + g_state.overlayArea.top});
  char caption[32];
  snprintf(caption, sizeof caption, "%d,%d", static_cast<int>(shown.x), static_cast<int>(shown.y));
  DrawStrip(dc, strip, g_state.settings.backColor, g_state.settings.textColor, caption);
}

// The pixel (client coordinates) COLOR reads for the x,y the caption prints for p: above 100 %
// in LOGICAL mode the logical pixel's first physical one, which is not always the pointer's.
Point32 CaptionPixel(Point32 p) {
  const Point32 origin = {g_state.overlayArea.left, g_state.overlayArea.top};
  const Point32 shown = ToScriptPoint(g_state.overlayScale, Point32{p.x + origin.x, p.y + origin.y});
  const PixelRect cover = PhysicalCover(g_state.overlayScale, PixelRect{shown.x, shown.y, shown.x, shown.y});
  return Point32{cover.left - origin.x, cover.top - origin.y};
}

// The caption's pixel as a strip of its colour, its #RRGGBB written across it.
void DrawColorStrip(HDC dc, const RECT& strip, Point32 p) {
  const Point32 read = CaptionPixel(p);
  const uint32_t color = GetPixel(g_state.snapshotDc, read.x, read.y) & 0x00FFFFFF;
  char text[8];
  FormatLoupeColor(color, text);
  DrawStrip(dc, strip, color, LoupeColorInk(color), text);
}

}  // namespace

void DrawLoupe(HDC dc, Point32 p) {
  const int32_t width = g_state.overlayArea.right - g_state.overlayArea.left;
  const int32_t height = g_state.overlayArea.bottom - g_state.overlayArea.top;
  const LoupeMetrics m = LoupeMetricsAt(g_state.overlayDpi);
  const Rect32 box = PlaceLoupe(p, PointerMonitor(p), m);
  PatBlt(dc, box.left, box.top, m.square, m.square, BLACKNESS);
  // Source pixels off the Snapshot stay black.
  const LONG left = p.x - kHalf > 0 ? p.x - kHalf : 0;
  const LONG top = p.y - kHalf > 0 ? p.y - kHalf : 0;
  const LONG right = p.x + kHalf < width - 1 ? p.x + kHalf : width - 1;
  const LONG bottom = p.y + kHalf < height - 1 ? p.y + kHalf : height - 1;
  if (right >= left && bottom >= top) {
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, box.left + (left - (p.x - kHalf)) * m.zoom, box.top + (top - (p.y - kHalf)) * m.zoom,
               (right - left + 1) * m.zoom, (bottom - top + 1) * m.zoom, g_state.snapshotDc, left, top,
               right - left + 1, bottom - top + 1, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
  }
  OutlinePointerPixel(dc, box.left, box.top, m.zoom);
  DrawCaption(dc, RECT{box.left, box.top + m.square, box.right, box.top + m.square + m.caption}, p);
  DrawColorStrip(dc, RECT{box.left, box.top + m.square + m.caption, box.right, box.bottom}, p);
  g_state.picture.loupeBox = box;
  g_state.picture.loupePointer = p;
  g_state.picture.loupeShown = true;
}

void WipeLoupe(HDC dc) {
  if (!g_state.picture.loupeShown) return;
  const RECT box = {g_state.picture.loupeBox.left, g_state.picture.loupeBox.top, g_state.picture.loupeBox.right, g_state.picture.loupeBox.bottom};
  CopyFromSnapshot(dc, box);
  RedrawBandWithin(dc, box);
  g_state.picture.loupeShown = false;
}
