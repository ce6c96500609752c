// The magnifier: a square loupe beside the pointer showing the Snapshot's pixels enlarged.
#pragma once

#include "state.h"

enum { kLoupeSourcePixels = 15 };  // a square of source pixels around the pointer's

// The loupe's sizes in physical pixels; they grow with the DPI so it looks the same size.
struct LoupeMetrics {
  int32_t zoom;     // each source pixel's block: 8 at 100 %
  int32_t square;   // the magnified square's side
  int32_t caption;  // the strips under it, the pointer's x,y and its colour: 16 at 100 % each
  int32_t gap;      // between the pointer and the loupe: 16 at 100 %
};

// At a DPI (96 is 100 %).
LoupeMetrics LoupeMetricsAt(int32_t dpi);
// The loupe's box for a pointer at p on `area` (the pointer's monitor; right and bottom
// exclusive): the square and its two strips, below and right of the pointer, moved to its other side where it would leave
// the area, so it always lies wholly on it.
Rect32 PlaceLoupe(Point32 p, const Rect32& area, const LoupeMetrics& metrics);

// The colour strip's text for a colour value (0x00BBGGRR): "#RRGGBB".
void FormatLoupeColor(uint32_t color, char (&text)[8]);
// What the text is written in on a strip of that colour: black on a light one, white on a dark one.
uint32_t LoupeColorInk(uint32_t color);

#ifdef _WIN32
// Draws the loupe for the pointer at p (client coordinates) and remembers its box.
void DrawLoupe(HDC dc, Point32 p);
// Gives back the Snapshot's pixels under the last loupe, and the band where it lay.
void WipeLoupe(HDC dc);
#endif
