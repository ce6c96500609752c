#include "screen/monitors.h"

namespace {

struct MonitorList {
  ListedMonitor* monitors;
  int count;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  MonitorList* list = reinterpret_cast<MonitorList*>(param);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (list->count >= kMaxMonitors || !GetMonitorInfoA(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  list->monitors[list->count++] =
      ListedMonitor{monitor, Rect32{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0};
  return TRUE;
}

}  // namespace

int ListPlatformMonitors(ListedMonitor (&monitors)[kMaxMonitors]) {
  MonitorList list = {monitors, 0};
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
  return list.count;
}

bool MonitorRect(MonitorHandle monitor, Rect32* rect) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return false;
  const RECT& r = info.rcMonitor;
  *rect = Rect32{r.left, r.top, r.right, r.bottom};
  return true;
}

int ListMonitors(Rect32 (&monitors)[kMaxMonitors]) {
  ListedMonitor listed[kMaxMonitors];
  const int count = ListPlatformMonitors(listed);
  // The primary goes first; the rest keep the platform's order.
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (listed[i].primary) monitors[n++] = listed[i].rect;
  for (int i = 0; i < count; ++i)
    if (!listed[i].primary) monitors[n++] = listed[i].rect;
  return n;
}

Rect32 VirtualScreen() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return Rect32{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Rect32 PrimaryDisplay() { return Rect32{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Rect32 MonitorAt(Point32 p) {
  Rect32 rect;
  return MonitorRect(MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST), &rect) ? rect : PrimaryDisplay();
}
