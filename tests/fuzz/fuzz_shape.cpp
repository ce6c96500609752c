// Feeds the ASPECT and SIZE arithmetic arbitrary areas, points, shapes and grips, and checks
// what every result must be: on the area, towards the pointer, of the shape or the size.
#include <stdlib.h>
#include <string.h>

#include "overlay/shape.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  int32_t Next(int32_t low, int32_t high) {  // a number in low..high from the next two bytes
    uint16_t v = 0;
    if (size >= 2) {
      memcpy(&v, data, 2);
      data += 2;
      size -= 2;
    }
    return low + static_cast<int32_t>(v % uint32_t(high - low + 1));
  }
};

bool On(const PixelRect& limits, Point32 p) {
  return p.x >= limits.left && p.x <= limits.right && p.y >= limits.top && p.y <= limits.bottom;
}

// One side whole and the other rounded from it, or a side of one pixel.
bool OfShape(int64_t w, int64_t h, CaptureSize a) {
  const int64_t off = llabs(w * a.height - h * a.width);
  return 2 * off <= (a.width > a.height ? a.width : a.height) || w == 1 || h == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in = {data, size};
  const int32_t left = in.Next(-16384, 16384), top = in.Next(-16384, 16384);
  const PixelRect limits = {left, top, left + in.Next(0, 8191), top + in.Next(0, 8191)};
  const Point32 start = {in.Next(limits.left, limits.right), in.Next(limits.top, limits.bottom)};
  const Point32 p = {in.Next(limits.left, limits.right), in.Next(limits.top, limits.bottom)};
  const CaptureSize aspect = {in.Next(1, 1000), in.Next(1, 1000)};
  const CaptureSize frameSize = {in.Next(1, 32767), in.Next(1, 32767)};
  const int32_t grip = in.Next(-1, 8);

  const Point32 c = AspectCorner(start, p, aspect, limits);
  if (!On(limits, c)) abort();
  if ((p.x >= start.x ? c.x < start.x : c.x > start.x) || (p.y >= start.y ? c.y < start.y : c.y > start.y)) abort();
  if (!OfShape(llabs(c.x - start.x) + 1, llabs(c.y - start.y) + 1, aspect)) abort();

  const PixelRect from = {start.x < p.x ? start.x : p.x, start.y < p.y ? start.y : p.y,
                          start.x < p.x ? p.x : start.x, start.y < p.y ? p.y : start.y};
  const Point32 to = {in.Next(limits.left - 100, limits.right + 100), in.Next(limits.top - 100, limits.bottom + 100)};
  const PixelRect r = AspectAdjusted(from, grip, to, aspect, limits);
  if (r.left > r.right || r.top > r.bottom || !On(limits, Point32{r.left, r.top}) || !On(limits, Point32{r.right, r.bottom}))
    abort();
  if (grip >= 0 && grip < 8 && !OfShape(int64_t(r.right) - r.left + 1, int64_t(r.bottom) - r.top + 1, aspect)) abort();
  if ((grip < 0 || grip >= 8) && memcmp(&r, &from, sizeof r) != 0) abort();

  const PixelRect f = SizedFrame(p, frameSize, limits);
  if (!On(limits, Point32{f.left, f.top}) || !On(limits, Point32{f.right, f.bottom})) abort();
  const int32_t columns = limits.right - limits.left + 1, rows = limits.bottom - limits.top + 1;
  if (f.right - f.left + 1 != (frameSize.width < columns ? frameSize.width : columns)) abort();
  if (f.bottom - f.top + 1 != (frameSize.height < rows ? frameSize.height : rows)) abort();
  return 0;
}
