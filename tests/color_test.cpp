#include <gtest/gtest.h>

#include "overlay/color.h"

namespace {

struct ColorCase {
  const char* text;
  uint32_t color;
};

const ColorCase kColorCases[] = {
    {"255|128|0", 0x000080FF}, {"0|0|255", 0x00FF0000}, {"||255", 0x00FF0000},
    {"255|", 0x000000FF},      {"1|2|3|4", 0x00030201}, {"300|0|0", 0x0000002C},
    {"-1|0|0", 0x000000FF},    {" 7|+8|9x", 0x00090807}, {"$0000FF", 0x000000FF},
    {"$FF0000", 0x00FF0000},   {"#00FF00", 0x0000FF00}, {"$1FF0000", 0x00FF0000},
    {"#1FF0000", 0x01FF0000},  {"$-1", 0x00FFFFFF},     {"#FFFFFFFF", 0x7FFFFFFF},
    {"#-FFFFFFFFF", 0x80000000}, {"$ 0x1a", 0x0000001A}, {"$12zz", 0x00000012},
    {"red", 0},                {"255", 0},              {"255,0,0", 0},
    {"$", 0},                  {"", 0},                 {"|", 0},
    {"0255|0|0", 0x000000FF},  {"99999999999|0|0", 0x000000FF},
};

TEST(ParseColor, ReadsAllThreeNotations) {
  for (const ColorCase& c : kColorCases)
    EXPECT_EQ(ParseColor(c.text), c.color) << '"' << c.text << '"';
  EXPECT_EQ(ParseColor(nullptr), 0u);
}

}  // namespace
