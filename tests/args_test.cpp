#include <string.h>

#include "fixture.h"
#include "script/args.h"

namespace {

const char* const kAbsent = "<absent>";

struct SplitCase {
  const char* name;
  std::string block;
  std::vector<std::string> slots;  // the first slots; the rest must be empty texts
  bool whole = true;               // the list ends within the 260 bytes read
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(std::to_string(i));
  return out;
}

std::string Joined(const std::vector<std::string>& args) {
  const std::vector<char> b = Block(args);
  return std::string(b.begin(), b.end());
}

const SplitCase kSplitCases[] = {
    {"three texts", std::string("SET\0OSD\0OFF\0\0", 13), {"SET", "OSD", "OFF"}},
    {"keyword alone", std::string("FIELDSEP\0\0", 10), {"FIELDSEP"}},
    {"no argument", std::string("\0\0", 2), {""}},
    {"leading NUL", std::string("\0X\0\0", 4), {kAbsent, "X"}},
    {"caret splits", std::string("SET\0TEXT\0a^b\0\0", 15), {"SET", "TEXT", "a", "b"}},
    {"double caret", std::string("A^^B\0\0", 6), {"A", kAbsent, "B"}},
    {"trailing caret ends list", std::string("A^\0B\0\0", 6), {"A"}},
    {"high bytes", std::string("\xE9t\xE9\0\xFF\0\0", 7), {"\xE9t\xE9", "\xFF"}},
    {"ten arguments", Joined(Numbers(10)), Numbers(10)},
    {"twelve arguments", Joined(Numbers(12)), Numbers(10)},
    {"no end within 260 bytes", Repeat('x', 300), {Repeat('x', 259)}, false},
    {"walk runs out mid-list", Repeat('a', 200) + '\0' + Repeat('b', 100), {Repeat('a', 200), Repeat('b', 58)}, false},
    {"list ends at the last byte read", Repeat('x', 258) + std::string(2, '\0'), {Repeat('x', 258)}},
};

TEST(SplitArgs, FillsSlotsInOrder) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    std::vector<char> block = RawBlock(c.block);
    EXPECT_EQ(SplitArgs(block.data()), c.whole);
    for (int i = 0; i < kArgSlotCount; ++i) {
      const char* got = NextArg();
      const std::string want = i < static_cast<int>(c.slots.size()) ? c.slots[i] : "";
      EXPECT_EQ(got ? std::string(got) : kAbsent, want) << "slot " << i;
    }
    EXPECT_EQ(NextArg(), nullptr) << "after ten";
  }
}

// SCREENCAPTURE, a path of `length` bytes, PNG and 0|0|9|9: the list is 28 bytes more.
struct LengthCase {
  size_t length;
  bool whole;
};

const LengthCase kPathLengths[] = {
    {230, true}, {232, true}, {233, false}, {235, false}, {236, false}, {239, false},
    {240, false}, {241, false}, {242, false}, {250, false},
};

TEST(SplitArgs, RefusesAListThatEndsPastTheBytesRead) {
  for (const LengthCase& c : kPathLengths) {
    SCOPED_TRACE(c.length);
    const std::string path = Repeat('p', c.length);
    std::vector<char> block = Block({"SCREENCAPTURE", path, "PNG", "0|0|9|9"});
    ASSERT_EQ(SplitArgs(block.data()), c.whole);
    if (!c.whole) continue;
    EXPECT_STREQ(NextArg(), "SCREENCAPTURE");
    EXPECT_EQ(NextArg(), path);
    EXPECT_STREQ(NextArg(), "PNG");
    EXPECT_STREQ(NextArg(), "0|0|9|9");
  }
}

TEST(SplitArgs, RewritesTheBlockInPlace) {
  std::vector<char> block = RawBlock(std::string("SET\0OSD\0OFF\0\0", 13));
  SplitArgs(block.data());
  EXPECT_EQ(std::string(block.data(), 13), std::string("SET^OSD^OFF\0^", 13));
}

TEST(SplitArgs, EachSplitStartsTheCursorAfresh) {
  std::vector<char> first = Block({"A", "B"});
  SplitArgs(first.data());
  NextArg();
  std::vector<char> second = Block({"C"});
  SplitArgs(second.data());
  EXPECT_STREQ(NextArg(), "C");
  EXPECT_STREQ(NextArg(), "");
}

}  // namespace
