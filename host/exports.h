// The four entry points the interpreter calls.
#pragma once

#include <stdint.h>

#include "state.h"

extern "C" {
const char* TARVEX_STDCALL Init(uint32_t unused1, HostEventCallback callback, uint32_t unused3,
                                int32_t* slotCount, int32_t* slotSize);
int32_t TARVEX_STDCALL CommandProc(char* block);
char* TARVEX_STDCALL FuncProc(char* block);
int32_t TARVEX_STDCALL StatProc();
}
