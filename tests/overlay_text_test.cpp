#include <string>

#include "fixture.h"
#include "overlay/band.h"

namespace {

TEST(OrderCorners, PutsTheSmallerValuesFirstPerAxis) {
  struct {
    Point32 a, b, wantA, wantB;
  } cases[] = {
      {{10, 10}, {20, 15}, {10, 10}, {20, 15}},
      {{20, 15}, {10, 10}, {10, 10}, {20, 15}},
      {{20, 10}, {10, 15}, {10, 10}, {20, 15}},
      {{10, 15}, {20, 10}, {10, 10}, {20, 15}},
      {{-5, 7}, {-5, 7}, {-5, 7}, {-5, 7}},
  };
  for (auto& c : cases) {
    OrderCorners(&c.a, &c.b);
    EXPECT_EQ(c.a.x, c.wantA.x);
    EXPECT_EQ(c.a.y, c.wantA.y);
    EXPECT_EQ(c.b.x, c.wantB.x);
    EXPECT_EQ(c.b.y, c.wantB.y);
  }
}

TEST(SizeLabel, TakesTheCaptionedFormOnceATextIsStored) {
  struct {
    const char* caption;
    int32_t width, height;
    const char* label;
  } cases[] = {
      {nullptr, 10, 5, " 10x5 "},
      {"Area", 10, 5, " Area 10x5 "},
      {"", 320, 200, "  320x200 "},
      {"\xC4rea", 1, 65535, " \xC4rea 1x65535 "},
  };
  for (const auto& c : cases) {
    char label[kLabelSize];
    FormatSizeLabel(label, c.caption, c.width, c.height);
    EXPECT_STREQ(label, c.label);
  }
}

TEST(SizeLabel, ALongCaptionIsCutToTheBuffer) {
  const std::string caption(300, 'c');
  char label[kLabelSize + 8];
  memset(label, '#', sizeof label);
  FormatSizeLabel(reinterpret_cast<char(&)[kLabelSize]>(label), caption.c_str(), 10, 5);
  EXPECT_EQ(strlen(label), 259u);
  EXPECT_EQ(label[kLabelSize], '#') << "wrote past the label buffer";
}

struct CancelKeyCase {
  const char* value;
  int32_t code;  // after starting from 0x1B
};

const CancelKeyCase kCancelKeyCases[] = {
    {"F2", 0x71},     {"f2", 0x71},    {"q", 0x71},     {"Q", 0x51},   {"A", 0x41},
    {"1", 0x31},      {"ESC", 0x1B},   {"esc", 0x1B},   {"PgUp", 0x21}, {"F12", 0x7B},
    {"decpt", 0x6E},  {"Apps", 0x5D},  {"\xE9", -23},   {"PageUp", 0x1B}, {"", 0x1B},
    {"F13", 0x1B},
};

TEST_F(ExtensionTest, CancelKeyTakesOneCharacterOrAKeyName) {
  for (const CancelKeyCase& c : kCancelKeyCases) {
    g_state.settings.cancelKey = 0x1B;
    EXPECT_EQ(Command({"SET", "CANCELKEY", c.value}), 0) << c.value;
    EXPECT_EQ(g_state.settings.cancelKey, c.code) << '"' << c.value << '"';
  }
}

TEST_F(ExtensionTest, SettingsHoldTheirDefaultsFromLoad) {
  const OverlaySettings& s = g_state.settings;
  EXPECT_EQ(s.osd, 1);
  EXPECT_EQ(s.backgrnd, 0);
  EXPECT_EQ(s.backColor, 0x0000FFFFu);
  EXPECT_EQ(s.textColor, 0x000000FFu);
  EXPECT_EQ(s.cancelKey, 0x1B);
  EXPECT_EQ(s.text, nullptr);
  EXPECT_EQ(s.doneEvent, nullptr);
  EXPECT_EQ(s.cancelEvent, nullptr);
  EXPECT_EQ(s.magnifier, 0);
}

TEST_F(ExtensionTest, SetStoresWhatItSays) {
  const OverlaySettings& s = g_state.settings;
  EXPECT_EQ(Command({"SET", "textcolor", "255|0|0"}), 0);
  EXPECT_EQ(s.textColor, 0x000000FFu);
  EXPECT_EQ(Command({"SET", "TEXTCOLOR", "$FF0000"}), 0);
  EXPECT_EQ(s.textColor, 0x00FF0000u);
  EXPECT_EQ(Command({"SET", "BACKCOLOR", "red"}), 0);
  EXPECT_EQ(s.backColor, 0u);
  EXPECT_EQ(Command({"SET", "BACKGRND", "transparent"}), 0);
  EXPECT_EQ(s.backgrnd, 1);
  EXPECT_EQ(Command({"SET", "BACKGRND", "clear"}), 14);
  EXPECT_EQ(s.backgrnd, 1);
  EXPECT_EQ(Command({"SET", "BACKGRND", "Opaque"}), 0);
  EXPECT_EQ(s.backgrnd, 0);
  EXPECT_EQ(Command({"SET", "OSD", "off"}), 0);
  EXPECT_EQ(s.osd, 0);
  EXPECT_EQ(Command({"SET", "OSD", "yes"}), 0);
  EXPECT_EQ(s.osd, 0);
  EXPECT_EQ(Command({"SET", "magnifier", "on"}), 0);
  EXPECT_EQ(s.magnifier, 1);
  EXPECT_EQ(Command({"SET", "MAGNIFIER", "1"}), 0);
  EXPECT_EQ(s.magnifier, 1);
  EXPECT_EQ(Command({"SET", "MAGNIFIER", "Off"}), 0);
  EXPECT_EQ(s.magnifier, 0);
  EXPECT_EQ(Command({"SET", "TEXT", "a much longer caption"}), 0);
  EXPECT_STREQ(s.text, "a much longer caption");
  EXPECT_EQ(Command({"SET", "TEXT", "\xC4"}), 0);
  EXPECT_STREQ(s.text, "\xC4");
  EXPECT_EQ(Command({"SET", "TEXT", ""}), 0);
  ASSERT_NE(s.text, nullptr);
  EXPECT_STREQ(s.text, "");
  EXPECT_EQ(Command({"SET", "DONEEVENT", ""}), 0);
  ASSERT_NE(s.doneEvent, nullptr);
  EXPECT_EQ(Command({"SET", "CANCELEVENT", "gone"}), 0);
  EXPECT_STREQ(s.cancelEvent, "gone");
}

}  // namespace
