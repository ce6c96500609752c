// Reasons that end in the platform's own message for an error code.
#pragma once

#include <stdint.h>
#include <windows.h>

// Sets the reason to `what: <the platform's message for code>` (or `what: error N` where the
// platform has no text) and gives back `number`.
int32_t FailPlatform(int32_t number, const char* what, DWORD code);
