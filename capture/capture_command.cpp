#include "capture/capture_command.h"

#include "capture/capture_args.h"
#include "capture/clipboard_copy.h"
#include "script/args.h"
#include "script/error_text.h"
#include "screen/scale.h"

namespace {

// The physical pixels the script's rectangle covers, in `area`; null for an empty text (the
// whole primary display).
const PixelRect* CaptureArea(const char* rectText, PixelRect* area) {
  if (!rectText || !*rectText) return nullptr;
  ScaleMap map;
  ReadScaleMap(&map, g_state.callerDpi);
  *area = PhysicalCover(map, ParseCaptureRect(rectText));
  return area;
}

}  // namespace

int32_t CaptureScreenCommand() {
  const char* path = NextArg();
  const char* formatText = NextArg();
  const char* rectText = NextArg();
  if (!path) return Fail(kStatusMissingArgument, "SCREENCAPTURE needs a file path");
  if (!formatText) formatText = "";
  PixelRect area;
  return CaptureToFile(path, formatText, CaptureArea(rectText, &area));
}

int32_t ClipboardCommand() {
  PixelRect area;
  return CopyToClipboard(CaptureArea(NextArg(), &area));
}
