// The script's units and the display's own pixels. In LOGICAL mode a script sees the host's
// units (what its GetSystemMetrics and GetCursorPos give); the library works in physical
// pixels and maps at the edge, per monitor, from each monitor's rectangle in both units.
#pragma once

#include "state.h"

// The monitors now: physical ones from this (per-monitor aware) thread, logical ones as the
// caller's context sees them. Empty (one unit) in PHYSICAL mode and where the platform has
// no per-thread awareness; the map keeps the mode it was read in.
void ReadScaleMap(ScaleMap* map, DpiContext caller);
// The same whatever SET COORDINATES says, for a map kept while the mode may change.
void ReadMonitorUnits(ScaleMap* map, DpiContext caller);
// A physical point in the script's units.
Point32 ToScriptPoint(const ScaleMap& map, Point32 physical);
// A physical area's first and last pixels in the script's units: inclusive.
PixelRect ScriptPixels(const ScaleMap& map, const Rect32& physical);
// The physical pixels a script rectangle covers; both inclusive.
PixelRect PhysicalCover(const ScaleMap& map, const PixelRect& script);
// The first physical pixel of a script point: a pointer put there reads back as that point.
Point32 PhysicalPoint(const ScaleMap& map, Point32 script);
