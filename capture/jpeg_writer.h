// Compressing a grabbed picture to a JPEG stream with libjpeg.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "capture/picture.h"
#include "state.h"

// 24- or 32-bit rows in their own order, read, never changed. A quality above 100 is written
// as 100. Baseline, with a restart marker after every MCU row, so that bands of rows are
// compressed on several threads (WorkerCount, one for each million pixels) into the one
// stream a single thread would write. A fatal library error, or a failed write, gives false with the library's message.
bool WriteJpegFile(FILE* out, const Picture& picture, int32_t quality, char (&message)[kWriterMessageSize]);
// The threads WriteJpegFile uses for the picture.
int32_t JpegWorkers(const Picture& picture);
// The same on at most `workers` threads; the bytes do not depend on their number.
bool WriteJpegFileWith(FILE* out, const Picture& picture, int32_t quality, int32_t workers,
                       char (&message)[kWriterMessageSize]);
// The tallest picture the library writes (its JPEG_MAX_DIMENSION).
enum { kJpegMostRows = 65500 };
// The "JPEG Error" box with the library's message, owned by owner (or by none).
void ShowJpegErrorBox(HWND owner, const char* message);
