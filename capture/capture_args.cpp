#include "capture/capture_args.h"

#include <string.h>

#include "host/keywords.h"
#include "host/numbers.h"

namespace {

const int32_t kDefaultQuality = 100;

}  // namespace

bool ParseCaptureFormat(const char* text, CaptureFormat* format) {
  if (TextEqualsNoCase(text, "BMP")) {
    *format = CaptureFormat{0, kDefaultQuality};
    return true;
  }
  if (!strstr(text, "JPEG")) return false;
  const char* colon = strchr(text, ':');
  *format = CaptureFormat{1, colon ? ReadDecimal(colon + 1) : kDefaultQuality};
  return true;
}

Rect32 ParseCaptureRect(const char* text) {
  int32_t numbers[4] = {};
  const char* p = text;
  for (int32_t& number : numbers) {
    while (*p == '|') ++p;
    if (!*p) break;
    const char* end = strchr(p, '|');
    if (!end) end = p + strlen(p);
    number = ReadDecimal(p, end);
    p = end;
  }
  return Rect32{numbers[0], numbers[1], numbers[2], numbers[3]};
}
