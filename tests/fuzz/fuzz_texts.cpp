// Feeds arbitrary texts to the colour, key-name, number, number-list and capture
// format/rectangle/window readers.
#include <stdlib.h>
#include <string.h>

#include "capture/capture_args.h"
#include "script/numbers.h"
#include "overlay/color.h"
#include "overlay/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // An exact-size copy, so reading past the NUL is caught.
  char* text = static_cast<char*>(malloc(size));
  memcpy(text, data + 1, size - 1);
  text[size - 1] = 0;
  switch (data[0] % 7) {
    case 0: ParseColor(text); break;
    case 1: {
      CaptureFormat format;
      if (ParseCaptureFormat(text, &format) && (format.kind < 0 || format.kind >= kFormatCount)) abort();
      break;
    }
    case 2: ParseCaptureRect(text); break;
    case 3: {
      int32_t code = 0;
      LookupKeyName(text, &code);
      break;
    }
    case 4: ReadDecimal(text, text + strlen(text) / 2); break;
    case 5: {
      const char* handleText = nullptr;
      uint32_t handle = 0;
      if (ReadWindowText(text, &handleText) && (handleText < text || handleText > text + strlen(text))) abort();
      if (ReadHandle(text, &handle) && strspn(text, "0123456789") == 0) abort();
      break;
    }
    default: {
      // SET SELECTION's and COLOR's numbers: taken only from a text of numbers and bars.
      int32_t numbers[4];
      const bool four = ReadNumberList(text, numbers, 4), two = ReadNumberList(text, numbers, 2);
      if ((four || two) && strspn(text, "0123456789+-| \t") != strlen(text)) abort();
      if (four && two) abort();
      break;
    }
  }
  free(text);
  return 0;
}
