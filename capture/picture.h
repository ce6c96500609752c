// A grabbed picture as the writers read it, and room for an image library's own message.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "screen/grab.h"

enum { kWriterMessageSize = 256 };

// The pixels of a DIB section: bottom-up rows, blue-green-red(-unused) pixels; or a picture
// too tall for one block (a scrolled capture): top-down rows in strips of stripRows each.
struct Picture {
  int32_t width, height;  // height > 0
  uint16_t bitsPerPixel;  // 24 or 32; strips are 32
  const uint8_t* pixels;  // null with strips
  const uint8_t* const* strips;
  int32_t stripRows;
};

// Row y counted from the top of the picture.
inline const uint8_t* TopDownRow(const Picture& p, int32_t y) {
  const size_t stride = static_cast<size_t>(RowStride(p.width, p.bitsPerPixel));
  if (p.strips) return p.strips[y / p.stripRows] + static_cast<size_t>(y % p.stripRows) * stride;
  return p.pixels + static_cast<size_t>(p.height - 1 - y) * stride;
}
