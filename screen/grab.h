// Copying the display into a new bottom-up DIB section.
#pragma once

#include "state.h"

// Bytes a DIB row takes: rounded up to a multiple of 4.
inline int64_t RowStride(int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Why a grab gave no bitmap: its size, and whether the bitmap was made but the screen could
// not be read into it.
struct GrabFailure {
  int64_t width, height;
  bool unreadable;
};

// The whole display (null), or the inclusive rectangle; null, with *failure filled in, when
// the bitmap cannot be made or the screen cannot be read. The caller owns it. Its pixels are
// 32 bits (blue, green, red, unused), or 24 where memory for 32 runs short.
BitmapHandle GrabScreen(const PixelRect* rect, GrabFailure* failure);
// The inclusive rectangle of the display again, into a bitmap of its size made by
// MakeCaptureBitmap; false when the display cannot be read.
bool GrabInto(BitmapHandle bitmap, const PixelRect& area);
#ifdef _WIN32
// A bitmap as GrabScreen makes them: 32 bits, or 24 where memory for 32 runs short; null
// for a size below 1 or beyond what a DIB can hold.
BitmapHandle MakeCaptureBitmap(HDC dc, int64_t width, int64_t height);
// The inclusive rectangle cut from a picture held in a DC that shows `covered` (physical),
// black where the picture does not reach; null, with *failure filled in, as GrabScreen.
BitmapHandle CopyFromPicture(HDC picture, const Rect32& covered, const PixelRect& rect, GrabFailure* failure);
#endif
