// Compressing a grabbed picture to a PNG stream over zlib.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "capture/picture.h"

// How zlib and the row filters are run; the capture command always uses PngDefaults.
struct PngSettings {
  int32_t level;     // 0..9; above 9 is written as 9
  int32_t filters;   // PNG_FILTER_* bits
  int32_t strategy;  // Z_* strategy
};

// Takes the next bytes of a stream written to memory; false when it has no room for them.
typedef bool (*PngByteSink)(void* context, const uint8_t* bytes, size_t size);

PngSettings PngDefaults(int32_t level);
// 24- or 32-bit rows in their own order, read, never changed, written as 8-bit RGB. Bands of
// rows are filtered and deflated on several threads (WorkerCount) into one zlib stream, the
// same whatever their number. A failure gives false with the reason; nothing is ever shown.
bool WritePngFile(FILE* out, const Picture& picture, const PngSettings& settings,
                  char (&message)[kWriterMessageSize]);
// The same stream handed to a sink; a refusal fails the write.
bool WritePngBytes(PngByteSink sink, void* context, const Picture& picture, const PngSettings& settings,
                   char (&message)[kWriterMessageSize]);
// The file's stream on at most `workers` threads; the bytes do not depend on their number.
bool WritePngFileWith(FILE* out, const Picture& picture, const PngSettings& settings, int32_t workers,
                      char (&message)[kWriterMessageSize]);
