// One pixel's colour, as the user sees it: never the overlay's band, label or loupe.
#pragma once

#include "state.h"

// The pixel at a physical virtual-screen point, 0x00BBGGRR: during selection mode from the
// overlay's frozen picture where it covers the point; else, under SET FROZEN ON, from the
// frozen picture (black where it does not reach); else from the screen. False for a point
// on no monitor (of the display as INIT found it, for the picture UNINIT kept), and where the
// screen cannot be read.
bool ReadPixel(Point32 p, uint32_t* color);
