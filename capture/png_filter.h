// PNG's row filters, chosen per row as libpng chooses them.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Filters the RGB row `row` (bytes long) against the row above (zeros above the first row)
// into out: the filter's type byte, then bytes filtered bytes. Of the PNG_FILTER_* bits in
// `filters`, the one whose bytes, read as signed, sum to the least in size; the first on a tie.
// `trial` has room for bytes + 1.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, int32_t filters, uint8_t* out, uint8_t* trial);
