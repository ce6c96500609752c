// Copying the display into a new 24-bit bottom-up DIB section.
#pragma once

#include "state.h"

// The whole display (null), or the inclusive rectangle; null on failure. The caller owns it.
BitmapHandle GrabScreen(const Rect32* rect);
