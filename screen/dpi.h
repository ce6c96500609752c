// The thread's DPI awareness. The library's screen work runs per-monitor aware, so it reads
// and draws the display's own pixels at every scale; the host's code runs in the host's own
// context. The calls are looked up at run time; where the platform has none, every context
// is null and nothing changes.
#pragma once

#include "state.h"

// Looks the platform's calls up; at load.
void LoadDpiCalls();
void ReleaseDpiCalls(bool processEnding);
// Per-monitor aware (v2, else v1) from here on; gives the context it replaced.
DpiContext EnterScreenDpi();
// Puts a context back (null: nothing to put back).
void RestoreDpi(DpiContext context);
// Whether the platform has a per-thread awareness at all.
bool HasThreadDpi();
// The DPI of the monitor at the point (physical virtual-screen coordinates): 96 is 100 %.
// 96 where the platform has no per-thread awareness.
int32_t MonitorDpiAt(Point32 p);
// The same for the monitor at a rectangle's centre.
inline int32_t MonitorDpiIn(const Rect32& r) {
  return MonitorDpiAt(Point32{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2});
}

// An export's call: per-monitor aware inside, the caller's context given back on return and
// remembered meanwhile (as callerDpi) for what the script sees in its own units.
struct ScreenCall {
  DpiContext caller;
  DpiContext outer;  // callerDpi of a call this one runs inside (an event's handler)
};
ScreenCall EnterScreenCall();
void LeaveScreenCall(const ScreenCall& call);
// The context the caller's code runs in, for a query or a call to the host; gives the one
// it replaced.
DpiContext EnterDpi(DpiContext context);
#ifdef _WIN32
// The window's own context, in which it paints and its rectangle is in its own units; gives
// the one it replaced (null: nothing changed).
DpiContext EnterWindowDpi(HWND window);
// A window's rectangle in the display's own pixels, whatever its DPI awareness and the
// platform's reading of GetWindowRect across awareness contexts; empty where the platform
// cannot convert it.
Rect32 PhysicalWindowRect(HWND window);
#endif
