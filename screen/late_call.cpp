#include "screen/late_call.h"

void* LateCallAddress(LateCall* late, const char* dll, const char* name) {
  if (!late->tried) {
    late->tried = true;
    late->module = LoadLibraryA(dll);
    if (late->module) late->call = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(late->module), name));
  }
  return late->call;
}

void ReleaseLateCall(LateCall* late, bool processEnding) {
  if (late->module && !processEnding) FreeLibrary(static_cast<HMODULE>(late->module));
  *late = LateCall{};
}
