#include "capture/capture_command.h"

#include "capture/capture_args.h"
#include "host/args.h"
#include "host/error_text.h"
#include "screen/scale.h"

int32_t CaptureScreenCommand() {
  const char* path = NextArg();
  const char* formatText = NextArg();
  const char* rectText = NextArg();
  if (!path) return Fail(kStatusMissingArgument, "SCREENCAPTURE needs a file path");
  if (!formatText) formatText = "";
  if (!rectText || !*rectText) return CaptureToFile(path, formatText, nullptr);
  // The script's rectangle, in its units, holds these physical pixels.
  ScaleMap map;
  ReadScaleMap(&map, g_state.callerDpi);
  const Rect32 rect = PhysicalCover(map, ParseCaptureRect(rectText));
  return CaptureToFile(path, formatText, &rect);
}
