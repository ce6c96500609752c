#include <stdlib.h>

#include <string>

#include "fixture.h"
#include "overlay/band.h"
#include "overlay/shape.h"
#include "rect_expect.h"

namespace {

const PixelRect kScreen = {0, 0, 1023, 767};
// A second monitor, 800 wide, left of the primary.
const PixelRect kTwoMonitors = {-800, 0, 1023, 767};

struct CornerCase {
  const char* what;
  CaptureSize aspect;
  Point32 start, p;
  PixelRect limits;
  Point32 corner;
};

const CornerCase kCornerCases[] = {
    {"1:1, the width decides", {1, 1}, {100, 100}, {300, 200}, kScreen, {300, 300}},
    {"16:9, the height decides", {16, 9}, {100, 100}, {259, 400}, kScreen, {634, 400}},
    {"1:1 up and left", {1, 1}, {300, 300}, {200, 250}, kScreen, {200, 200}},
    {"4:3 along a row", {4, 3}, {100, 100}, {499, 100}, kScreen, {499, 399}},
    {"9:16 up and left", {9, 16}, {500, 700}, {400, 100}, kScreen, {163, 100}},
    {"16:9 down and left", {16, 9}, {600, 100}, {201, 120}, kScreen, {201, 324}},
    {"4:3 up and right", {4, 3}, {100, 500}, {300, 480}, kScreen, {300, 350}},
    {"a half rounds up (height)", {16, 9}, {0, 0}, {7, 0}, kScreen, {7, 4}},
    {"a half rounds up (width)", {3, 2}, {0, 0}, {0, 2}, kScreen, {4, 2}},
    {"the pointer on the start: 2 by 1 is nearest", {16, 9}, {50, 60}, {50, 60}, kScreen, {51, 60}},
    {"shrunk at the bottom edge", {1, 1}, {100, 700}, {300, 710}, kScreen, {167, 767}},
    {"shrunk at the right edge", {16, 9}, {1000, 100}, {1023, 500}, kScreen, {1023, 113}},
    {"shrunk at the top-left corner", {4, 3}, {50, 40}, {0, 0}, kScreen, {0, 3}},
    {"shrunk at the top edge", {9, 16}, {500, 50}, {700, 0}, kScreen, {528, 0}},
    {"shrunk at the left edge", {1, 1}, {10, 300}, {0, 500}, kScreen, {0, 310}},
    {"1000:1 shrunk keeps one row", {1000, 1}, {1000, 10}, {1010, 10}, kScreen, {1023, 10}},
    {"left of the primary", {1, 1}, {-700, 100}, {-800, 150}, kTwoMonitors, {-800, 200}},
    {"across both monitors", {16, 9}, {-10, 0}, {-800, 50}, kTwoMonitors, {-800, 444}},
    {"from the left monitor onto the primary", {4, 3}, {-400, 100}, {500, 200}, kTwoMonitors, {490, 767}},
};

TEST(Aspect, ADragGivesTheShapeGrownFromTheStartAndKeptOnTheArea) {
  for (const CornerCase& c : kCornerCases) {
    const Point32 got = AspectCorner(c.start, c.p, c.aspect, c.limits);
    EXPECT_EQ(got.x, c.corner.x) << c.what;
    EXPECT_EQ(got.y, c.corner.y) << c.what;
  }
}

// Every start and pointer on a small area: the capture has the shape as near as whole pixels
// allow, lies on the area, and grows towards the pointer.
TEST(Aspect, EveryDragOnASmallAreaKeepsTheShape) {
  const PixelRect limits = {-7, -3, 12, 9};
  const CaptureSize shapes[] = {{1, 1}, {4, 3}, {16, 9}, {9, 16}, {1000, 1}, {7, 1000}};
  for (const CaptureSize& a : shapes)
    for (int32_t sx = limits.left; sx <= limits.right; ++sx)
      for (int32_t sy = limits.top; sy <= limits.bottom; ++sy)
        for (int32_t px = limits.left; px <= limits.right; ++px)
          for (int32_t py = limits.top; py <= limits.bottom; ++py) {
            const Point32 c = AspectCorner(Point32{sx, sy}, Point32{px, py}, a, limits);
            ASSERT_TRUE(c.x >= limits.left && c.x <= limits.right && c.y >= limits.top && c.y <= limits.bottom);
            ASSERT_TRUE((px >= sx ? c.x >= sx : c.x <= sx) && (py >= sy ? c.y >= sy : c.y <= sy));
            const int64_t w = abs(c.x - sx) + 1, h = abs(c.y - sy) + 1;
            const int64_t off = llabs(w * a.height - h * a.width);
            // One side is whole and the other rounded from it, or a side of one pixel.
            ASSERT_TRUE(2 * off <= (a.width > a.height ? a.width : a.height) || w == 1 || h == 1)
                << a.width << ":" << a.height << " from " << sx << "," << sy << " to " << px << "," << py;
          }
}

// What a drag gives has the shape, so opening it again keeps it; what has none is told apart.
TEST(Aspect, ADragsRectangleHasTheShape) {
  const PixelRect limits = {-7, -3, 12, 9};
  const CaptureSize shapes[] = {{1, 1}, {4, 3}, {16, 9}, {9, 16}, {1000, 1}, {7, 1000}};
  for (const CaptureSize& a : shapes)
    for (int32_t px = limits.left; px <= limits.right; ++px)
      for (int32_t py = limits.top; py <= limits.bottom; ++py) {
        Point32 start = {0, 0}, c = AspectCorner(start, Point32{px, py}, a, limits);
        OrderCorners(&start, &c);
        ASSERT_TRUE(HasShape(PixelRect{start.x, start.y, c.x, c.y}, a)) << a.width << ":" << a.height << " to " << px << "," << py;
      }
  EXPECT_TRUE(HasShape(PixelRect{100, 100, 251, 185}, CaptureSize{16, 9}));   // 152x86, the height rounded
  EXPECT_TRUE(HasShape(PixelRect{100, 100, 252, 185}, CaptureSize{16, 9}));   // 153x86, the width rounded
  EXPECT_FALSE(HasShape(PixelRect{100, 100, 251, 184}, CaptureSize{16, 9}));  // 152x85
  EXPECT_FALSE(HasShape(PixelRect{100, 100, 300, 200}, CaptureSize{1, 1}));
}

struct AdjustCase {
  const char* what;
  CaptureSize aspect;
  int32_t grip;
  Point32 to;
  PixelRect result;
};

// The selection 100|100|300|200 (201 by 101), held by `grip`, the pointer taken to `to`.
const AdjustCase kAdjustCases[] = {
    {"bottom-right corner", {2, 1}, 4, {500, 210}, {100, 100, 500, 300}},
    {"top-left corner past the bottom-right", {2, 1}, 0, {400, 250}, {300, 200, 401, 250}},
    {"top-right corner", {1, 1}, 2, {250, 80}, {100, 50, 250, 200}},
    {"bottom-right corner shrunk at the area's corner", {1, 1}, 4, {1023, 767}, {100, 100, 767, 767}},
    {"right edge: the height grows about the centre", {2, 1}, 3, {500, 0}, {100, 50, 500, 250}},
    {"left edge", {2, 1}, 7, {50, 999}, {50, 87, 300, 212}},
    {"top edge: the width grows about the centre", {2, 1}, 1, {0, 150}, {149, 150, 250, 200}},
    {"bottom edge, the width kept on the area", {2, 1}, 5, {0, 400}, {0, 100, 601, 400}},
    {"right edge, the height no taller than the area", {1, 1}, 3, {1023, 0}, {100, 0, 867, 767}},
    {"right edge past the left flips", {1, 1}, 3, {50, 0}, {50, 125, 100, 175}},
    {"inside: nothing of its own", {1, 1}, 8, {0, 0}, {100, 100, 300, 200}},
};

TEST(Aspect, HandlesKeepTheShape) {
  const PixelRect start = {100, 100, 300, 200};
  for (const AdjustCase& c : kAdjustCases)
    ExpectRect(AspectAdjusted(start, c.grip, c.to, c.aspect, kScreen), c.result, c.what);
}

struct FrameCase {
  const char* what;
  CaptureSize size;
  Point32 p;
  PixelRect limits;
  PixelRect frame;
};

const FrameCase kFrameCases[] = {
    {"centred on the pointer", {200, 100}, {400, 300}, kScreen, {300, 250, 499, 349}},
    {"odd sizes", {201, 101}, {400, 300}, kScreen, {300, 250, 500, 350}},
    {"kept at the top-left", {200, 100}, {10, 10}, kScreen, {0, 0, 199, 99}},
    {"kept at the bottom-right", {200, 100}, {1020, 765}, kScreen, {824, 668, 1023, 767}},
    {"wider than the area", {2000, 100}, {500, 300}, kScreen, {0, 250, 1023, 349}},
    {"larger than the area", {32767, 32767}, {500, 300}, kScreen, {0, 0, 1023, 767}},
    {"one pixel", {1, 1}, {5, 6}, kScreen, {5, 6, 5, 6}},
    {"left of the primary", {100, 100}, {-790, 5}, kTwoMonitors, {-800, 0, -701, 99}},
    {"across both monitors", {300, 200}, {0, 400}, kTwoMonitors, {-150, 300, 149, 499}},
};

TEST(Size, TheFrameIsCentredAndKeptOnTheArea) {
  for (const FrameCase& c : kFrameCases) ExpectRect(SizedFrame(c.p, c.size, c.limits), c.frame, c.what);
}

TEST_F(ExtensionTest, AspectAndSizeAreSetAndReadBack) {
  EXPECT_EQ(Function({"ASPECT"}), "OFF");
  EXPECT_EQ(Function({"SIZE"}), "OFF");
  EXPECT_EQ(Command({"SET", "ASPECT", "16:9"}), 0);
  EXPECT_EQ(Command({"SET", "SIZE", "200x100"}), 0);
  EXPECT_EQ(Function({"ASPECT"}), "16:9");
  EXPECT_EQ(Function({"SIZE"}), "200x100");
  EXPECT_EQ(Command({"SET", "ASPECT", "1000:1"}), 0);
  EXPECT_EQ(Command({"SET", "SIZE", "32767X1"}), 0);
  EXPECT_EQ(Function({"ASPECT"}), "1000:1");
  EXPECT_EQ(Function({"SIZE"}), "32767x1");
  EXPECT_EQ(Command({"SET", "ASPECT", "off"}), 0);
  EXPECT_EQ(Command({"SET", "SIZE", "OFF"}), 0);
  EXPECT_EQ(Function({"ASPECT"}), "OFF");
  EXPECT_EQ(Function({"SIZE"}), "OFF");
  EXPECT_EQ(StatProc(), 0);
}

struct BadValue {
  const char* option;
  const char* value;
};

const BadValue kBadValues[] = {
    {"ASPECT", "0:9"},  {"ASPECT", "16:0"}, {"ASPECT", "16/9"},  {"ASPECT", "x"},     {"ASPECT", "1001:1"},
    {"ASPECT", ""},     {"ASPECT", "16:"},  {"ASPECT", ":9"},    {"ASPECT", "16:9:"}, {"ASPECT", " 16:9"},
    {"ASPECT", "+4:3"}, {"ASPECT", "16x9"}, {"ASPECT", "4:99999999999"},
    {"SIZE", "0x5"},    {"SIZE", "5x"},     {"SIZE", "-1x5"},    {"SIZE", ""},        {"SIZE", "x"},
    {"SIZE", "32768x1"}, {"SIZE", "5x0"},   {"SIZE", "200:100"}, {"SIZE", "5x5 "},
};

TEST_F(ExtensionTest, BadShapesAndSizesChangeNothing) {
  ASSERT_EQ(Command({"SET", "ASPECT", "4:3"}), 0);
  ASSERT_EQ(Command({"SET", "SIZE", "640x480"}), 0);
  for (const BadValue& c : kBadValues) {
    EXPECT_EQ(Command({"SET", c.option, c.value}), 14) << c.option << " " << c.value;
    const std::string reason = Function({"ERROR"});
    EXPECT_NE(reason.find(std::string(c.option) + " must be W"), std::string::npos) << reason;
    EXPECT_NE(reason.find(std::string("not \"") + c.value + "\""), std::string::npos) << reason;
    EXPECT_EQ(Function({"ASPECT"}), "4:3") << c.value;
    EXPECT_EQ(Function({"SIZE"}), "640x480") << c.value;
  }
  EXPECT_EQ(Command({"SET", "ASPECT", "4:3"}), 0);
  EXPECT_EQ(Function({"ERROR"}), "") << "a good value leaves no reason";
}

}  // namespace
