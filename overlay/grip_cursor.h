// While a selection is adjusted: what a press on the band would take, and the pointer for it.
#pragma once

#include "state.h"

// What a press at p (client coordinates) takes: with SIZE a handle moves the frame whole.
int32_t GripFor(Point32 p);
// The pointer for what a press at p (client coordinates) would take.
void ShowGripCursor(Point32 p);
