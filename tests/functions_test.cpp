#include <string>

#include "fixture.h"

namespace {

TEST_F(ExtensionTest, ResultsUseTheSeparatorAndEmptyRectIsEmptyText) {
  g_state.selection = SelectionRecord{{12, 34}, {-5, 6}, {1, 2, 300, 400}, 299, 398};
  EXPECT_EQ(Function({"RECT"}), "1|2|300|400");
  EXPECT_EQ(Command({"FIELDSEP", ", "}), 0);
  EXPECT_EQ(Function({"START"}), "12, 34");
  EXPECT_EQ(Function({"END"}), "-5, 6");
  EXPECT_EQ(Function({"RECT"}), "1, 2, 300, 400");
  EXPECT_EQ(Function({"WIDTH"}), "299");
  EXPECT_EQ(Command({"FIELDSEP"}), 0);
  EXPECT_EQ(Function({"START"}), "1234");
  g_state.selection.rect = PixelRect{5, 5, 5, 9};
  EXPECT_EQ(Function({"NOPE"}), "");
  EXPECT_EQ(Function({"RECT"}), "");
  EXPECT_EQ(StatProc(), 7) << "RECT on an empty RECT leaves the status alone";
}

TEST_F(ExtensionTest, ALongSeparatorGivesTheWholeResult) {
  // The longest separator a 260-byte block can carry: 259 bytes less "FIELDSEP" and a NUL
  // after each text.
  const std::string sep(249, '\xB7');
  g_state.selection = SelectionRecord{{-32768, 32767}, {}, {-32768, -32768, 32767, 32767}, 65535, 65535};
  ASSERT_EQ(Command({"FIELDSEP", sep}), 0);
  EXPECT_EQ(Function({"RECT"}), "-32768" + sep + "-32768" + sep + "32767" + sep + "32767");
  EXPECT_EQ(Function({"START"}), "-32768" + sep + "32767");
  EXPECT_EQ(Function({"HEIGHT"}), "65535");
}

TEST_F(ExtensionTest, AListLongerThanTheBytesReadIsRefused) {
  ASSERT_EQ(Command({"FIELDSEP", ", "}), 0);
  EXPECT_EQ(Command({"FIELDSEP", std::string(250, 'x')}), kStatusArgsTooLong);
  EXPECT_STREQ(g_state.errorText, "the arguments are 260 bytes long, 1 more than the 259 bytes the library reads");
  EXPECT_EQ(Command({"FIELDSEP", std::string(300, 'x')}), kStatusArgsTooLong);
  EXPECT_STREQ(g_state.errorText, "the arguments are 310 bytes long, 51 more than the 259 bytes the library reads");
  // A caret at an argument's end ends the list there, past the bytes read too.
  EXPECT_EQ(Command({"FIELDSEP", std::string(280, 'x') + "^", "more"}), kStatusArgsTooLong);
  EXPECT_STREQ(g_state.errorText, "the arguments are 290 bytes long, 31 more than the 259 bytes the library reads");
  EXPECT_EQ(StatProc(), kStatusArgsTooLong);
  EXPECT_STREQ(g_state.fieldSeparator, ", ") << "nothing is done";
  EXPECT_EQ(Function({"START", std::string(260, 'x')}), "<null>");
  EXPECT_EQ(StatProc(), kStatusArgsTooLong);
  EXPECT_EQ(Function({"START"}), "0, 0");
  EXPECT_EQ(Command({"FIELDSEP", std::string(249, 'x')}), 0);
  EXPECT_EQ(StatProc(), 0);
}

}  // namespace
