#include "overlay/band_drawing.h"

#include <string.h>

#include "overlay/band.h"
#include "overlay/handles.h"

namespace {

const int kLabelMargin = 4;  // at 100 %, beyond the text's extent: centring rounds, glyphs overhang
const int kHandleSize = 6;  // at 100 %

RECT ToRect(const Rect32& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// A size at 100 % in the overlay's pixels (its DPI is 0 before the first INIT).
int32_t AtOverlayDpi(int32_t value) { return MulDiv(value, g_state.overlayDpi ? g_state.overlayDpi : kBaseDpi, kBaseDpi); }

}  // namespace

HGDIOBJ LabelFont() { return g_state.labelFont ? g_state.labelFont : GetStockObject(ANSI_VAR_FONT); }

namespace {

// Where the label text lands in the band, with a margin; DrawTextA clips it to the band.
Rect32 LabelBox(HDC dc, const char* label, const RECT& band) {
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(dc, label, static_cast<int>(strlen(label)), &extent);
  const LONG cx = (band.left + band.right) / 2, cy = (band.top + band.bottom) / 2;
  const int margin = AtOverlayDpi(kLabelMargin);
  const LONG halfWidth = extent.cx / 2 + margin;
  const LONG halfHeight = extent.cy / 2 + margin;
  RECT box = {cx - halfWidth, cy - halfHeight, cx + halfWidth + 1, cy + halfHeight + 1};
  IntersectRect(&box, &box, &band);
  return Rect32{box.left, box.top, box.right, box.bottom};
}

// Boxes in the label's colours: its background inside, its text colour round the edge.
void DrawHandles(HDC dc, const Rect32& band) {
  Rect32 boxes[kHandleCount];
  HandleBoxes(band, HandleSize(), boxes);
  const COLORREF oldBrush = SetDCBrushColor(dc, g_state.settings.backColor);
  for (const Rect32& b : boxes) {
    const RECT box = ToRect(b);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  SetDCBrushColor(dc, g_state.settings.textColor);
  for (const Rect32& b : boxes) {
    const RECT box = ToRect(b);
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  SetDCBrushColor(dc, oldBrush);
}

void DrawSizeLabel(HDC dc, RECT* band) {
  const OverlaySettings& settings = g_state.settings;
  char label[kLabelSize];
  FormatSizeLabel(label, settings.text, g_state.picture.bandWidth, g_state.picture.bandHeight);
  if (settings.backgrnd == 1) SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, settings.textColor);
  const COLORREF oldBack = SetBkColor(dc, settings.backColor);
  HGDIOBJ oldFont = SelectObject(dc, LabelFont());
  g_state.picture.lastLabelBox = Rect32{0, 0, 0, 0};
  if (settings.osd) {
    g_state.picture.lastLabelBox = LabelBox(dc, label, *band);
    DrawTextA(dc, label, -1, band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (settings.backgrnd == 1) SetBkMode(dc, OPAQUE);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

}  // namespace

void CopyFromSnapshot(HDC to, const RECT& r) {
  if (r.right > r.left && r.bottom > r.top)
    BitBlt(to, r.left, r.top, r.right - r.left, r.bottom - r.top, g_state.snapshotDc, r.left, r.top, SRCCOPY);
}

int32_t HandleSize() { return AtOverlayDpi(kHandleSize); }

void DrawBand(HDC dc, const Rect32& r, int32_t width, int32_t height) {
  g_state.picture.bandWidth = width;
  g_state.picture.bandHeight = height;
  RECT band = ToRect(r);
  DrawFocusRect(dc, &band);
  DrawSizeLabel(dc, &band);
  g_state.picture.lastDrawnRect = r;
  g_state.picture.bandDrawn = true;
  g_state.picture.handlesDrawn = g_state.mode == kModeAdjusting;
  if (g_state.picture.handlesDrawn) DrawHandles(dc, r);
}

void WipeBand(HDC dc) {
  if (!g_state.picture.bandDrawn) return;
  // Columns left .. right-1 and rows top .. bottom-1 are dotted; a pixel to spare outside.
  const Rect32& r = g_state.picture.lastDrawnRect;
  const RECT parts[] = {
      {r.left - 1, r.top - 1, r.right, r.top + 1},        {r.left - 1, r.bottom - 1, r.right, r.bottom},
      {r.left - 1, r.top + 1, r.left + 1, r.bottom - 1},  {r.right - 1, r.top + 1, r.right, r.bottom - 1},
      ToRect(g_state.picture.lastLabelBox),
  };
  for (const RECT& part : parts) CopyFromSnapshot(dc, part);
  if (!g_state.picture.handlesDrawn) return;
  Rect32 boxes[kHandleCount];
  HandleBoxes(r, HandleSize(), boxes);
  for (const Rect32& b : boxes) CopyFromSnapshot(dc, ToRect(b));
  g_state.picture.handlesDrawn = false;
}

void RedrawBandWithin(HDC dc, const RECT& area) {
  if (!g_state.picture.bandDrawn) return;
  const Rect32& r = g_state.picture.lastDrawnRect;
  // Room for the handles, which reach beyond the band.
  const int32_t h = g_state.picture.handlesDrawn ? HandleSize() : 1;
  const RECT block = {r.left - h, r.top - h, r.right + h - 1, r.bottom + h - 1};
  RECT overlap;
  if (!IntersectRect(&overlap, &block, &area)) return;
  // The dotted edges are inverted pixels: drawn again over restored ones they come out as before.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  DrawBand(dc, g_state.picture.lastDrawnRect, g_state.picture.bandWidth, g_state.picture.bandHeight);
  RestoreDC(dc, saved);
}
