#include "capture/bmp_writer.h"
#include "capture/capture_args.h"
#include "capture/capture_command.h"
#include "capture/grab.h"
#include "host/error_text.h"

namespace {

int32_t FailGrab(const Rect32* rect) {
  const long long width = rect ? int64_t{rect->right} - rect->left + 1 : GetSystemMetrics(SM_CXSCREEN);
  const long long height = rect ? int64_t{rect->bottom} - rect->top + 1 : GetSystemMetrics(SM_CYSCREEN);
  return Fail(kStatusGrabFailed, "cannot grab a %lldx%lld rectangle", width, height);
}

}  // namespace

int32_t CaptureToFile(const char* path, const char* formatText, const Rect32* rect) {
  HBITMAP bitmap = GrabScreen(rect);
  if (!bitmap) return FailGrab(rect);
  CaptureFormat format;
  if (!ParseCaptureFormat(formatText, &format)) {
    DeleteObject(bitmap);
    return Fail(kStatusBadValue, "unknown capture format %s", Quoted(formatText).text);
  }
  SaveBitmapFile(path, format.kind, format.quality, bitmap);
  DeleteObject(bitmap);
  return g_state.statusWord;
}
