// SET ADJUST: the eight handles around a released selection, and what dragging them, dragging
// inside it or the keys make of it. Geometry only.
#pragma once

#include "state.h"

enum {
  kHandleCount = 8,  // top-left, top, top-right, right, bottom-right, bottom, bottom-left, left
  kGripMove = 8,     // inside the band: the whole selection moves
  kGripNone = -1,    // outside: a new drag
  kGripOutside = -2, // a press outside that has not moved yet: a click, which takes nothing
};

// The handle boxes of a band drawn on `band` (right and bottom exclusive), each size x size,
// centred on its corners and the middles of its edges.
void HandleBoxes(const Rect32& band, int32_t size, Rect32 (&boxes)[kHandleCount]);
// What a press at p takes: a handle (with 2 pixels to spare), the inside, or nothing.
int32_t GripAt(const Rect32& band, int32_t size, Point32 p);
// The selection `start` after the pointer went from `from` to `to` holding `grip`: a handle
// moves its edges (past the opposite one the rectangle flips), the inside moves it whole, kept
// within `limits`. All in the Selection's units, rectangles inclusive.
PixelRect AdjustedRect(const PixelRect& start, int32_t grip, Point32 from, Point32 to, const PixelRect& limits);
// A key's nudge: the whole selection by dx, dy, or (edgesOnly) its right and bottom edges,
// which stay right of and below the left and top ones; kept within `limits`.
PixelRect NudgedRect(const PixelRect& r, int32_t dx, int32_t dy, bool edgesOnly, const PixelRect& limits);
