// A system DLL's call looked up at its first use, never from the library's entry point
// (loading a DLL there is not allowed), the DLL kept until unload.
#pragma once

#include "state.h"

// The call's address, or null where the DLL or the call does not exist.
void* LateCallAddress(LateCall* late, const char* dll, const char* name);
void ReleaseLateCall(LateCall* late, bool processEnding);
