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

namespace {

// The word (upper case here, any case in the text) at the very start, alone or before blanks.
bool ReadLeadingWord(const char* text, const char* word, const char** rest) {
  const size_t length = strlen(word);
  for (size_t i = 0; i < length; ++i)
    if ((text[i] & ~0x20) != word[i]) return false;
  const char* after = text + length;
  if (*after != 0 && *after != ' ' && *after != '\t') return false;
  while (*after == ' ' || *after == '\t') ++after;
  *rest = after;
  return true;
}

}  // namespace

bool ReadWindowText(const char* text, const char** handleText) { return ReadLeadingWord(text, "WINDOW", handleText); }

bool ReadScrollText(const char* text, const char** rest) { return ReadLeadingWord(text, "SCROLL", rest); }

int32_t ReadScrollTarget(const char* rest, ScrollTarget* target) {
  *target = ScrollTarget{false, 0, false, PixelRect{}};
  const char* p = rest;
  while (*p >= '0' && *p <= '9') ++p;
  // Digits then the end or a blank: a handle; digits then a bar belong to a rectangle.
  if (p != rest && *p != '|') {
    if (*p && *p != ' ' && *p != '\t') return kScrollBadHandle;
    const char* end = p;
    char handle[16];
    if (end - rest >= static_cast<ptrdiff_t>(sizeof handle)) return kScrollBadHandle;
    memcpy(handle, rest, static_cast<size_t>(end - rest));
    handle[end - rest] = 0;
    if (!ReadHandle(handle, &target->handle)) return kScrollBadHandle;
    target->hasHandle = true;
    while (*p == ' ' || *p == '\t') ++p;
    rest = p;
  } else if (p == rest && *p && *p != '|' && *p != '-' && *p != '+' && *p != ' ') {
    return kScrollBadHandle;
  }
  if (!*rest) return kScrollTextOk;
  int32_t numbers[4];
  size_t length = strlen(rest);
  while (length && (rest[length - 1] == ' ' || rest[length - 1] == '\t')) --length;
  char list[kArgSlotSize];
  if (length >= sizeof list) return kScrollBadRect;
  memcpy(list, rest, length);
  list[length] = 0;
  if (!ReadNumberList(list, numbers, 4)) return kScrollBadRect;
  target->rect = PixelRect{numbers[0], numbers[1], numbers[2], numbers[3]};
  target->hasRect = true;
  // Right and bottom inclusive, as every rectangle text: 0|0|0|0 is one pixel.
  const bool fits = target->rect.right >= target->rect.left && target->rect.bottom >= target->rect.top &&
                    target->rect.left >= 0 && target->rect.top >= 0;
  return fits ? kScrollTextOk : kScrollBadRect;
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
