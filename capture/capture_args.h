// Reading SCREENCAPTURE's format and rectangle texts.
#pragma once

#include <stdint.h>

#include "state.h"

// Chosen by measurement (README): files as small as scrot's, written faster.
enum { kDefaultPngLevel = 1 };

enum CaptureKind { kFormatBmp = 0, kFormatJpeg = 1, kFormatPng = 2 };

struct CaptureFormat {
  int32_t kind;     // CaptureKind
  int32_t quality;  // JPEG quality, or PNG compression level
};

// "BMP" (any case); "JPEG" (upper case, anywhere) with an optional ":quality"; or "PNG"
// (any case) with an optional ":level". False otherwise.
bool ParseCaptureFormat(const char* text, CaptureFormat* format);
// Up to four numbers separated by runs of "|"; missing ones stay 0.
PixelRect ParseCaptureRect(const char* text);
