// Feeds CommandProc and FuncProc sequences of arbitrary blocks of up to 1 KiB.
// Input: 40 bytes of Selection record, then per call: kind, two length bytes, the bytes.
#include <stdlib.h>
#include <string.h>

#include "host/exports.h"
#include "overlay/settings.h"

namespace {

const size_t kScanned = 260;
const size_t kMaxBlock = 1024;

// Whether the list ends within the bytes read: a NUL after a NUL or a caret.
bool EndsInTime(const char* block) {
  for (size_t i = 1; i < kScanned; ++i)
    if (block[i] == 0 && (block[i - 1] == 0 || block[i - 1] == '^')) return true;
  return false;
}

void Reset() {
  free(g_state.resultBuffer);
  free(g_state.fieldSeparator);
  free(g_state.settings.text);
  free(g_state.settings.doneEvent);
  free(g_state.settings.cancelEvent);
  g_state = ExtensionState{};
  SetDefaultOverlaySettings();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reset();
  if (size >= sizeof(SelectionRecord)) {
    memcpy(&g_state.selection, data, sizeof(SelectionRecord));
    data += sizeof(SelectionRecord);
    size -= sizeof(SelectionRecord);
  }
  while (size >= 3) {
    const uint8_t kind = data[0];
    size_t length = (size_t(data[1]) << 8 | data[2]) % (kMaxBlock + 1);
    data += 3;
    size -= 3;
    if (length > size) length = size;
    // The library may read 260 bytes of any block; what lies past a short one comes from
    // the kind byte, so some blocks have no end of list at all.
    const size_t allocated = length > kScanned ? length : kScanned;
    char* block = static_cast<char*>(malloc(allocated));
    memset(block, (kind & 2) ? 0 : 'A' + (kind >> 4), allocated);
    memcpy(block, data, length);
    data += length;
    size -= length;
    const bool whole = EndsInTime(block);
    if (kind & 1) {
      // A list cut by the read is refused, never acted on.
      if ((CommandProc(block) == kStatusArgsTooLong) == whole) abort();
      if (g_state.resultBuffer && g_state.resultBuffer[0] != 0) abort();
      // A reason is one line, inside its field.
      if (strnlen(g_state.errorText, kErrorTextSize) == kErrorTextSize || strpbrk(g_state.errorText, "\r\n"))
        abort();
    } else if (const char* text = FuncProc(block)) {
      const size_t n = strlen(text);
      if (!whole || (text == g_state.resultBuffer && n >= g_state.resultCapacity)) abort();
    } else if (whole != (g_state.statusWord != kStatusArgsTooLong)) {
      abort();
    }
    StatProc();
    // SET takes a shape or size whole or not at all.
    const CaptureSize& a = g_state.settings.aspect;
    const CaptureSize& f = g_state.settings.size;
    if ((a.width == 0) != (a.height == 0) || a.width < 0 || a.width > 1000 || a.height < 0 || a.height > 1000) abort();
    if ((f.width == 0) != (f.height == 0) || f.width < 0 || f.width > 32767 || f.height < 0 || f.height > 32767) abort();
    // SELECTION is one of its three choices, a rectangle in order with a width and a height.
    const PixelRect& r = g_state.settings.selectionRect;
    if (g_state.settings.selection < kSelectionOff || g_state.settings.selection > kSelectionLast) abort();
    if (g_state.settings.selection == kSelectionRect && IsFlatRect(r)) abort();
    // FROZEN is a switch; and with no screen here no picture is ever kept, so FROZEN is empty.
    if (g_state.settings.frozen != 0 && g_state.settings.frozen != 1) abort();
    if (g_state.frozen.bitmap || g_state.frozen.dc) abort();
    free(block);
  }
  return 0;
}
