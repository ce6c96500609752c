// The windows beneath an overlay just taken down, painted again before the screen is read.
#pragma once

#include "state.h"

// The calling thread's own windows at once; other threads' windows over the area are given a
// bounded time to paint (kUncoveredPaintMs in all), none waited on once it stops answering.
void PaintUncovered(const Rect32& area);
// The calling thread's own windows' paints, dispatched now, and what they drew put on the screen.
void PaintOwnWindows();

enum { kUncoveredPaintMs = 50 };
