#include "screen/scale.h"

#include <stdint.h>

#include "screen/dpi.h"
#include "screen/monitors.h"

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int32_t Clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

int64_t Distance(const Rect32& r, Point32 p) {
  const int64_t dx = p.x < r.left ? int64_t{r.left} - p.x : p.x >= r.right ? int64_t{p.x} - r.right + 1 : 0;
  const int64_t dy = p.y < r.top ? int64_t{r.top} - p.y : p.y >= r.bottom ? int64_t{p.y} - r.bottom + 1 : 0;
  return dx + dy;
}

// A monitor that reads as empty in either unit has no length to divide by.
bool Mappable(const ScaledMonitor& m) { return !IsEmptyRect(m.physical) && !IsEmptyRect(m.logical); }

// The monitor holding the point in one of its two rectangles, or the nearest; null with
// none that can be mapped, where there is one unit.
const ScaledMonitor* MonitorFor(const ScaleMap& map, Point32 p, bool physical) {
  const ScaledMonitor* best = nullptr;
  int64_t bestDistance = INT64_MAX;
  for (int i = 0; i < map.count; ++i) {
    if (!Mappable(map.monitors[i])) continue;
    const int64_t d = Distance(physical ? map.monitors[i].physical : map.monitors[i].logical, p);
    if (d < bestDistance) {
      best = &map.monitors[i];
      bestDistance = d;
    }
  }
  return best;
}

// Along one axis: logical origin and length, physical origin and length.
struct Axis {
  int64_t l0, lw, p0, pw;
};

Axis XAxis(const ScaledMonitor& m) {
  return Axis{m.logical.left, m.logical.right - m.logical.left, m.physical.left, m.physical.right - m.physical.left};
}
Axis YAxis(const ScaledMonitor& m) {
  return Axis{m.logical.top, m.logical.bottom - m.logical.top, m.physical.top, m.physical.bottom - m.physical.top};
}

int32_t ToLogical(const Axis& a, int32_t p) { return Clamp32(FloorDiv((p - a.p0) * a.lw, a.pw) + a.l0); }
int32_t FirstPhysical(const Axis& a, int32_t l) { return Clamp32(FloorDiv((l - a.l0) * a.pw, a.lw) + a.p0); }
int32_t LastPhysical(const Axis& a, int32_t l) { return Clamp32(CeilDiv((int64_t{l} + 1 - a.l0) * a.pw, a.lw) - 1 + a.p0); }
int32_t PointerPhysical(const Axis& a, int32_t l) { return Clamp32(CeilDiv((l - a.l0) * a.pw, a.lw) + a.p0); }

}  // namespace

void ReadScaleMap(ScaleMap* map, DpiContext caller) {
  map->count = 0;
  if (g_state.settings.coordinates == kCoordinatesLogical) ReadMonitorUnits(map, caller);
}

void ReadMonitorUnits(ScaleMap* map, DpiContext caller) {
  map->count = 0;
  if (!caller || !HasThreadDpi()) return;
  ListedMonitor listed[kMaxMonitors];
  map->count = ListPlatformMonitors(listed);
  const DpiContext screen = EnterDpi(caller);
  for (int i = 0; i < map->count; ++i) {
    ScaledMonitor& m = map->monitors[i];
    m.physical = listed[i].rect;
    if (!MonitorRect(listed[i].handle, &m.logical)) m.logical = m.physical;
    // A monitor that reads as empty in either unit cannot be mapped.
    if (IsEmptyRect(m.logical) || IsEmptyRect(m.physical)) m.logical = m.physical;
  }
  RestoreDpi(screen);
}

Point32 ToScriptPoint(const ScaleMap& map, Point32 physical) {
  const ScaledMonitor* m = MonitorFor(map, physical, true);
  if (!m) return physical;
  return Point32{ToLogical(XAxis(*m), physical.x), ToLogical(YAxis(*m), physical.y)};
}

PixelRect ScriptPixels(const ScaleMap& map, const Rect32& physical) {
  const Point32 first = ToScriptPoint(map, Point32{physical.left, physical.top});
  const Point32 last = ToScriptPoint(map, Point32{physical.right - 1, physical.bottom - 1});
  return PixelRect{first.x, first.y, last.x, last.y};
}

PixelRect PhysicalCover(const ScaleMap& map, const PixelRect& script) {
  const ScaledMonitor* first = MonitorFor(map, Point32{script.left, script.top}, false);
  const ScaledMonitor* last = MonitorFor(map, Point32{script.right, script.bottom}, false);
  if (!first || !last) return script;
  return PixelRect{FirstPhysical(XAxis(*first), script.left), FirstPhysical(YAxis(*first), script.top),
                LastPhysical(XAxis(*last), script.right), LastPhysical(YAxis(*last), script.bottom)};
}

Point32 PhysicalPoint(const ScaleMap& map, Point32 script) {
  const ScaledMonitor* m = MonitorFor(map, script, false);
  if (!m) return script;
  return Point32{PointerPhysical(XAxis(*m), script.x), PointerPhysical(YAxis(*m), script.y)};
}
