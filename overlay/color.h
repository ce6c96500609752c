// Colour texts: "$BBGGRR", "#hex" and "red|green|blue".
#pragma once

#include <stdint.h>

// 0x00BBGGRR; anything unreadable gives 0 (black).
uint32_t ParseColor(const char* text);
