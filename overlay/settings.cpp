#include "overlay/settings.h"

#include <stdlib.h>
#include <string.h>

#include "script/args.h"
#include "script/buffers.h"
#include "script/error_text.h"
#include "script/keywords.h"
#include "script/numbers.h"
#include "overlay/band.h"
#include "overlay/color.h"
#include "overlay/keys.h"
#include "screen/frozen_picture.h"
#include "state.h"

namespace {

const int32_t kDefaultCancelKey = 0x1B;
const uint32_t kDefaultBackColor = 0x0000FFFF;
const uint32_t kDefaultTextColor = 0x000000FF;

// Empty differs from none; when memory runs out the member becomes none.
void StoreText(char** member, const char* value) {
  free(*member);
  *member = CopyText(value);
}

int32_t SetDoneEvent(const char* value) {
  StoreText(&g_state.settings.doneEvent, value);
  return kStatusOk;
}

int32_t SetCancelEvent(const char* value) {
  StoreText(&g_state.settings.cancelEvent, value);
  return kStatusOk;
}

int32_t SetCancelKey(const char* value) {
  // One character is its own key code, unchanged; a longer value names a key.
  if (value[0] != 0 && value[1] == 0)
    g_state.settings.cancelKey = static_cast<unsigned char>(value[0]);
  else
    LookupKeyName(value, &g_state.settings.cancelKey);
  return kStatusOk;
}

int32_t SetCaption(const char* value) {
  StoreText(&g_state.settings.text, value);
  return kStatusOk;
}

int32_t SetBackColor(const char* value) {
  g_state.settings.backColor = ParseColor(value);
  return kStatusOk;
}

int32_t SetTextColor(const char* value) {
  g_state.settings.textColor = ParseColor(value);
  return kStatusOk;
}

int32_t SetBackground(const char* value) {
  if (TextEqualsNoCase(value, "TRANSPARENT"))
    g_state.settings.backgrnd = 1;
  else if (TextEqualsNoCase(value, "OPAQUE"))
    g_state.settings.backgrnd = 0;
  else
    return Fail(kStatusBadValue, "BACKGRND must be OPAQUE or TRANSPARENT, not %s", Quoted(value).text);
  return kStatusOk;
}

// ON or OFF; any other value leaves the switch as it is.
int32_t SetSwitch(int32_t* member, const char* value) {
  if (TextEqualsNoCase(value, "ON")) *member = 1;
  if (TextEqualsNoCase(value, "OFF")) *member = 0;
  return kStatusOk;
}

int32_t SetOsd(const char* value) { return SetSwitch(&g_state.settings.osd, value); }
int32_t SetMagnifier(const char* value) { return SetSwitch(&g_state.settings.magnifier, value); }
int32_t SetAdjust(const char* value) { return SetSwitch(&g_state.settings.adjust, value); }
int32_t SetCursorShown(const char* value) { return SetSwitch(&g_state.settings.cursor, value); }

// OFF frees the picture UNINIT kept; a picture in use by the overlay stays until UNINIT.
int32_t SetFrozen(const char* value) {
  if (TextEqualsNoCase(value, "ON")) {
    g_state.settings.frozen = 1;
  } else if (TextEqualsNoCase(value, "OFF")) {
    g_state.settings.frozen = 0;
    ReleaseFrozenPicture();
  } else {
    return Fail(kStatusBadValue, "FROZEN must be ON or OFF, not %s", Quoted(value).text);
  }
  return kStatusOk;
}

// One of the choices' words (rows number them from 1, the member from 0); any other value
// leaves the member as it is.
template <int N>
int32_t SetChoice(int32_t* member, const KeywordRow (&choices)[N], const char* value) {
  const int choice = LookupKeyword(choices, value);
  if (choice != 0) *member = choice - 1;
  return kStatusOk;
}

const KeywordRow kDisplayChoices[] = {
    {"PRIMARY", kDisplayPrimary + 1}, {"ALL", kDisplayAll + 1}, {"POINTER", kDisplayPointer + 1}};
const KeywordRow kCoordinateChoices[] = {{"LOGICAL", kCoordinatesLogical + 1}, {"PHYSICAL", kCoordinatesPhysical + 1}};
const KeywordRow kSnapChoices[] = {{"OFF", kSnapOff + 1}, {"WINDOWS", kSnapWindows + 1}, {"CONTROLS", kSnapControls + 1}};

int32_t SetDisplay(const char* value) { return SetChoice(&g_state.settings.display, kDisplayChoices, value); }
int32_t SetCoordinates(const char* value) {
  return SetChoice(&g_state.settings.coordinates, kCoordinateChoices, value);
}
int32_t SetSnap(const char* value) { return SetChoice(&g_state.settings.snap, kSnapChoices, value); }

// "W<separator>H", both whole numbers from 1 to `most`, digits alone; SIZE's x in either case.
bool ReadCaptureSize(const char* value, char separator, int32_t most, CaptureSize* size) {
  int32_t parts[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    if (*value < '0' || *value > '9') return false;
    while (*value >= '0' && *value <= '9') {
      parts[i] = parts[i] * 10 + (*value++ - '0');
      if (parts[i] > most) return false;
    }
    const char next = *value++;
    if (i == 0 ? next != separator && !(separator == 'x' && next == 'X') : next != 0) return false;
  }
  if (parts[0] < 1 || parts[1] < 1) return false;
  *size = CaptureSize{parts[0], parts[1]};
  return true;
}

// OFF, or a shape or size that ReadCaptureSize takes; anything else changes nothing.
int32_t SetCaptureSize(CaptureSize* member, const char* option, char separator, int32_t most, const char* value) {
  if (TextEqualsNoCase(value, "OFF")) {
    *member = CaptureSize{};
    return kStatusOk;
  }
  if (!ReadCaptureSize(value, separator, most, member))
    return Fail(kStatusBadValue, "%s must be W%cH with whole numbers from 1 to %d, or OFF, not %s", option, separator,
                static_cast<int>(most), Quoted(value).text);
  return kStatusOk;
}

int32_t SetAspect(const char* value) { return SetCaptureSize(&g_state.settings.aspect, "ASPECT", ':', 1000, value); }
int32_t SetSize(const char* value) { return SetCaptureSize(&g_state.settings.size, "SIZE", 'x', 32767, value); }

// OFF, LAST, or left|top|right|bottom, put in order, with a width and a height; anything else
// changes nothing.
int32_t SetSelection(const char* value) {
  OverlaySettings& settings = g_state.settings;
  if (TextEqualsNoCase(value, "OFF")) {
    settings.selection = kSelectionOff;
    return kStatusOk;
  }
  if (TextEqualsNoCase(value, "LAST")) {
    settings.selection = kSelectionLast;
    return kStatusOk;
  }
  int32_t n[4];
  if (!ReadNumberList(value, n, 4))
    return Fail(kStatusBadValue, "SELECTION must be four numbers (left, top, right, bottom), LAST or OFF, not %s",
                Quoted(value).text);
  Point32 a = {n[0], n[1]}, b = {n[2], n[3]};
  OrderCorners(&a, &b);
  const PixelRect r = {a.x, a.y, b.x, b.y};
  if (IsFlatRect(r))
    return Fail(kStatusBadValue, "SELECTION %s has no width or height", Quoted(value).text);
  settings.selection = kSelectionRect;
  settings.selectionRect = r;
  return kStatusOk;
}

// Digits alone, from low to high; anything else changes nothing.
int32_t SetWholeNumber(int32_t* member, const char* option, int32_t low, int32_t high, const char* value) {
  int64_t n = 0;
  const char* p = value;
  for (; *p >= '0' && *p <= '9' && n <= high; ++p) n = n * 10 + (*p - '0');
  if (p == value || *p || n < low || n > high)
    return Fail(kStatusBadValue, "%s must be a whole number from %d to %d, not %s", option, static_cast<int>(low),
                static_cast<int>(high), Quoted(value).text);
  *member = static_cast<int32_t>(n);
  return kStatusOk;
}

int32_t SetScrollStep(const char* value) {
  return SetWholeNumber(&g_state.settings.scrollStep, "SCROLLSTEP", 1, kMaxScrollStep, value);
}
int32_t SetScrollDelay(const char* value) {
  return SetWholeNumber(&g_state.settings.scrollDelay, "SCROLLDELAY", 0, kMaxScrollDelay, value);
}
int32_t SetScrollMost(const char* value) {
  return SetWholeNumber(&g_state.settings.scrollMost, "SCROLLMAX", 1, kMaxScrollRows, value);
}

const KeywordRow kScrollMethods[] = {
    {"LINES", kScrollLines + 1}, {"PAGES", kScrollPages + 1}, {"WHEEL", kScrollWheel + 1}};

int32_t SetScrollMethod(const char* value) {
  const int choice = LookupKeyword(kScrollMethods, value);
  if (choice == 0)
    return Fail(kStatusBadValue, "SCROLLMETHOD must be LINES, PAGES or WHEEL, not %s", Quoted(value).text);
  g_state.settings.scrollMethod = choice - 1;
  return kStatusOk;
}

struct OptionRow {
  const char* option;
  int32_t (*apply)(const char* value);
};

// Tried in this order; the first match is carried out.
const OptionRow kOptionChain[] = {
    {"DONEEVENT", SetDoneEvent}, {"CANCELEVENT", SetCancelEvent}, {"CANCELKEY", SetCancelKey},
    {"TEXT", SetCaption},        {"BACKCOLOR", SetBackColor},     {"TEXTCOLOR", SetTextColor},
    {"BACKGRND", SetBackground}, {"OSD", SetOsd},             {"MAGNIFIER", SetMagnifier},
    {"DISPLAY", SetDisplay},     {"COORDINATES", SetCoordinates}, {"SNAP", SetSnap},
    {"ADJUST", SetAdjust},       {"CURSOR", SetCursorShown},      {"FROZEN", SetFrozen},
    {"ASPECT", SetAspect},       {"SIZE", SetSize},               {"SELECTION", SetSelection},
    {"SCROLLSTEP", SetScrollStep}, {"SCROLLDELAY", SetScrollDelay}, {"SCROLLMETHOD", SetScrollMethod},
    {"SCROLLMAX", SetScrollMost},
};

}  // namespace

void SetDefaultOverlaySettings() {
  g_state.settings = OverlaySettings{};
  g_state.settings.osd = 1;
  g_state.settings.backgrnd = 0;
  g_state.settings.cancelKey = kDefaultCancelKey;
  g_state.settings.backColor = kDefaultBackColor;
  g_state.settings.textColor = kDefaultTextColor;
  g_state.settings.scrollStep = kDefaultScrollStep;
  g_state.settings.scrollDelay = 0;
  g_state.settings.scrollMethod = kScrollLines;
  g_state.settings.scrollMost = kDefaultScrollRows;
}

void ReleaseOverlaySettings() {
  free(g_state.settings.text);
  free(g_state.settings.doneEvent);
  free(g_state.settings.cancelEvent);
  g_state.settings.text = g_state.settings.doneEvent = g_state.settings.cancelEvent = nullptr;
}

int32_t SetOverlayOption() {
  const char* option = NextArg();
  const char* value = NextArg();
  if (!option) return Fail(kStatusMissingArgument, "SET needs an option and a value");
  if (!value) return Fail(kStatusMissingArgument, "SET %s needs a value", Quoted(option).text);
  for (const OptionRow& row : kOptionChain) {
    if (TextEqualsNoCase(row.option, option)) return row.apply(value);
  }
  return Fail(kStatusBadValue, "unknown SET option %s", Quoted(option).text);
}
