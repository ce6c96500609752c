#include "overlay/loupe.h"

#include <stdio.h>

namespace {

const int32_t kZoom = 8, kCaptionHeight = 16, kGap = 16;  // at 100 %

int32_t Scaled(int32_t value, int32_t dpi) { return (value * dpi + kBaseDpi / 2) / kBaseDpi; }

// The loupe's start on one axis: after the pointer, else before it, else flush with an edge.
int32_t PlaceSpan(int32_t pointer, int32_t length, int32_t gap, int32_t low, int32_t high) {
  int32_t start = pointer + gap;
  if (start + length > high) start = pointer - gap - length;
  if (start + length > high) start = high - length;
  if (start < low) start = low;
  return start;
}

}  // namespace

LoupeMetrics LoupeMetricsAt(int32_t dpi) {
  if (dpi < kBaseDpi) dpi = kBaseDpi;
  const int32_t zoom = Scaled(kZoom, dpi);
  return LoupeMetrics{zoom, kLoupeSourcePixels * zoom, Scaled(kCaptionHeight, dpi), Scaled(kGap, dpi)};
}

Rect32 PlaceLoupe(Point32 p, const Rect32& area, const LoupeMetrics& m) {
  const int32_t boxWidth = m.square, boxHeight = m.square + 2 * m.caption;
  const int32_t left = PlaceSpan(p.x, boxWidth, m.gap, area.left, area.right);
  const int32_t top = PlaceSpan(p.y, boxHeight, m.gap, area.top, area.bottom);
  return Rect32{left, top, left + boxWidth, top + boxHeight};
}

void FormatLoupeColor(uint32_t color, char (&text)[8]) {
  snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
           static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
}

// By the colour's luma (ITU-R BT.601 weights), so the text reads on any colour.
uint32_t LoupeColorInk(uint32_t color) {
  const uint32_t luma = 299 * (color & 0xFF) + 587 * ((color >> 8) & 0xFF) + 114 * ((color >> 16) & 0xFF);
  return luma >= 128 * 1000 ? 0x00000000 : 0x00FFFFFF;
}
