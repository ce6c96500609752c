#include <gtest/gtest.h>

#include "overlay/handles.h"
#include "rect_expect.h"

namespace {

// A band drawn on columns 100..300 and rows 100..200 (right and bottom exclusive: 301, 201).
const Rect32 kBand = {100, 100, 301, 201};

TEST(Handles, SitOnTheCornersAndTheMiddlesOfTheEdges) {
  Rect32 boxes[kHandleCount];
  HandleBoxes(kBand, 6, boxes);
  const Rect32 want[kHandleCount] = {{97, 97, 103, 103},   {197, 97, 203, 103},  {297, 97, 303, 103},
                                     {297, 147, 303, 153}, {297, 197, 303, 203}, {197, 197, 203, 203},
                                     {97, 197, 103, 203},  {97, 147, 103, 153}};
  for (int i = 0; i < kHandleCount; ++i) ExpectRect(boxes[i], want[i], "handle");
}

struct GripCase {
  Point32 p;
  int32_t grip;
};

const GripCase kGripCases[] = {
    {{100, 100}, 0},         {{95, 95}, 0},          {{94, 94}, kGripNone}, {{200, 100}, 1},
    {{300, 100}, 2},         {{300, 150}, 3},        {{304, 152}, 3},       {{300, 200}, 4},
    {{200, 200}, 5},         {{100, 200}, 6},        {{100, 150}, 7},       {{200, 150}, kGripMove},
    {{120, 110}, kGripMove}, {{50, 50}, kGripNone},  {{301, 120}, kGripNone},
};

TEST(Handles, APressTakesAHandleTheInsideOrNothing) {
  for (const GripCase& c : kGripCases) EXPECT_EQ(GripAt(kBand, 6, c.p), c.grip) << c.p.x << "," << c.p.y;
}

struct AdjustCase {
  const char* what;
  int32_t grip;
  Point32 to;
  PixelRect result;
};

// The selection 100|100|300|200 held at its grip's own spot, the pointer taken to `to`, on a
// 1024x768 overlay.
const AdjustCase kAdjustCases[] = {
    {"bottom-right out", 4, {350, 260}, {100, 100, 350, 260}},
    {"top-left past bottom-right flips", 0, {400, 250}, {300, 200, 400, 250}},
    {"right edge past the left flips", 3, {50, 999}, {50, 100, 100, 200}},
    {"top edge past the bottom flips", 1, {5, 250}, {100, 200, 300, 250}},
    {"left edge in", 7, {150, 0}, {150, 100, 300, 200}},
    {"top-right to the overlay's corner and beyond", 2, {2000, -50}, {100, 0, 1023, 200}},
    {"move", kGripMove, {230, 170}, {130, 120, 330, 220}},
    {"move kept on the overlay", kGripMove, {1000, -500}, {823, 0, 1023, 100}},
};

TEST(Handles, DraggingMovesEdgesOrTheWholeSelection) {
  const PixelRect start = {100, 100, 300, 200};
  const PixelRect limits = {0, 0, 1023, 767};
  const Point32 from = {200, 150};
  for (const AdjustCase& c : kAdjustCases)
    ExpectRect(AdjustedRect(start, c.grip, from, c.to, limits), c.result, c.what);
}

struct NudgeCase {
  const char* what;
  int32_t dx, dy;
  bool edgesOnly;
  PixelRect result;
};

const NudgeCase kNudgeCases[] = {
    {"right", 1, 0, false, {101, 100, 301, 200}},
    {"up ten", 0, -10, false, {100, 90, 300, 190}},
    {"left beyond the overlay", -500, 0, false, {0, 100, 200, 200}},
    {"right edge", 10, 0, true, {100, 100, 310, 200}},
    {"bottom edge up", 0, -1, true, {100, 100, 300, 199}},
    {"right edge past the left stops beside it", -500, 0, true, {100, 100, 101, 200}},
    {"bottom edge beyond the overlay", 0, 900, true, {100, 100, 300, 767}},
};

TEST(Handles, KeysNudgeTheSelectionOrItsRightAndBottomEdges) {
  const PixelRect r = {100, 100, 300, 200};
  const PixelRect limits = {0, 0, 1023, 767};
  for (const NudgeCase& c : kNudgeCases) ExpectRect(NudgedRect(r, c.dx, c.dy, c.edgesOnly, limits), c.result, c.what);
}

}  // namespace
