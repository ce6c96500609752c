// The monitors and the virtual screen they make up. Rectangles here are in virtual-screen
// coordinates (the primary's top-left is 0,0), right and bottom exclusive.
#pragma once

#include "state.h"

// A monitor as the platform lists it, its rectangle in the calling thread's units.
struct ListedMonitor {
  MonitorHandle handle;
  Rect32 rect;
  bool primary;
};

// In the platform's order; returns how many.
int ListPlatformMonitors(ListedMonitor (&monitors)[kMaxMonitors]);
// The monitor's rectangle in the calling thread's units; false where the platform has none.
bool MonitorRect(MonitorHandle monitor, Rect32* rect);
// Monitor 1 is the primary, the others follow in the platform's order; returns how many.
int ListMonitors(Rect32 (&monitors)[kMaxMonitors]);
Rect32 VirtualScreen();
Rect32 PrimaryDisplay();
// The monitor the point is on, or the nearest one.
Rect32 MonitorAt(Point32 p);
