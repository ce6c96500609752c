#include "screen/monitors.h"

namespace {

struct MonitorList {
  Rect32* monitors;
  int count;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  MonitorList* list = reinterpret_cast<MonitorList*>(param);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (list->count >= kMaxMonitors || !GetMonitorInfoA(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  const Rect32 rect = {r.left, r.top, r.right, r.bottom};
  // The primary goes first; the rest keep the platform's order.
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    for (int i = list->count; i > 0; --i) list->monitors[i] = list->monitors[i - 1];
    list->monitors[0] = rect;
  } else {
    list->monitors[list->count] = rect;
  }
  ++list->count;
  return TRUE;
}

}  // namespace

int ListMonitors(Rect32 (&monitors)[kMaxMonitors]) {
  MonitorList list = {monitors, 0};
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
  return list.count;
}

Rect32 VirtualScreen() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return Rect32{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Rect32 PrimaryDisplay() { return Rect32{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Rect32 MonitorAt(Point32 p) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST), &info)) return PrimaryDisplay();
  const RECT& r = info.rcMonitor;
  return Rect32{r.left, r.top, r.right, r.bottom};
}
