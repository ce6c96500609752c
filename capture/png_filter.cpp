#include "capture/png_filter.h"

#include <stdlib.h>
#include <string.h>

#include <png.h>

namespace {

const size_t kPixelBytes = 3;

enum FilterType { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

const struct {
  int32_t bit;
  FilterType type;
} kFilters[] = {{PNG_FILTER_NONE, kNone}, {PNG_FILTER_SUB, kSub}, {PNG_FILTER_UP, kUp},
                {PNG_FILTER_AVG, kAverage}, {PNG_FILTER_PAETH, kPaeth}};

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filtered bytes after the type byte; their sum as libpng weighs them.
size_t Apply(FilterType type, const uint8_t* row, const uint8_t* above, size_t bytes, uint8_t* out) {
  out[0] = static_cast<uint8_t>(type);
  uint8_t* to = out + 1;
  switch (type) {
    case kNone:
      memcpy(to, row, bytes);
      break;
    case kSub:
      for (size_t i = 0; i < bytes; ++i) to[i] = static_cast<uint8_t>(row[i] - (i >= kPixelBytes ? row[i - kPixelBytes] : 0));
      break;
    case kUp:
      for (size_t i = 0; i < bytes; ++i) to[i] = static_cast<uint8_t>(row[i] - above[i]);
      break;
    case kAverage:
      for (size_t i = 0; i < bytes; ++i)
        to[i] = static_cast<uint8_t>(row[i] - (((i >= kPixelBytes ? row[i - kPixelBytes] : 0) + above[i]) >> 1));
      break;
    case kPaeth:
      for (size_t i = 0; i < bytes; ++i) {
        const bool first = i < kPixelBytes;
        to[i] = static_cast<uint8_t>(row[i] - Paeth(first ? 0 : row[i - kPixelBytes], above[i],
                                                    first ? 0 : above[i - kPixelBytes]));
      }
      break;
  }
  size_t sum = 0;
  for (size_t i = 0; i < bytes; ++i) sum += to[i] < 128 ? to[i] : 256 - to[i];
  return sum;
}

}  // namespace

void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, int32_t filters, uint8_t* out, uint8_t* trial) {
  bool chosen = false;
  size_t least = 0;
  for (const auto& filter : kFilters) {
    if (!(filters & filter.bit)) continue;
    const size_t sum = Apply(filter.type, row, above, bytes, chosen ? trial : out);
    if (!chosen) {
      least = sum;
      chosen = true;
    } else if (sum < least) {
      least = sum;
      memcpy(out, trial, bytes + 1);
    }
  }
  if (!chosen) Apply(kNone, row, above, bytes, out);
}
