#include "capture/capture_grab.h"

#include "script/error_text.h"
#include "capture/window_grab.h"
#include "screen/cursor.h"
#include "screen/frozen_picture.h"
#include "screen/grab.h"
#include "screen/monitors.h"

namespace {

bool Holds(const PixelRect& area, Point32 p) {
  return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
}

// SET CURSOR ON: the pointer as INIT recorded it, where the capture holds that spot and the
// frozen screen is still what the user sees (the overlay is up, its picture holds the pointer
// already; or UNINIT ran and the pointer has not moved since); elsewhere as it is now.
void DrawCursorInto(HBITMAP bitmap, const PixelRect& area) {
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
PixelRect GrabbedArea(HBITMAP bitmap, const PixelRect* rect) {
  if (rect) return *rect;
  BITMAP b = {};
  GetObjectA(bitmap, sizeof b, &b);
  return PixelRect{0, 0, b.bmWidth - 1, b.bmHeight - 1};
}

// The whole primary display, as a capture with no rectangle takes it.
PixelRect PrimaryPixels(const Rect32& p) { return PixelRect{p.left, p.top, p.right - 1, p.bottom - 1}; }

}  // namespace

HBITMAP GrabCapture(const CaptureSource& source, int32_t* result) {
  if (source.kind == kSourceWindow) return GrabWindow(source.window, result);
  *result = kStatusGrabFailed;
  const PixelRect* rect = source.kind == kSourceRect ? &source.rect : nullptr;
  GrabFailure failure;
  FrozenView view;
  const bool frozen = FrozenPicture(&view);
  // A frozen picture's primary display is INIT's, whatever the display has become since.
  HBITMAP bitmap = frozen ? CopyFromPicture(view.dc, view.area, rect ? *rect : PrimaryPixels(view.primary), &failure)
                          : GrabScreen(rect, &failure);
  if (!bitmap && failure.unreadable)
    Fail(kStatusGrabFailed, "cannot read a %lldx%lld rectangle of the %s", failure.width, failure.height,
         frozen ? "frozen picture" : "screen");
  else if (!bitmap)
    Fail(kStatusGrabFailed, "cannot grab a %lldx%lld rectangle", failure.width, failure.height);
  if (!bitmap) return nullptr;
  // The frozen picture holds the pointer as INIT recorded it already.
  if (!frozen) DrawCursorInto(bitmap, GrabbedArea(bitmap, rect));
  *result = kStatusOk;
  return bitmap;
}
