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
    {"decpt", 0x6E},  {"Apps", 0x5D},  {"\xE9", 0xE9},   {"PageUp", 0x1B}, {"", 0x1B},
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
  EXPECT_EQ(s.display, kDisplayPrimary);
}

// Run in order, each on the settings the rows before it left.
struct SetCase {
  const char* option;
  const char* value;
  int32_t result;
  uint32_t (*read)(const OverlaySettings&);
  uint32_t expected;
};

uint32_t TextColor(const OverlaySettings& s) { return s.textColor; }
uint32_t BackColor(const OverlaySettings& s) { return s.backColor; }
uint32_t Backgrnd(const OverlaySettings& s) { return static_cast<uint32_t>(s.backgrnd); }
uint32_t Osd(const OverlaySettings& s) { return static_cast<uint32_t>(s.osd); }
uint32_t Magnifier(const OverlaySettings& s) { return static_cast<uint32_t>(s.magnifier); }
uint32_t Display(const OverlaySettings& s) { return static_cast<uint32_t>(s.display); }

const SetCase kSetCases[] = {
    {"textcolor", "255|0|0", 0, TextColor, 0x000000FF},  {"TEXTCOLOR", "$FF0000", 0, TextColor, 0x00FF0000},
    {"BACKCOLOR", "red", 0, BackColor, 0},                 {"BACKGRND", "transparent", 0, Backgrnd, 1},
    {"BACKGRND", "clear", 14, Backgrnd, 1},                {"BACKGRND", "Opaque", 0, Backgrnd, 0},
    {"OSD", "off", 0, Osd, 0},                             {"OSD", "yes", 0, Osd, 0},
    {"magnifier", "on", 0, Magnifier, 1},                  {"MAGNIFIER", "1", 0, Magnifier, 1},
    {"MAGNIFIER", "Off", 0, Magnifier, 0},                 {"DISPLAY", "all", 0, Display, kDisplayAll},
    {"DISPLAY", "monitor", 0, Display, kDisplayAll},       {"Display", "Pointer", 0, Display, kDisplayPointer},
    {"DISPLAY", "PRIMARY", 0, Display, kDisplayPrimary},
};

TEST_F(ExtensionTest, SetStoresWhatItSays) {
  const OverlaySettings& s = g_state.settings;
  for (const SetCase& c : kSetCases) {
    EXPECT_EQ(Command({"SET", c.option, c.value}), c.result) << c.option << " " << c.value;
    EXPECT_EQ(c.read(s), c.expected) << c.option << " " << c.value;
  }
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
