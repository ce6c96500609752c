#include "overlay/color.h"

#include <stdlib.h>
#include <string.h>

#include "script/numbers.h"

namespace {

// Base 16 as strtol reads it where long has 32 bits: out-of-range values stick at the limits.
int32_t ReadHex32(const char* text) {
  const long long value = strtoll(text, nullptr, 16);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

uint32_t ParseComponents(const char* text) {
  uint32_t color = 0;
  const char* field = text;
  for (int component = 0; component < 3; ++component) {
    const char* bar = strchr(field, '|');
    const char* end = bar ? bar : field + strlen(field);
    color |= (static_cast<uint32_t>(ReadDecimal(field, end)) & 0xFF) << (8 * component);
    if (!bar) break;
    field = bar + 1;
  }
  return color;
}

}  // namespace

uint32_t ParseColor(const char* text) {
  if (!text || !*text) return 0;
  if (text[0] == '$') return static_cast<uint32_t>(ReadHex32(text + 1)) & 0x00FFFFFF;
  if (text[0] == '#') return static_cast<uint32_t>(ReadHex32(text + 1));
  if (!strchr(text, '|')) return 0;
  return ParseComponents(text);
}
