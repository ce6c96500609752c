// Writing a captured bitmap to a BMP or JPEG file.
#pragma once

#include "state.h"

// 1 on success. On failure 0, with the StatusWord set to 9001 (no memory for the pixels)
// or 9002 (the file could not be written); a file already at the path is left as it was.
int SaveBitmapFile(const char* path, int32_t jpegFlag, int32_t quality, HBITMAP bitmap,
                   const BITMAP& description);
