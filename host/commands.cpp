// CommandProc: keyword dispatch of the extension's command, and FIELDSEP.
#include <stdlib.h>

#include "capture/capture_command.h"
#include "script/args.h"
#include "script/buffers.h"
#include "script/error_text.h"
#include "host/exports.h"
#include "script/keywords.h"
#include "overlay/selection_mode.h"
#include "overlay/settings.h"
#include "screen/dpi.h"

namespace {

int32_t SetFieldSeparator() {
  const char* text = NextArg();
  if (!text) return Fail(kStatusMissingArgument, "FIELDSEP needs a separator text");
  // Out of memory keeps the earlier separator.
  if (char* copy = CopyText(text)) {
    free(g_state.fieldSeparator);
    g_state.fieldSeparator = copy;
  }
  return kStatusOk;
}

const KeywordRow kCommandTable[] = {
    {"FIELDSEP", 1}, {"INIT", 2}, {"UNINIT", 3}, {"SET", 4}, {"SCREENCAPTURE", 5}, {"CLIPBOARD", 6},
};

// Indexed by the table's numbers.
int32_t (*const kCommandHandlers[])() = {
    nullptr, SetFieldSeparator, EnterSelectionMode, LeaveSelectionMode, SetOverlayOption,
    CaptureScreenCommand, ClipboardCommand,
};

int32_t RunCommand(char* block) {
  EnsureHostBuffers();
  const bool whole = SplitArgs(block);
  g_state.statusWord = kStatusOk;
  ClearErrorText();
  if (g_state.resultBuffer) g_state.resultBuffer[0] = 0;
  // A cut list would be another command, a shorter path or value.
  if (!whole) {
    g_state.statusWord = kStatusArgsTooLong;
    const unsigned long length = static_cast<unsigned long>(g_state.argsLength), limit = kArgSlotSize - 1;
    if (!length)
      return Fail(kStatusArgsTooLong, "the arguments are longer than the %lu bytes the library reads", limit);
    return Fail(kStatusArgsTooLong, "the arguments are %lu bytes long, %lu more than the %lu bytes the library reads",
                length, length - limit, limit);
  }
  const char* keyword = NextArg();
  if (!keyword) return Fail(kStatusMissingArgument, "no command keyword");
  const int number = LookupKeyword(kCommandTable, keyword);
  if (number == 0) return Fail(kStatusUnknownCommand, "unknown command %s", Quoted(keyword).text);
  const int32_t result = kCommandHandlers[number]();
  // A picture that was not written or copied is reported through the StatusWord as well.
  if (result == kStatusNoMemory || result == kStatusWriteFailed || result == kStatusClipboardFailed ||
      result == kStatusWindowFailed || result == kStatusScrollStopped || result == kStatusScrollMismatch ||
      result == kStatusNoScrolling)
    g_state.statusWord = result;
  return result;
}

}  // namespace

int32_t TARVEX_STDCALL CommandProc(char* block) {
  const ScreenCall call = EnterScreenCall();
  const int32_t result = RunCommand(block);
  LeaveScreenCall(call);
  return result;
}
