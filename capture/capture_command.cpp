#include "capture/capture_command.h"

#include "capture/capture_args.h"
#include "capture/clipboard_copy.h"
#include "script/args.h"
#include "script/error_text.h"
#include "screen/frozen_picture.h"
#include "screen/scale.h"

namespace {

// An empty text is the whole primary display; a rectangle the physical pixels it covers.
CaptureSource SourceOf(const char* rectText) {
  CaptureSource source = {kSourceScreen, PixelRect{}, nullptr};
  if (!rectText || !*rectText) return source;
  if (ReadWindowText(rectText, &source.window)) {
    source.kind = kSourceWindow;
    return source;
  }
  if (ReadScrollText(rectText, &source.window)) {
    source.kind = kSourceScroll;
    return source;
  }
  // A frozen picture's rectangle is mapped as the display was when it was taken.
  FrozenView view;
  if (!FrozenPicture(&view)) ReadScaleMap(&view.scale, g_state.callerDpi);
  source.kind = kSourceRect;
  source.rect = PhysicalCover(view.scale, ParseCaptureRect(rectText));
  return source;
}

}  // namespace

int32_t CaptureScreenCommand() {
  const char* path = NextArg();
  const char* formatText = NextArg();
  const char* rectText = NextArg();
  if (!path) return Fail(kStatusMissingArgument, "SCREENCAPTURE needs a file path");
  if (!formatText) formatText = "";
  return CaptureToFile(path, formatText, SourceOf(rectText));
}

int32_t ClipboardCommand() { return CopyToClipboard(SourceOf(NextArg())); }
