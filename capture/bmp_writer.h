// Writing a captured bitmap to a BMP, JPEG or PNG file.
#pragma once

#include "state.h"

// 1 on success. On failure 0, with the StatusWord set to 9001 (no memory to convert the
// rows) or 9002 (the file could not be written) and the reason set; a regular file already
// at the path is left as it was. `kind` is a CaptureKind; `quality` the JPEG quality or PNG
// level. The writers read the bitmap's own pixels and never change them.
int SaveBitmapFile(const char* path, int32_t kind, int32_t quality, HBITMAP bitmap);
