#include "script/numbers.h"

namespace {

bool AtEnd(const char* p, const char* end) { return end ? p >= end : *p == 0; }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t ReadDecimal(const char* text, const char* end) {
  const char* p = text;
  while (!AtEnd(p, end) && IsSpace(*p)) ++p;
  bool negative = false;
  if (!AtEnd(p, end) && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int64_t value = 0;
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (; !AtEnd(p, end) && *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

bool ReadNumberList(const char* text, int32_t* numbers, int count) {
  const char* p = text;
  for (int i = 0;; ++i) {
    while (*p == '|') ++p;
    if (!*p) return i == count;
    if (i == count) return false;
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (*p < '0' || *p > '9') return false;
    // A number no coordinate can be is refused, not cut to 32 bits.
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
      if ((value = value * 10 + (*p - '0')) > (negative ? 2147483648LL : 2147483647LL)) return false;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p && *p != '|') return false;
    numbers[i] = static_cast<int32_t>(negative ? -value : value);
  }
}
