#include "overlay/loupe.h"

namespace {

// The loupe's start on one axis: after the pointer, else before it, else flush with an edge.
int32_t PlaceSpan(int32_t pointer, int32_t length, int32_t low, int32_t high) {
  int32_t start = pointer + kLoupeGap;
  if (start + length > high) start = pointer - kLoupeGap - length;
  if (start + length > high) start = high - length;
  if (start < low) start = low;
  return start;
}

}  // namespace

Rect32 PlaceLoupe(Point32 p, const Rect32& area) {
  const int32_t boxWidth = kLoupeSquare, boxHeight = kLoupeSquare + kLoupeCaptionHeight;
  const int32_t left = PlaceSpan(p.x, boxWidth, area.left, area.right);
  const int32_t top = PlaceSpan(p.y, boxHeight, area.top, area.bottom);
  return Rect32{left, top, left + boxWidth, top + boxHeight};
}
