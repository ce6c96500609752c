#include "overlay/handles.h"

namespace {

enum { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

const int32_t kEdges[kHandleCount] = {kLeft | kTop, kTop, kRight | kTop, kRight, kRight | kBottom, kBottom,
                                      kLeft | kBottom, kLeft};
const int32_t kSlop = 2;

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// One axis of a handle drag: the edge that moves goes to the pointer, the pair put in order.
void MoveEdges(int32_t low, int32_t high, bool lowMoves, bool highMoves, int32_t to, int32_t* outLow,
               int32_t* outHigh) {
  if (lowMoves) low = to;
  if (highMoves) high = to;
  *outLow = low < high ? low : high;
  *outHigh = low < high ? high : low;
}

// How far a span low..high may shift and stay within min..max.
int32_t Shift(int32_t delta, int32_t low, int32_t high, int32_t min, int32_t max) {
  if (low + delta < min) delta = min - low;
  if (high + delta > max) delta = max - high;
  return delta;
}

}  // namespace

void HandleBoxes(const Rect32& band, int32_t size, Rect32 (&boxes)[kHandleCount]) {
  const int32_t xs[3] = {band.left, (band.left + band.right - 1) / 2, band.right - 1};
  const int32_t ys[3] = {band.top, (band.top + band.bottom - 1) / 2, band.bottom - 1};
  const int32_t column[kHandleCount] = {0, 1, 2, 2, 2, 1, 0, 0};
  const int32_t row[kHandleCount] = {0, 0, 0, 1, 2, 2, 2, 1};
  for (int i = 0; i < kHandleCount; ++i) {
    const int32_t left = xs[column[i]] - size / 2, top = ys[row[i]] - size / 2;
    boxes[i] = Rect32{left, top, left + size, top + size};
  }
}

int32_t GripAt(const Rect32& band, int32_t size, Point32 p) {
  Rect32 boxes[kHandleCount];
  HandleBoxes(band, size, boxes);
  for (int i = 0; i < kHandleCount; ++i) {
    const Rect32& b = boxes[i];
    if (p.x >= b.left - kSlop && p.x < b.right + kSlop && p.y >= b.top - kSlop && p.y < b.bottom + kSlop) return i;
  }
  if (p.x >= band.left && p.x < band.right && p.y >= band.top && p.y < band.bottom) return kGripMove;
  return kGripNone;
}

PixelRect AdjustedRect(const PixelRect& start, int32_t grip, Point32 from, Point32 to, const PixelRect& limits) {
  PixelRect r = start;
  if (grip == kGripMove) {
    const int32_t dx = Shift(to.x - from.x, start.left, start.right, limits.left, limits.right);
    const int32_t dy = Shift(to.y - from.y, start.top, start.bottom, limits.top, limits.bottom);
    return PixelRect{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
  }
  if (grip < 0 || grip >= kHandleCount) return r;
  const int32_t edges = kEdges[grip];
  const Point32 p = {Clamp(to.x, limits.left, limits.right), Clamp(to.y, limits.top, limits.bottom)};
  MoveEdges(start.left, start.right, edges & kLeft, edges & kRight, p.x, &r.left, &r.right);
  MoveEdges(start.top, start.bottom, edges & kTop, edges & kBottom, p.y, &r.top, &r.bottom);
  return r;
}

PixelRect NudgedRect(const PixelRect& r, int32_t dx, int32_t dy, bool edgesOnly, const PixelRect& limits) {
  if (edgesOnly)
    return PixelRect{r.left, r.top, Clamp(r.right + dx, r.left + 1, limits.right),
                  Clamp(r.bottom + dy, r.top + 1, limits.bottom)};
  const int32_t x = Shift(dx, r.left, r.right, limits.left, limits.right);
  const int32_t y = Shift(dy, r.top, r.bottom, limits.top, limits.bottom);
  return PixelRect{r.left + x, r.top + y, r.right + x, r.bottom + y};
}
