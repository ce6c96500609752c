// Compressing a grabbed picture to a JPEG stream with libjpeg.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "capture/picture.h"
#include "state.h"

// 24- or 32-bit rows in their own order, read, never changed. A quality above 100 is written
// as 100. A fatal library error gives false with the library's message.
bool WriteJpegFile(FILE* out, const Picture& picture, int32_t quality, char (&message)[kWriterMessageSize]);
// The "JPEG Error" box with the library's message, owned by owner (or by none).
void ShowJpegErrorBox(HWND owner, const char* message);
