// Reading a decimal number the way atoi/atol do, but saturating instead of overflowing.
#pragma once

#include <stdint.h>

// Leading white space, an optional sign, digits up to the first other character or `end`
// (null: the NUL); no digits give 0.
int32_t ReadDecimal(const char* text, const char* end = nullptr);
