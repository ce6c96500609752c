// Names of the keys that can cancel a selection.
#pragma once

#include <stdint.h>

// The virtual-key code of a named key ("F2", "PgUp", ...), case-insensitive; false if unknown.
bool LookupKeyName(const char* name, int32_t* code);
