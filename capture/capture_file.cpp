#include "capture/capture_args.h"
#include "capture/capture_command.h"
#include "capture/image_file.h"
#include "capture/target_path.h"
#include "host/error_text.h"
#include "screen/cursor.h"
#include "screen/grab.h"

namespace {

// Refused before any file is touched.
int32_t CheckQuality(const CaptureFormat& format) {
  if (format.kind == kFormatBmp || format.quality >= 0) return kStatusOk;
  const bool jpeg = format.kind == kFormatJpeg;
  return Fail(kStatusWriteFailed, "%s %s %d is below 0", jpeg ? "JPEG" : "PNG", jpeg ? "quality" : "level",
              static_cast<int>(format.quality));
}

bool Holds(const Rect32& area, Point32 p) {
  return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
}

// SET CURSOR ON: the pointer as INIT recorded it, where the capture holds that spot and the
// frozen screen is still what the user sees (the overlay is up, its picture holds the pointer
// already; or UNINIT ran and the pointer has not moved since); elsewhere as it is now.
void DrawCursorInto(HBITMAP bitmap, const Rect32& area) {
  if (!g_state.settings.cursor) return;
  const CursorRecord& recorded = g_state.recordedCursor;
  const bool onRecorded = recorded.cursor && Holds(area, recorded.at);
  if (onRecorded && g_state.overlayWindow) return;
  CursorRecord now;
  const bool haveNow = CurrentCursor(&now);
  const bool frozen =
      onRecorded && haveNow && now.at.x == g_state.pointerAtUninit.x && now.at.y == g_state.pointerAtUninit.y;
  if (!frozen && !haveNow) return;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, bitmap);
  DrawCursorRecord(dc, frozen ? recorded : now, Point32{area.left, area.top});
  SelectObject(dc, old);
  DeleteDC(dc);
}

// What the grab holds: the rectangle, or the whole primary display.
Rect32 GrabbedArea(HBITMAP bitmap, const Rect32* rect) {
  if (rect) return *rect;
  BITMAP b = {};
  GetObjectA(bitmap, sizeof b, &b);
  return Rect32{0, 0, b.bmWidth - 1, b.bmHeight - 1};
}

int32_t Capture(const char* path, const char* formatText, const Rect32* rect) {
  // A folder would be moved aside to make room for the file.
  if (NamesFolder(path)) return Fail(kStatusWriteFailed, "cannot write \"%s\": it is a folder", path);
  HBITMAP bitmap = GrabScreen(rect);
  if (!bitmap) return kStatusGrabFailed;
  DrawCursorInto(bitmap, GrabbedArea(bitmap, rect));
  CaptureFormat format;
  int32_t result = kStatusOk;
  if (!ParseCaptureFormat(formatText, &format))
    result = Fail(kStatusBadValue, "unknown capture format %s", Quoted(formatText).text);
  if (result == kStatusOk) result = CheckQuality(format);
  if (result == kStatusOk) result = SaveBitmapFile(path, format, bitmap);
  DeleteObject(bitmap);
  return result;
}

}  // namespace

int32_t CaptureToFile(const char* path, const char* formatText, const Rect32* rect) {
  const int32_t result = Capture(path, formatText, rect);
  // A file that was not written is reported through the StatusWord as well.
  if (result == kStatusWriteFailed || result == kStatusNoMemory) g_state.statusWord = result;
  return result;
}
