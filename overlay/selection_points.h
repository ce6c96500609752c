// Where the overlay's points and bands lie in the Selection's terms: what its handlers share.
#pragma once

#include "state.h"

// Client coordinates (physical) to the Selection's: the virtual screen's, in the script's units.
Point32 ToSelection(Point32 p);
// Where the band of a Selection lies on the overlay (client coordinates, right and bottom exclusive).
Rect32 BandOnOverlay(const PixelRect& r);
// A point in client coordinates kept on what the overlay covers.
Point32 OnOverlay(Point32 p);
// The pointer in client coordinates, kept on what the overlay covers.
Point32 PointerPosition(HWND window);
// What the overlay covers, in the Selection's units, inclusive.
PixelRect CoveredLimits();
// The Selection of a rectangle (the Selection's units): START its top-left, END its bottom-right.
SelectionRecord SelectionOf(const PixelRect& r);
