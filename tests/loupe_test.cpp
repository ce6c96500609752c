#include <gtest/gtest.h>

#include "overlay/loupe.h"

namespace {

// The loupe is 120x152, its square and two strips; on a 1024x768 overlay.
struct PlaceCase {
  Point32 pointer;
  Rect32 box;
};

const PlaceCase kPlaceCases[] = {
    {{300, 300}, {316, 316, 436, 468}},     // below and right, 16 pixels away
    {{0, 0}, {16, 16, 136, 168}},           // top-left corner
    {{1023, 0}, {887, 16, 1007, 168}},      // right edge: to the left of the pointer
    {{0, 767}, {16, 599, 136, 751}},        // bottom edge: above the pointer
    {{1023, 767}, {887, 599, 1007, 751}},   // bottom-right corner
    {{889, 601}, {753, 433, 873, 585}},     // just too close to both edges
    {{888, 600}, {904, 616, 1024, 768}},    // just room below and right
};

TEST(Loupe, SitsBesideThePointerAndWhollyOnTheOverlay) {
  for (const PlaceCase& c : kPlaceCases) {
    const Rect32 box = PlaceLoupe(c.pointer, Rect32{0, 0, 1024, 768}, LoupeMetricsAt(96));
    EXPECT_EQ(box.left, c.box.left) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(box.top, c.box.top) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(box.right, c.box.right) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.pointer.x << "," << c.pointer.y;
  }
}

TEST(Loupe, OnAnOverlayTooSmallForEitherSideItKeepsToTheTopLeft) {
  const Rect32 box = PlaceLoupe(Point32{60, 60}, Rect32{0, 0, 150, 150}, LoupeMetricsAt(96));
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  const Rect32 tiny = PlaceLoupe(Point32{10, 10}, Rect32{0, 0, 100, 100}, LoupeMetricsAt(96));
  EXPECT_EQ(tiny.left, 0);
  EXPECT_EQ(tiny.top, 0);
}

TEST(Loupe, StaysOnThePointersMonitor) {
  // A second monitor at x 1024..1823, y 0..599, in client coordinates of an overlay on both.
  const Rect32 second = {1024, 0, 1824, 600};
  const Rect32 box = PlaceLoupe(Point32{1030, 590}, second, LoupeMetricsAt(96));
  EXPECT_EQ(box.left, 1046);
  EXPECT_EQ(box.top, 422);
  const Rect32 edge = PlaceLoupe(Point32{1820, 5}, second, LoupeMetricsAt(96));
  EXPECT_EQ(edge.left, 1684);
  EXPECT_EQ(edge.top, 21);
}

struct MetricsCase {
  int32_t dpi;
  LoupeMetrics metrics;
};

// The same look at every scale: blocks, caption and gap grow with the DPI.
const MetricsCase kMetricsCases[] = {
    {96, {8, 120, 16, 16}}, {120, {10, 150, 20, 20}}, {144, {12, 180, 24, 24}}, {192, {16, 240, 32, 32}},
    {0, {8, 120, 16, 16}},
};

TEST(Loupe, GrowsWithTheDpi) {
  for (const MetricsCase& c : kMetricsCases) {
    const LoupeMetrics m = LoupeMetricsAt(c.dpi);
    EXPECT_EQ(m.zoom, c.metrics.zoom) << c.dpi;
    EXPECT_EQ(m.square, c.metrics.square) << c.dpi;
    EXPECT_EQ(m.caption, c.metrics.caption) << c.dpi;
    EXPECT_EQ(m.gap, c.metrics.gap) << c.dpi;
  }
  // At 150 % the 180x228 loupe keeps 24 pixels from the pointer and stays on a 1920x1080 overlay.
  const Rect32 box = PlaceLoupe(Point32{1900, 1070}, Rect32{0, 0, 1920, 1080}, LoupeMetricsAt(144));
  EXPECT_EQ(box.left, 1900 - 24 - 180);
  EXPECT_EQ(box.top, 1070 - 24 - 228);
}

struct ColorCase {
  uint32_t color;  // 0x00BBGGRR
  const char* text;
  uint32_t ink;
};

// Red first in the text; black on a light colour, white on a dark one, by luma.
const ColorCase kColorCases[] = {
    {0x000080FF, "#FF8000", 0x00000000}, {0x001E140A, "#0A141E", 0x00FFFFFF}, {0x00FFFFFF, "#FFFFFF", 0x00000000},
    {0x00000000, "#000000", 0x00FFFFFF}, {0x00FF0000, "#0000FF", 0x00FFFFFF}, {0x0000FF00, "#00FF00", 0x00000000},
    {0x00808080, "#808080", 0x00000000}, {0x007F7F7F, "#7F7F7F", 0x00FFFFFF},
};

TEST(Loupe, WritesThePointersColourRedFirstInAnInkThatReads) {
  for (const ColorCase& c : kColorCases) {
    char text[8];
    FormatLoupeColor(c.color, text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(LoupeColorInk(c.color), c.ink) << c.text;
  }
}

}  // namespace
