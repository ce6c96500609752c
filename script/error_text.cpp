#include "script/error_text.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "state.h"

namespace {

const size_t kQuotedCut = 100;

}  // namespace

QuotedText Quoted(const char* text) {
  QuotedText q;
  const size_t length = strlen(text);
  if (length > kQuotedCut)
    snprintf(q.text, sizeof q.text, "\"%.*s...\"", static_cast<int>(kQuotedCut), text);
  else
    snprintf(q.text, sizeof q.text, "\"%s\"", text);
  return q;
}

void ClearErrorText() { g_state.errorText[0] = 0; }

int32_t Fail(int32_t number, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(g_state.errorText, sizeof g_state.errorText, format, args);
  va_end(args);
  for (char* c = g_state.errorText; *c; ++c)
    if (static_cast<unsigned char>(*c) < 0x20) *c = ' ';
  return number;
}
