// SET ADJUST on the overlay: the released selection with its handles, changed and confirmed.
#pragma once

#include "state.h"

// The Selection becomes r while it is adjusted, and the band with it; an empty r changes nothing.
void AdjustSelection(HDC dc, const PixelRect& r);
// The band drawn again as it stands, with handles while adjusting and without them after.
void RedrawBand(HWND window);
// The pointer for what a press at p (client coordinates) would take.
void ShowGripCursor(Point32 p);
// The adjusted selection is done: the band without handles, the done event.
void ConfirmAdjusted(HWND window);
// While adjusting, a press takes a handle or the inside (true); outside it ends adjusting.
bool TakeGrip(HWND window, Point32 p);
