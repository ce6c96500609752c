// FuncProc: the functions, and StatProc.
#include <stdio.h>
#include <string.h>

#include "script/args.h"
#include "script/buffers.h"
#include "host/exports.h"
#include "script/keywords.h"
#include "script/numbers.h"
#include "screen/dpi.h"
#include "screen/frozen_picture.h"
#include "screen/monitors.h"
#include "screen/pixel.h"
#include "screen/scale.h"

namespace {

const char kVersionText[] = "1.0.0.0";
const int kNumberChars = 12;  // "-2147483648" and its NUL

enum {
  kVersion = 1, kRect, kStart, kEnd, kWidth, kHeight, kError, kDesktop, kMonitors, kMonitor, kScale, kWindow, kFrozen,
  kAspect, kSize, kSelection, kColor
};

const KeywordRow kFunctionTable[] = {
    {"VERSION", kVersion}, {"RECT", kRect},   {"START", kStart},
    {"END", kEnd},         {"WIDTH", kWidth}, {"HEIGHT", kHeight},
    {"ERROR", kError},     {"DESKTOP", kDesktop}, {"MONITORS", kMonitors},
    {"MONITOR", kMonitor}, {"SCALE", kScale}, {"WINDOW", kWindow},
    {"FROZEN", kFrozen},   {"ASPECT", kAspect},   {"SIZE", kSize},
    {"SELECTION", kSelection}, {"COLOR", kColor},
};

// Writes up to four numbers joined by the FieldSeparator, growing the buffer so a long
// separator never overruns it.
void WriteNumbers(const int32_t* numbers, int count) {
  const size_t sepLength = strlen(g_state.fieldSeparator);
  if (!ReserveResult(count * kNumberChars + (count - 1) * sepLength)) return;
  char* out = g_state.resultBuffer;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      memcpy(out, g_state.fieldSeparator, sepLength);
      out += sepLength;
    }
    out += sprintf(out, "%d", static_cast<int>(numbers[i]));
  }
}

void WriteErrorText() {
  const size_t size = strlen(g_state.errorText) + 1;
  if (ReserveResult(size)) memcpy(g_state.resultBuffer, g_state.errorText, size);
}

// As SCREENCAPTURE takes it: right and bottom inclusive.
void WriteInclusiveRect(const Rect32& r) {
  const int32_t numbers[] = {r.left, r.top, r.right - 1, r.bottom - 1};
  WriteNumbers(numbers, 4);
}

// ASPECT and SIZE: "16:9", "200x100", or OFF.
void WriteCaptureSize(const CaptureSize& size, char separator) {
  if (!ReserveResult(2 * kNumberChars)) return;
  if (size.width == 0)
    strcpy(g_state.resultBuffer, "OFF");
  else
    sprintf(g_state.resultBuffer, "%d%c%d", static_cast<int>(size.width), separator, static_cast<int>(size.height));
}

// MONITOR n: false when there is no monitor n.
bool WriteMonitor() {
  Rect32 monitors[kMaxMonitors];
  const int count = ListMonitors(monitors);
  const char* text = NextArg();
  const int32_t n = text ? ReadDecimal(text) : 0;
  if (n < 1 || n > count) return false;
  WriteInclusiveRect(monitors[n - 1]);
  return true;
}

// SCALE n: monitor n's scale in whole percent (n = 1, the primary, when left off); false
// when there is no monitor n.
bool WriteScale() {
  Rect32 monitors[kMaxMonitors];
  const int count = ListMonitors(monitors);
  const char* text = NextArg();
  const int32_t n = text && *text ? ReadDecimal(text) : 1;
  if (n < 1 || n > count) return false;
  const int32_t dpi = MonitorDpiIn(monitors[n - 1]);
  const int32_t percent = (dpi * 100 + kBaseDpi / 2) / kBaseDpi;
  WriteNumbers(&percent, 1);
  return true;
}

// FROZEN: what the frozen picture shows, in the script's units, as a capture takes it; empty
// with none.
void WriteFrozenArea() {
  FrozenView view;
  if (!FrozenPicture(&view)) return;
  const PixelRect r = ScriptPixels(view.scale, view.area);
  const int32_t numbers[] = {r.left, r.top, r.right, r.bottom};
  WriteNumbers(numbers, 4);
}

// SELECTION: the rectangle SET SELECTION set, as RECT gives one, or LAST or OFF.
void WriteSetSelection() {
  const OverlaySettings& settings = g_state.settings;
  if (settings.selection == kSelectionRect) {
    const PixelRect& r = settings.selectionRect;
    const int32_t numbers[] = {r.left, r.top, r.right, r.bottom};
    WriteNumbers(numbers, 4);
  } else if (ReserveResult(sizeof "LAST")) {
    strcpy(g_state.resultBuffer, settings.selection == kSelectionLast ? "LAST" : "OFF");
  }
}

// COLOR x|y: the pixel's red, green and blue, the point in the script's units; the empty text
// for a point on no monitor. False without two numbers.
bool WriteColor() {
  const char* text = NextArg();
  int32_t xy[2];
  if (!text || !ReadNumberList(text, xy, 2)) return false;
  // A frozen picture's point is mapped as the display was when it was taken.
  FrozenView view;
  if (!FrozenPicture(&view)) ReadScaleMap(&view.scale, g_state.callerDpi);
  // A logical pixel's colour is its first physical pixel's, as a capture of it begins there.
  const PixelRect cover = PhysicalCover(view.scale, PixelRect{xy[0], xy[1], xy[0], xy[1]});
  uint32_t color;
  if (!ReadPixel(Point32{cover.left, cover.top}, &color)) return true;
  const int32_t rgb[] = {static_cast<int32_t>(color & 0xFF), static_cast<int32_t>((color >> 8) & 0xFF),
                         static_cast<int32_t>((color >> 16) & 0xFF)};
  WriteNumbers(rgb, 3);
  return true;
}

// The monitors in the script's units: in LOGICAL mode as the caller's own context sees them.
DpiContext EnterScriptUnits() {
  return g_state.settings.coordinates == kCoordinatesLogical ? EnterDpi(g_state.callerDpi) : nullptr;
}

char* RunFunction(char* block) {
  EnsureHostBuffers();
  const bool whole = SplitArgs(block);
  if (!g_state.resultBuffer) return nullptr;
  g_state.resultBuffer[0] = 0;
  if (!whole) {
    g_state.statusWord = kStatusArgsTooLong;
    return nullptr;
  }
  const char* keyword = NextArg();
  if (!keyword) {
    g_state.statusWord = kStatusMissingFunction;
    return nullptr;
  }
  const int number = LookupKeyword(kFunctionTable, keyword);
  if (number == 0) {
    g_state.statusWord = kStatusUnknownFunction;
    return g_state.resultBuffer;
  }
  const SelectionRecord& s = g_state.selection;
  if (number == kVersion) {
    g_state.statusWord = kStatusOk;
    return const_cast<char*>(kVersionText);
  }
  if (number == kRect) {
    if (IsFlatRect(s.rect)) return g_state.resultBuffer;
    const int32_t r[] = {s.rect.left, s.rect.top, s.rect.right, s.rect.bottom};
    WriteNumbers(r, 4);
  } else if (number == kStart || number == kEnd) {
    const Point32& p = number == kStart ? s.start : s.end;
    const int32_t xy[] = {p.x, p.y};
    WriteNumbers(xy, 2);
  } else if (number == kError) {
    WriteErrorText();
  } else if (number == kDesktop || number == kMonitors || number == kMonitor) {
    const DpiContext screen = EnterScriptUnits();
    bool found = true;
    if (number == kDesktop) {
      WriteInclusiveRect(VirtualScreen());
    } else if (number == kMonitors) {
      Rect32 monitors[kMaxMonitors];
      const int32_t count = ListMonitors(monitors);
      WriteNumbers(&count, 1);
    } else {
      found = WriteMonitor();
    }
    RestoreDpi(screen);
    if (!found) {
      g_state.statusWord = kStatusUnknownFunction;
      return g_state.resultBuffer;
    }
  } else if (number == kWindow) {
    // The handle in decimal, as the interpreter's window functions take it.
    if (ReserveResult(kNumberChars))
      sprintf(g_state.resultBuffer, "%lu", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(g_state.pickedWindow)));
  } else if (number == kFrozen) {
    WriteFrozenArea();
  } else if (number == kAspect) {
    WriteCaptureSize(g_state.settings.aspect, ':');
  } else if (number == kSize) {
    WriteCaptureSize(g_state.settings.size, 'x');
  } else if (number == kSelection) {
    WriteSetSelection();
  } else if (number == kColor) {
    if (!WriteColor()) {
      g_state.statusWord = kStatusMissingFunction;
      return nullptr;
    }
  } else if (number == kScale) {
    if (!WriteScale()) {
      g_state.statusWord = kStatusUnknownFunction;
      return g_state.resultBuffer;
    }
  } else {
    WriteNumbers(number == kWidth ? &s.width : &s.height, 1);
  }
  g_state.statusWord = kStatusOk;
  return g_state.resultBuffer;
}

}  // namespace

char* TARVEX_STDCALL FuncProc(char* block) {
  const ScreenCall call = EnterScreenCall();
  char* result = RunFunction(block);
  LeaveScreenCall(call);
  return result;
}

int32_t TARVEX_STDCALL StatProc() { return g_state.statusWord; }
