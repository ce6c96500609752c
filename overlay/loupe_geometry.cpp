#include "overlay/loupe.h"

namespace {

// The loupe's start on one axis: after the pointer, else before it, else flush with the edge.
int32_t PlaceSpan(int32_t pointer, int32_t length, int32_t limit) {
  int32_t start = pointer + kLoupeGap;
  if (start + length > limit) start = pointer - kLoupeGap - length;
  if (start + length > limit) start = limit - length;
  if (start < 0) start = 0;
  return start;
}

}  // namespace

Rect32 PlaceLoupe(Point32 p, int32_t width, int32_t height) {
  const int32_t boxWidth = kLoupeSquare, boxHeight = kLoupeSquare + kLoupeCaptionHeight;
  const int32_t left = PlaceSpan(p.x, boxWidth, width);
  const int32_t top = PlaceSpan(p.y, boxHeight, height);
  return Rect32{left, top, left + boxWidth, top + boxHeight};
}
