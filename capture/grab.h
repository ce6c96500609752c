// Copying the display into a new bottom-up DIB section.
#pragma once

#include "state.h"

// The whole display (null), or the inclusive rectangle; null on failure. The caller owns it.
// Its pixels are 32 bits (blue, green, red, unused), or 24 where memory for 32 runs short.
BitmapHandle GrabScreen(const Rect32* rect);
