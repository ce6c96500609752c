// Writing a grabbed picture as a 24-bit BMP file.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "capture/picture.h"

// Room to turn 32-bit rows into the file's 24-bit ones, a band of rows at a time.
struct RowBand {
  uint8_t* rows;
  int32_t count;
};

// The 24-bit bottom-up header a BMP file and a CF_DIB share: no palette, resolution 0.
BITMAPINFOHEADER Dib24Header(const Picture& picture);
// One row of 32-bit pixels as a 24-bit row of `stride` bytes, its padding zeroed.
void PackRow24(const uint8_t* from, int32_t width, uint8_t* to, size_t stride);
// What a picture of that many bits needs: no band for 24-bit pixels, written as they are.
// False when the memory for a band cannot be had.
bool MakeRowBand(const Picture& picture, RowBand* band);
// Rows keep their bottom-up order; false when a write fails.
bool WriteBmp(FILE* out, const Picture& picture, const RowBand& band);
