#include "capture/capture_args.h"
#include "capture/capture_command.h"
#include "capture/capture_grab.h"
#include "capture/image_file.h"
#include "capture/jpeg_writer.h"
#include "capture/scroll_capture.h"
#include "capture/target_path.h"
#include "script/error_text.h"

namespace {

// Refused before any file is touched.
int32_t CheckQuality(const CaptureFormat& format) {
  if (format.kind == kFormatBmp || format.quality >= 0) return kStatusOk;
  const bool jpeg = format.kind == kFormatJpeg;
  return Fail(kStatusWriteFailed, "%s %s %d is below 0", jpeg ? "JPEG" : "PNG", jpeg ? "quality" : "level",
              static_cast<int>(format.quality));
}

// The format first, so a wrong one scrolls nothing; a picture stopped by a limit is written too.
int32_t ScrolledToFile(const char* path, const char* formatText, const CaptureSource& source) {
  CaptureFormat format;
  if (!ParseCaptureFormat(formatText, &format)) return Fail(kStatusBadValue, "unknown capture format %s", Quoted(formatText).text);
  int32_t result = CheckQuality(format);
  if (result != kStatusOk) return result;
  StripPicture picture;
  result = CaptureScrolled(source.window, format.kind == kFormatJpeg ? kJpegMostRows : INT32_MAX, &picture);
  if (result != kStatusOk && result != kStatusScrollStopped) return result;
  // The reason a limit gave stays unless the write fails.
  const int32_t written = SavePictureFile(path, format, StripsAsPicture(picture), g_state.overlayWindow);
  FreeStrips(&picture);
  return written == kStatusOk ? result : written;
}

}  // namespace

int32_t CaptureToFile(const char* path, const char* formatText, const CaptureSource& source) {
  // A folder would be moved aside to make room for the file.
  if (NamesFolder(path)) return Fail(kStatusWriteFailed, "cannot write \"%s\": it is a folder", path);
  if (source.kind == kSourceScroll) return ScrolledToFile(path, formatText, source);
  int32_t result = kStatusOk;
  HBITMAP bitmap = GrabCapture(source, &result);
  if (!bitmap) return result;
  CaptureFormat format;
  if (!ParseCaptureFormat(formatText, &format))
    result = Fail(kStatusBadValue, "unknown capture format %s", Quoted(formatText).text);
  if (result == kStatusOk) result = CheckQuality(format);
  // The box is owned by the overlay while it is up, so it stands above it and the overlay's
  // input (and with it the host's events) stays out of the box's own message loop.
  if (result == kStatusOk) result = SaveBitmapFile(path, format, bitmap, g_state.overlayWindow);
  DeleteObject(bitmap);
  return result;
}
