#include <gtest/gtest.h>

#include "rect_expect.h"
#include "screen/scale.h"

namespace {

// 1920x1080 at 150 %: 1280x720 in the host's units.
const ScaledMonitor kGood = {{0, 0, 1920, 1080}, {0, 0, 1280, 720}};

// A monitor that reads as empty, listed first, and points beside it in each unit, so the
// nearest-monitor search would take it.
struct EmptyCase {
  const char* what;
  ScaledMonitor empty;
  Point32 physical, script;
};

const EmptyCase kEmptyCases[] = {
    {"no width", {{2000, 0, 2000, 1080}, {2000, 0, 2000, 1080}}, {2000, 10}, {1999, 5}},
    {"no height", {{0, 1200, 1920, 1200}, {0, 1200, 1920, 1200}}, {10, 1200}, {5, 1199}},
    {"neither", {{2000, 1200, 2000, 1200}, {2000, 1200, 2000, 1200}}, {2000, 1200}, {1999, 1199}},
    {"inside out", {{2100, 0, 2000, 1080}, {2100, 0, 2000, 1080}}, {2050, 10}, {2050, 5}},
    {"no width in the host's units", {{1920, 0, 3840, 1080}, {1280, 0, 1280, 720}}, {2000, 10}, {1280, 5}},
};

ScaleMap MapOf(const ScaledMonitor* monitors, int count) {
  ScaleMap map = {};
  for (int i = 0; i < count; ++i) map.monitors[i] = monitors[i];
  map.count = count;
  return map;
}

void ExpectPoint(Point32 got, Point32 want, const char* what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
}

TEST(Scale, AMonitorThatReadsAsEmptyIsLeftOutOfTheMapping) {
  const ScaleMap good = MapOf(&kGood, 1);
  for (const EmptyCase& c : kEmptyCases) {
    const ScaledMonitor both[] = {c.empty, kGood};
    const ScaleMap map = MapOf(both, 2);
    const PixelRect rect = {c.script.x, c.script.y, c.script.x, c.script.y};
    ExpectPoint(ToScriptPoint(map, c.physical), ToScriptPoint(good, c.physical), c.what);
    ExpectPoint(PhysicalPoint(map, c.script), PhysicalPoint(good, c.script), c.what);
    ExpectRect(PhysicalCover(map, rect), PhysicalCover(good, rect), c.what);
  }
}

TEST(Scale, WithNoMonitorToMapThroughThereIsOneUnit) {
  for (const EmptyCase& c : kEmptyCases) {
    const ScaleMap map = MapOf(&c.empty, 1);
    const PixelRect rect = {c.script.x, c.script.y, c.script.x + 10, c.script.y + 10};
    ExpectPoint(ToScriptPoint(map, c.physical), c.physical, c.what);
    ExpectPoint(PhysicalPoint(map, c.script), c.script, c.what);
    ExpectRect(PhysicalCover(map, rect), rect, c.what);
  }
}

}  // namespace
