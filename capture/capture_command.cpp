#include "capture/capture_command.h"

#include "capture/capture_args.h"
#include "host/args.h"
#include "host/error_text.h"

int32_t CaptureScreenCommand() {
  const char* path = NextArg();
  const char* formatText = NextArg();
  const char* rectText = NextArg();
  if (!path) return Fail(kStatusMissingArgument, "SCREENCAPTURE needs a file path");
  if (!formatText) formatText = "";
  if (!rectText || !*rectText) return CaptureToFile(path, formatText, nullptr);
  const Rect32 rect = ParseCaptureRect(rectText);
  return CaptureToFile(path, formatText, &rect);
}
