// The reason for the latest command's failure, which the ERROR function reads back.
#pragma once

#include <stdint.h>

enum { kQuotedSize = 112 };

// A text in double quotes, cut with "..." beyond 100 bytes, for putting into a reason.
struct QuotedText {
  char text[kQuotedSize];
};
QuotedText Quoted(const char* text);

// Empties the reason; every command starts with it.
void ClearErrorText();
// Sets the reason (printf-style, cut to fit, kept on one line) and gives back `number`, so
// a handler can write `return Fail(kStatusMissingArgument, "...")`.
int32_t Fail(int32_t number, const char* format, ...) __attribute__((format(printf, 2, 3)));
