#include "script/platform_error.h"

#include <string.h>

#include "script/error_text.h"

int32_t FailPlatform(int32_t number, const char* what, DWORD code) {
  char message[256] = "";
  if (code != 0)
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, message,
                   sizeof message, nullptr);
  size_t length = strlen(message);
  while (length > 0 && (message[length - 1] == '\r' || message[length - 1] == '\n' || message[length - 1] == ' '))
    message[--length] = 0;
  if (length > 0) return Fail(number, "%s: %s", what, message);
  return Fail(number, "%s: error %lu", what, code);
}
