// A grabbed picture as the writers read it, and room for an image library's own message.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "screen/grab.h"

enum { kWriterMessageSize = 256 };

// The pixels of a DIB section: bottom-up rows, blue-green-red(-unused) pixels.
struct Picture {
  int32_t width, height;  // height > 0
  uint16_t bitsPerPixel;  // 24 or 32
  const uint8_t* pixels;
};

// Row y counted from the top of the picture.
inline const uint8_t* TopDownRow(const Picture& p, int32_t y) {
  return p.pixels + static_cast<size_t>(p.height - 1 - y) * static_cast<size_t>(RowStride(p.width, p.bitsPerPixel));
}
