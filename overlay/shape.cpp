#include "overlay/shape.h"

#include "overlay/band.h"

namespace {

// a * b / c rounded, halves up; all positive.
int32_t RoundedRatio(int32_t a, int32_t b, int32_t c) {
  const int64_t q = (2 * int64_t(a) * b + c) / (2 * int64_t(c));
  return q < 1 ? 1 : q > INT32_MAX ? INT32_MAX : static_cast<int32_t>(q);
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// How many pixels from `from` to the limit in the direction `forward`, `from` included.
int32_t Room(int32_t from, bool forward, int32_t low, int32_t high) {
  return forward ? high - from + 1 : from - low + 1;
}

// The other side of a capture whose side `known` lies along `knownPart` of the shape.
int32_t OtherSide(int32_t known, int32_t knownPart, int32_t otherPart) {
  return RoundedRatio(known, otherPart, knownPart);
}

int32_t Reach(int32_t from, bool forward, int32_t size) { return forward ? from + size - 1 : from - size + 1; }

// Rounds towards minus infinity, for centres left of the primary.
int32_t Half(int32_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

PixelRect Spanning(Point32 a, Point32 b) {
  OrderCorners(&a, &b);
  return PixelRect{a.x, a.y, b.x, b.y};
}

PixelRect Transposed(const PixelRect& r) { return PixelRect{r.top, r.left, r.bottom, r.right}; }
Point32 Transposed(Point32 p) { return Point32{p.y, p.x}; }

// A left or right edge (the fixed edge the other one) dragged to column `to`: the width from
// the fixed edge, the height grown about the centre of start's rows.
PixelRect EdgeAdjusted(const PixelRect& start, bool rightEdge, int32_t to, CaptureSize aspect,
                       const PixelRect& limits) {
  const int32_t fixed = rightEdge ? start.left : start.right;
  to = Clamp(to, limits.left, limits.right);
  const bool forward = to >= fixed;
  int32_t width = forward ? to - fixed + 1 : fixed - to + 1;
  int32_t height = OtherSide(width, aspect.width, aspect.height);
  const int32_t rows = limits.bottom - limits.top + 1;
  if (height > rows) {
    height = rows;
    width = OtherSide(height, aspect.height, aspect.width);
  }
  const int32_t reached = Reach(fixed, forward, width);
  const int32_t top = Clamp(Half(start.top + start.bottom - (height - 1)), limits.top, limits.bottom - height + 1);
  return PixelRect{forward ? fixed : reached, top, forward ? reached : fixed, top + height - 1};
}

}  // namespace

Point32 AspectCorner(Point32 start, Point32 p, CaptureSize aspect, const PixelRect& limits) {
  const bool right = p.x >= start.x, down = p.y >= start.y;
  int32_t width = right ? p.x - start.x + 1 : start.x - p.x + 1;
  int32_t height = down ? p.y - start.y + 1 : start.y - p.y + 1;
  if (int64_t(width) * aspect.height >= int64_t(height) * aspect.width)
    height = OtherSide(width, aspect.width, aspect.height);
  else
    width = OtherSide(height, aspect.height, aspect.width);
  const int32_t columns = Room(start.x, right, limits.left, limits.right);
  const int32_t rows = Room(start.y, down, limits.top, limits.bottom);
  if (width > columns) {
    width = columns;
    height = OtherSide(width, aspect.width, aspect.height);
  }
  if (height > rows) {
    height = rows;
    width = OtherSide(height, aspect.height, aspect.width);
  }
  return Point32{Reach(start.x, right, width), Reach(start.y, down, height)};
}

bool HasShape(const PixelRect& r, CaptureSize aspect) {
  const int32_t width = r.right - r.left + 1, height = r.bottom - r.top + 1;
  return height == OtherSide(width, aspect.width, aspect.height) || width == OtherSide(height, aspect.height, aspect.width);
}

PixelRect AspectAdjusted(const PixelRect& start, int32_t grip, Point32 to, CaptureSize aspect,
                         const PixelRect& limits) {
  // The corners, clockwise from the top-left, and the corner each one's opposite.
  const Point32 corners[4] = {{start.left, start.top}, {start.right, start.top}, {start.right, start.bottom},
                              {start.left, start.bottom}};
  switch (grip) {
    case 0:
    case 2:
    case 4:
    case 6: {
      const Point32 fixed = corners[(grip / 2 + 2) % 4];
      return Spanning(fixed, AspectCorner(fixed, to, aspect, limits));
    }
    case 3:
    case 7: return EdgeAdjusted(start, grip == 3, to.x, aspect, limits);
    case 1:
    case 5:
      return Transposed(EdgeAdjusted(Transposed(start), grip == 5, Transposed(to).x,
                                     CaptureSize{aspect.height, aspect.width}, Transposed(limits)));
    default: return start;
  }
}

PixelRect SizedFrame(Point32 p, CaptureSize size, const PixelRect& limits) {
  const int32_t columns = limits.right - limits.left + 1, rows = limits.bottom - limits.top + 1;
  const int32_t width = size.width < columns ? size.width : columns;
  const int32_t height = size.height < rows ? size.height : rows;
  const int32_t left = Clamp(p.x - size.width / 2, limits.left, limits.right - width + 1);
  const int32_t top = Clamp(p.y - size.height / 2, limits.top, limits.bottom - height + 1);
  return PixelRect{left, top, left + width - 1, top + height - 1};
}
