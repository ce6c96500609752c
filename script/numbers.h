// Reading a decimal number the way atoi/atol do, but saturating instead of overflowing.
#pragma once

#include <stdint.h>

// Leading white space, an optional sign, digits up to the first other character or `end`
// (null: the NUL); no digits give 0.
int32_t ReadDecimal(const char* text, const char* end = nullptr);
// Exactly `count` numbers separated by runs of "|" (a capture rectangle's separator, leading
// and trailing runs too), each an optional sign and digits with blanks around it, from
// -2147483648 to 2147483647; false for fewer, more, one out of that range, or anything else.
bool ReadNumberList(const char* text, int32_t* numbers, int count);
