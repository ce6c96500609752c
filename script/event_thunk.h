// Calling the host's event callback whatever its calling convention.
#pragma once

#include "state.h"

// Calls callback(name) as stdcall, cdecl, fastcall or register (Delphi) code would expect.
void CallHostEvent(HostEventCallback callback, const char* name);
