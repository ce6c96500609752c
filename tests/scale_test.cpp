#include <gtest/gtest.h>

#include "rect_expect.h"
#include "screen/scale.h"

namespace {

// 1920x1080 at 150 %: 1280x720 in the host's units.
const ScaledMonitor kGood = {{0, 0, 1920, 1080}, {0, 0, 1280, 720}};

// 1920x1080 at 125 %: 1536x864.
const ScaledMonitor k125 = {{0, 0, 1920, 1080}, {0, 0, 1536, 864}};

// Worked out by hand: a pixel is the unit it starts in, a unit the pixels it touches, a
// pointer the first pixel that reads back as its unit.
struct PointCase {
  const char* what;
  const ScaledMonitor* monitor;
  Point32 from, want;
};

const PointCase kToScript[] = {
    {"150 %: pixel 1 is in unit 0", &kGood, {1, 1}, {0, 0}},
    {"150 %: pixel 2 starts unit 1", &kGood, {2, 2}, {1, 1}},
    {"150 %: the last pixel is the last unit", &kGood, {1919, 1079}, {1279, 719}},
    {"125 %: pixel 1 is in unit 0", &k125, {1, 1}, {0, 0}},
    {"125 %: the last pixel is the last unit", &k125, {1919, 1079}, {1535, 863}},
};

const PointCase kToPointer[] = {
    {"150 %: unit 1 at pixel 2", &kGood, {1, 1}, {2, 2}},
    {"150 %: the last unit at pixel 1919", &kGood, {1279, 719}, {1919, 1079}},
    {"125 %: the last unit at pixel 1919", &k125, {1535, 863}, {1919, 1079}},
};

struct RectCase {
  const char* what;
  const ScaledMonitor* monitor;
  PixelRect script, physical;
};

const RectCase kCovers[] = {
    {"150 %: the whole screen", &kGood, {0, 0, 1279, 719}, {0, 0, 1919, 1079}},
    {"150 %: 100,50..299,149", &kGood, {100, 50, 299, 149}, {150, 75, 449, 224}},
    {"125 %: the first unit", &k125, {0, 0, 0, 0}, {0, 0, 1, 1}},
    {"125 %: the last unit", &k125, {1535, 863, 1535, 863}, {1918, 1078, 1919, 1079}},
};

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

TEST(Scale, PointsAndRectanglesMapToTheirUnitsAndPixels) {
  for (const PointCase& c : kToScript) ExpectPoint(ToScriptPoint(MapOf(c.monitor, 1), c.from), c.want, c.what);
  for (const PointCase& c : kToPointer) ExpectPoint(PhysicalPoint(MapOf(c.monitor, 1), c.from), c.want, c.what);
  for (const RectCase& c : kCovers) ExpectRect(PhysicalCover(MapOf(c.monitor, 1), c.script), c.physical, c.what);
  // 1920 physical columns are 1280 logical ones at 150 %, 1536 at 125 %.
  ExpectRect(ScriptPixels(MapOf(&kGood, 1), Rect32{0, 0, 1920, 1080}), PixelRect{0, 0, 1279, 719}, "150 %");
  ExpectRect(ScriptPixels(MapOf(&k125, 1), Rect32{0, 0, 1920, 1080}), PixelRect{0, 0, 1535, 863}, "125 %");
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
