// The magnifier: a square loupe beside the pointer showing the Snapshot's pixels enlarged.
#pragma once

#include "state.h"

enum {
  kLoupeSourcePixels = 15,  // a square of source pixels around the pointer's
  kLoupeZoom = 8,
  kLoupeSquare = kLoupeSourcePixels * kLoupeZoom,
  kLoupeCaptionHeight = 16,  // the pointer's x,y under the square
  kLoupeGap = 16,            // between the pointer and the loupe
};

// The loupe's box for a pointer at p on `area` (the pointer's monitor; right and bottom
// exclusive): below and right of the pointer, moved to its other side where it would leave
// the area, so it always lies wholly on it.
Rect32 PlaceLoupe(Point32 p, const Rect32& area);

#ifdef _WIN32
// Draws the loupe for the pointer at p (client coordinates) and remembers its box.
void DrawLoupe(HDC dc, Point32 p);
// Gives back the Snapshot's pixels under the last loupe, and the band where it lay.
void WipeLoupe(HDC dc);
#endif
