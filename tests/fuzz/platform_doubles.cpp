// Stand-ins for the handlers and the monitor and DPI queries that need a screen, so the native fuzz
// build links the real argument intake, dispatch, functions, SET and capture argument
// parsing around them.
#include "capture/capture_args.h"
#include "capture/capture_command.h"
#include "capture/clipboard_copy.h"
#include "script/error_text.h"
#include "screen/dpi.h"
#include "screen/monitors.h"
#include "screen/frozen_picture.h"
#include "screen/pixel.h"
#include "screen/scale.h"
#include "overlay/selection_mode.h"

int32_t EnterSelectionMode() {
  g_state.selection = SelectionRecord{};
  return kStatusOk;
}

int32_t LeaveSelectionMode() { return kStatusOk; }

namespace {

// A handle's text is read as the real grab reads it; no window exists here.
int32_t CaptureSourceResult(const CaptureSource& source) {
  uint32_t handle = 0;
  if (source.kind == kSourceScroll) {
    ScrollTarget target;
    const int32_t verdict = ReadScrollTarget(source.window, &target);
    if (verdict == kScrollBadRect) return Fail(kStatusBadValue, "bad SCROLL rectangle %s", Quoted(source.window).text);
    if (verdict == kScrollBadHandle) return Fail(kStatusWindowFailed, "not a window: %s", Quoted(source.window).text);
    return Fail(kStatusWindowFailed, "not a window: %lu", static_cast<unsigned long>(target.handle));
  }
  if (source.kind != kSourceWindow) return kStatusOk;
  if (*source.window && !ReadHandle(source.window, &handle))
    return Fail(kStatusWindowFailed, "not a window: %s", Quoted(source.window).text);
  return Fail(kStatusWindowFailed, "not a window: %lu", static_cast<unsigned long>(handle));
}

}  // namespace

int32_t CaptureToFile(const char*, const char* formatText, const CaptureSource& source) {
  if (const int32_t result = CaptureSourceResult(source)) return result;
  CaptureFormat format;
  if (ParseCaptureFormat(formatText, &format)) return kStatusOk;
  return Fail(kStatusBadValue, "unknown capture format %s", Quoted(formatText).text);
}

int32_t CopyToClipboard(const CaptureSource& source) { return CaptureSourceResult(source); }

// No picture is ever kept here.
void ReleaseFrozenPicture() { g_state.frozen = HeldPicture{}; }

// One 1024x768 monitor.
int ListMonitors(Rect32 (&monitors)[kMaxMonitors]) {
  monitors[0] = PrimaryDisplay();
  return 1;
}

Rect32 VirtualScreen() { return PrimaryDisplay(); }

Rect32 PrimaryDisplay() { return Rect32{0, 0, 1024, 768}; }

// No per-thread DPI: one unit, nothing to map.
ScreenCall EnterScreenCall() { return ScreenCall{nullptr, nullptr}; }
void LeaveScreenCall(const ScreenCall&) {}
DpiContext EnterDpi(DpiContext) { return nullptr; }
void RestoreDpi(DpiContext) {}
int32_t MonitorDpiAt(Point32) { return 96; }
void ReadScaleMap(ScaleMap* map, DpiContext) { map->count = 0; }
PixelRect PhysicalCover(const ScaleMap&, const PixelRect& script) { return script; }
PixelRect ScriptPixels(const ScaleMap&, const Rect32& physical) {
  return PixelRect{physical.left, physical.top, physical.right - 1, physical.bottom - 1};
}

// The one monitor shows grey; nothing lies beyond it.
bool ReadPixel(Point32 p, uint32_t* color) {
  if (p.x < 0 || p.y < 0 || p.x >= 1024 || p.y >= 768) return false;
  *color = 0x00808080;
  return true;
}
