#include "capture/bmp_writer.h"
#include "capture/capture_args.h"
#include "capture/capture_command.h"
#include "capture/grab.h"

int32_t CaptureToFile(const char* path, const char* formatText, const Rect32* rect) {
  HBITMAP bitmap = GrabScreen(rect);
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
