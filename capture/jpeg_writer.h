// Compressing a bottom-up BGR pixel buffer to a JPEG stream with libjpeg.
#pragma once

#include <stdint.h>
#include <stdio.h>

// Swaps each pixel to RGB in place. A quality above 100 is written as 100; a fatal
// library error shows the "JPEG Error" box and gives false.
bool WriteJpegFile(FILE* out, int32_t width, int32_t height, uint16_t bitsPerPixel, uint8_t* pixels,
                   int32_t quality);
