#include "capture/capture_args.h"

#include <string.h>

#include "script/keywords.h"
#include "script/numbers.h"

namespace {

const int32_t kDefaultQuality = 100;
const char kPngName[] = "PNG";

// The part before the first colon is "PNG", in any case.
bool NamesPng(const char* text, const char* colon) {
  const size_t length = colon ? static_cast<size_t>(colon - text) : strlen(text);
  if (length != sizeof kPngName - 1) return false;
  for (size_t i = 0; i < length; ++i)
    if ((text[i] & ~0x20) != kPngName[i]) return false;
  return true;
}

}  // namespace

bool ParseCaptureFormat(const char* text, CaptureFormat* format) {
  if (TextEqualsNoCase(text, "BMP")) {
    *format = CaptureFormat{kFormatBmp, kDefaultQuality};
    return true;
  }
  const char* colon = strchr(text, ':');
  if (strstr(text, "JPEG")) {
    *format = CaptureFormat{kFormatJpeg, colon ? ReadDecimal(colon + 1) : kDefaultQuality};
    return true;
  }
  if (!NamesPng(text, colon)) return false;
  *format = CaptureFormat{kFormatPng, colon ? ReadDecimal(colon + 1) : kDefaultPngLevel};
  return true;
}

PixelRect ParseCaptureRect(const char* text) {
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
  return PixelRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool ReadWindowText(const char* text, const char** handleText) {
  static const char kWord[] = "WINDOW";
  for (size_t i = 0; i < sizeof kWord - 1; ++i)
    if ((text[i] & ~0x20) != kWord[i]) return false;
  const char* rest = text + sizeof kWord - 1;
  if (*rest != 0 && *rest != ' ' && *rest != '\t') return false;
  while (*rest == ' ' || *rest == '\t') ++rest;
  *handleText = rest;
  return true;
}

bool ReadHandle(const char* text, uint32_t* handle) {
  uint64_t value = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (value > 0xFFFFFFFFu) return false;
  }
  if (p == text) return false;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return false;
  *handle = static_cast<uint32_t>(value);
  return true;
}
