// Reading SCREENCAPTURE's format and rectangle texts.
#pragma once

#include <stdint.h>

#include "state.h"

struct CaptureFormat {
  int32_t jpegFlag;  // 1: JPEG, 0: BMP
  int32_t quality;
};

// "BMP" (any case), or "JPEG" (upper case, anywhere) with an optional ":quality"; false otherwise.
bool ParseCaptureFormat(const char* text, CaptureFormat* format);
// Up to four numbers separated by runs of "|"; missing ones stay 0.
Rect32 ParseCaptureRect(const char* text);
