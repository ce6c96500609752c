// Stand-ins for the handlers that need a screen, so the native fuzz build links the real
// argument intake, dispatch, functions, SET and capture argument parsing around them.
#include "capture/capture_args.h"
#include "capture/capture_command.h"
#include "host/error_text.h"
#include "overlay/selection_mode.h"

int32_t EnterSelectionMode() {
  g_state.selection = SelectionRecord{};
  return g_state.statusWord;
}

int32_t LeaveSelectionMode() { return g_state.statusWord; }

int32_t CaptureToFile(const char*, const char* formatText, const Rect32*) {
  CaptureFormat format;
  if (ParseCaptureFormat(formatText, &format)) return g_state.statusWord;
  return Fail(kStatusBadValue, "unknown capture format %s", Quoted(formatText).text);
}
