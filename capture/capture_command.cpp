#include "capture/capture_command.h"

#include "capture/bmp_writer.h"
#include "capture/capture_args.h"
#include "capture/grab.h"
#include "host/args.h"

int32_t CaptureScreenCommand() {
  const char* path = NextArg();
  const char* formatText = NextArg();
  const char* rectText = NextArg();
  if (!path) return kStatusMissingArgument;
  if (!formatText) formatText = "";
  if (!rectText) rectText = "";
  HBITMAP bitmap = nullptr;
  if (*rectText) {
    const Rect32 rect = ParseCaptureRect(rectText);
    bitmap = GrabScreen(&rect);
  } else {
    bitmap = GrabScreen(nullptr);
  }
  if (!bitmap) return kStatusGrabFailed;
  BITMAP description = {};
  GetObjectA(bitmap, sizeof description, &description);
  CaptureFormat format;
  if (!ParseCaptureFormat(formatText, &format)) {
    DeleteObject(bitmap);
    return kStatusBadValue;
  }
  SaveBitmapFile(path, format.jpegFlag, format.quality, bitmap, description);
  DeleteObject(bitmap);
  return g_state.statusWord;
}
