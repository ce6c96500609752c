// The monitors and the virtual screen they make up. Rectangles here are in virtual-screen
// coordinates (the primary's top-left is 0,0), right and bottom exclusive.
#pragma once

#include "state.h"

// Monitor 1 is the primary, the others follow in the platform's order; returns how many.
int ListMonitors(Rect32 (&monitors)[kMaxMonitors]);
Rect32 VirtualScreen();
Rect32 PrimaryDisplay();
// The monitor the point is on, or the nearest one.
Rect32 MonitorAt(Point32 p);
