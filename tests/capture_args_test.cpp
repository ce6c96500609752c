#include <gtest/gtest.h>

#include "capture/capture_args.h"
#include "script/numbers.h"

namespace {

struct FormatCase {
  const char* text;
  bool known;
  int32_t kind, quality;
};

const FormatCase kFormatCases[] = {
    {"BMP", true, 0, 100},        {"bmp", true, 0, 100},        {"Bmp", true, 0, 100},
    {"BMP:50", false, 0, 0},      {"JPEG", true, 1, 100},       {"JPEG:75", true, 1, 75},
    {"JPEG: 75", true, 1, 75},    {"JPEG2000", true, 1, 100},   {":50 JPEG", true, 1, 50},
    {"jpeg", false, 0, 0},        {"Jpeg:80", false, 0, 0},     {"JPG", false, 0, 0},
    {"", false, 0, 0},            {"JPEG:", true, 1, 0},        {"JPEG:abc", true, 1, 0},
    {"JPEG:150", true, 1, 150},   {"JPEG:-5", true, 1, -5},     {"JPEG:00075", true, 1, 75},
    {"JPEG:99999999999", true, 1, 2147483647}, {"JPEG:7:8", true, 1, 7},
    {"PNG", true, 2, 1},          {"png", true, 2, 1},          {"pNg:0", true, 2, 0},
    {"PNG:9", true, 2, 9},        {"PNG:12", true, 2, 12},      {"PNG:-1", true, 2, -1},
    {"PNG: 7", true, 2, 7},       {"PNG:", true, 2, 0},         {"PNG:x", true, 2, 0},
    {"PNG:3:4", true, 2, 3},      {"PNG:JPEG", true, 1, 0},     {"PNGJPEG:5", true, 1, 5},
    {"PNG ", false, 0, 0},        {" PNG", false, 0, 0},        {"PNG8", false, 0, 0},
    {"PN", false, 0, 0},          {"PNGS:5", false, 0, 0},      {":5", false, 0, 0},
};

TEST(CaptureFormat, BmpOrPngAnyCaseOrUpperCaseJpegWithQuality) {
  for (const FormatCase& c : kFormatCases) {
    CaptureFormat f = {};
    EXPECT_EQ(ParseCaptureFormat(c.text, &f), c.known) << '"' << c.text << '"';
    if (!c.known) continue;
    EXPECT_EQ(f.kind, c.kind) << c.text;
    EXPECT_EQ(f.quality, c.quality) << c.text;
  }
}

struct RectCase {
  const char* text;
  PixelRect rect;
};

const RectCase kRectCases[] = {
    {"100|50|499|349", {100, 50, 499, 349}}, {"|||", {0, 0, 0, 0}},
    {"10,20,30,40", {10, 0, 0, 0}},          {" 5| 6|7|8", {5, 6, 7, 8}},
    {"1|2|3|4|5", {1, 2, 3, 4}},             {"10||20|30|40", {10, 20, 30, 40}},
    {"|-3|x|+4|", {-3, 0, 4, 0}},            {"7", {7, 0, 0, 0}},
    {"99999999999|-99999999999", {2147483647, -2147483647 - 1, 0, 0}},
};

TEST(CaptureRect, RunsOfBarsSeparateUpToFourNumbers) {
  for (const RectCase& c : kRectCases) {
    const PixelRect r = ParseCaptureRect(c.text);
    EXPECT_EQ(r.left, c.rect.left) << c.text;
    EXPECT_EQ(r.top, c.rect.top) << c.text;
    EXPECT_EQ(r.right, c.rect.right) << c.text;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.text;
  }
}

struct WindowTextCase {
  const char* text;
  bool window;           // read as a window, not a rectangle
  const char* handle;    // what follows "WINDOW" and its blanks
  bool number;           // that text is a handle
  uint32_t value;
};

const WindowTextCase kWindowTextCases[] = {
    {"WINDOW 65644", true, "65644", true, 65644},
    {"window\t 7 ", true, "7 ", true, 7},
    {"Window", true, "", false, 0},
    {"WINDOW ", true, "", false, 0},
    {"WINDOW 4294967295", true, "4294967295", true, 4294967295u},
    {"WINDOW 4294967296", true, "4294967296", false, 0},
    {"WINDOW -5", true, "-5", false, 0},
    {"WINDOW +5", true, "+5", false, 0},
    {"WINDOW 0x10", true, "0x10", false, 0},
    {"WINDOW 12 13", true, "12 13", false, 0},
    {"WINDOWS", false, nullptr, false, 0},
    {"WINDOW7", false, nullptr, false, 0},
    {" WINDOW 7", false, nullptr, false, 0},
    {"WIND", false, nullptr, false, 0},
    {"100|50|499|349", false, nullptr, false, 0},
};

TEST(CaptureWindowText, TheWordWindowAloneOrWithADecimalHandle) {
  for (const WindowTextCase& c : kWindowTextCases) {
    const char* handleText = nullptr;
    ASSERT_EQ(ReadWindowText(c.text, &handleText), c.window) << '"' << c.text << '"';
    if (!c.window) continue;
    EXPECT_STREQ(handleText, c.handle) << c.text;
    uint32_t handle = 0;
    EXPECT_EQ(ReadHandle(handleText, &handle), c.number) << c.text;
    if (c.number) EXPECT_EQ(handle, c.value) << c.text;
  }
}

TEST(ReadDecimal, FollowsTheAtoiRulesWithinTheGivenEnd) {
  EXPECT_EQ(ReadDecimal("  -12x"), -12);
  EXPECT_EQ(ReadDecimal("+7"), 7);
  EXPECT_EQ(ReadDecimal("- 7"), 0);
  EXPECT_EQ(ReadDecimal("\t\n42"), 42);
  const char text[] = "12345";
  EXPECT_EQ(ReadDecimal(text, text + 3), 123);
  EXPECT_EQ(ReadDecimal("2147483648"), 2147483647);
  EXPECT_EQ(ReadDecimal("-2147483648"), -2147483647 - 1);
}

struct NumberListCase {
  const char* text;
  bool read;
  int32_t numbers[4];
};

// SET SELECTION's four numbers: a capture rectangle's separators, but numbers and nothing else.
const NumberListCase kFourNumberCases[] = {
    {"1|2|3|4", true, {1, 2, 3, 4}},         {"-5|+6| 7 |8\t", true, {-5, 6, 7, 8}},
    {"|1||2|||3|4|", true, {1, 2, 3, 4}},    {"1|2|3|99999999999", false, {}},
    {"-2147483648|0|0|2147483647", true, {INT32_MIN, 0, 0, INT32_MAX}},
    {"1|2|3|2147483648", false, {}},         {"-2147483649|2|3|4", false, {}},
    {"1|2|3|00000000002147483647", true, {1, 2, 3, INT32_MAX}},
    {"1|2|3", false, {}},                    {"1|2|3|4|5", false, {}},
    {"1|2|3|x", false, {}},                  {"1|2|3|4x", false, {}},
    {"1|2|3|- 4", false, {}},                {"1|2|3|", false, {}},
    {"", false, {}},                         {"1,2,3,4", false, {}},
    {"1|2|3|1.5", false, {}},                {"|||", false, {}},
};

TEST(ReadNumberList, ExactlySoManyNumbersBetweenRunsOfBars) {
  for (const NumberListCase& c : kFourNumberCases) {
    int32_t numbers[4] = {};
    EXPECT_EQ(ReadNumberList(c.text, numbers, 4), c.read) << c.text;
    if (c.read)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(numbers[i], c.numbers[i]) << c.text;
  }
  int32_t xy[2];
  EXPECT_TRUE(ReadNumberList(" 512 | 384 ", xy, 2));
  EXPECT_EQ(xy[0], 512);
  EXPECT_EQ(xy[1], 384);
  EXPECT_FALSE(ReadNumberList("300", xy, 2));
}

struct ScrollTextCase {
  const char* text;
  int32_t verdict;  // ScrollTextVerdict; -1: not a SCROLL text at all
  bool hasHandle;
  uint32_t handle;
  bool hasRect;
  PixelRect rect;
};

// SCROLL, a handle or none, a rectangle in client coordinates or none.
const ScrollTextCase kScrollTextCases[] = {
    {"SCROLL", kScrollTextOk, false, 0, false, {}},
    {"scroll 197304", kScrollTextOk, true, 197304, false, {}},
    {"Scroll\t197304  ", kScrollTextOk, true, 197304, false, {}},
    {"SCROLL 197304 0|40|399|299", kScrollTextOk, true, 197304, true, {0, 40, 399, 299}},
    {"SCROLL 0|40|399|299 ", kScrollTextOk, false, 0, true, {0, 40, 399, 299}},
    {"SCROLL 12ab", kScrollBadHandle, false, 0, false, {}},
    {"SCROLL x", kScrollBadHandle, false, 0, false, {}},
    {"SCROLL 99999999999", kScrollBadHandle, false, 0, false, {}},
    {"SCROLL 5 0|0|0|0", kScrollTextOk, true, 5, true, {0, 0, 0, 0}},
    {"SCROLL 1|2|3", kScrollBadRect, false, 0, false, {}},
    {"SCROLL 5 3|0|2|9", kScrollBadRect, true, 5, false, {}},
    {"SCROLL 5 10|10|5|20", kScrollBadRect, true, 5, false, {}},
    {"SCROLL 5 -1|0|9|9", kScrollBadRect, true, 5, false, {}},
    {"SCROLL 5 0|0|9|9 x", kScrollBadRect, true, 5, false, {}},
    {"SCROLLS 5", -1, false, 0, false, {}},
    {" SCROLL 5", -1, false, 0, false, {}},
    {"SCROLL7", -1, false, 0, false, {}},
};

TEST(ReadScrollTarget, HandleThenRectangleEachOptional) {
  for (const ScrollTextCase& c : kScrollTextCases) {
    const char* rest = nullptr;
    const bool scroll = ReadScrollText(c.text, &rest);
    EXPECT_EQ(scroll, c.verdict >= 0) << c.text;
    if (!scroll) continue;
    ScrollTarget target;
    EXPECT_EQ(ReadScrollTarget(rest, &target), c.verdict) << c.text;
    if (c.verdict != kScrollTextOk) continue;
    EXPECT_EQ(target.hasHandle, c.hasHandle) << c.text;
    EXPECT_EQ(target.handle, c.handle) << c.text;
    EXPECT_EQ(target.hasRect, c.hasRect) << c.text;
    if (!c.hasRect) continue;
    EXPECT_EQ(target.rect.left, c.rect.left) << c.text;
    EXPECT_EQ(target.rect.top, c.rect.top) << c.text;
    EXPECT_EQ(target.rect.right, c.rect.right) << c.text;
    EXPECT_EQ(target.rect.bottom, c.rect.bottom) << c.text;
  }
}

}  // namespace

