// SET ADJUST on the overlay: the released selection with its handles, changed and confirmed.
#pragma once

#include "state.h"

// The Selection becomes r while it is adjusted, and the band with it; an empty r changes nothing.
void AdjustSelection(HDC dc, const PixelRect& r);
// The Selection the held grip, dragged to `to` (the Selection's units), makes: with ASPECT a
// handle keeps the shape, with SIZE every grip moves it whole.
PixelRect HandleDragged(Point32 to);
// An arrow's nudge of the Selection, by dx, dy or (edgesOnly) its right or bottom edge.
PixelRect NudgedSelection(int32_t dx, int32_t dy, bool edgesOnly);
// The band drawn again as it stands, with handles while adjusting and without them after.
void RedrawBand(HWND window);
// The adjusted selection is done: the band without handles, the done event.
void ConfirmAdjusted(HWND window);
// While adjusting, a press takes a handle or the inside (true); outside it ends adjusting.
bool TakeGrip(HWND window, Point32 p);
