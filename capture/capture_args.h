// Reading SCREENCAPTURE's format and rectangle texts.
#pragma once

#include <stdint.h>

#include "state.h"

// Chosen by measurement (docs/performance.md): files as small as scrot's, written faster.
enum { kDefaultPngLevel = 1 };

// A new format is one more kind before kFormatCount, with its writer (capture/image_file.cpp).
enum CaptureKind { kFormatBmp = 0, kFormatJpeg = 1, kFormatPng = 2, kFormatCount };

struct CaptureFormat {
  int32_t kind;     // CaptureKind
  int32_t quality;  // JPEG quality, or PNG compression level
};

// "BMP" (any case); "JPEG" (upper case, anywhere) with an optional ":quality"; or "PNG"
// (any case) with an optional ":level". False otherwise.
bool ParseCaptureFormat(const char* text, CaptureFormat* format);
// Up to four numbers separated by runs of "|"; missing ones stay 0.
PixelRect ParseCaptureRect(const char* text);
// "WINDOW" (any case) alone, or followed by blanks and more: true, with *handleText at what
// follows the blanks (empty: the window picked last). Any other text is a rectangle.
bool ReadWindowText(const char* text, const char** handleText);
// A window handle in decimal, as the function WINDOW gives it: digits and nothing else
// (trailing blanks aside), up to 32 bits. False otherwise.
bool ReadHandle(const char* text, uint32_t* handle);

// "SCROLL" the same way: true, with *rest at what follows the blanks.
bool ReadScrollText(const char* text, const char** rest);

// What follows SCROLL: an optional handle, then an optional left|top|right|bottom in the
// window's client coordinates (physical, inclusive), ordered, at or right of and below 0,0.
struct ScrollTarget {
  bool hasHandle;
  uint32_t handle;
  bool hasRect;
  PixelRect rect;
};
enum ScrollTextVerdict { kScrollTextOk, kScrollBadHandle, kScrollBadRect };
// A ScrollTextVerdict: a handle text that is not one (a word, a number beyond 32 bits), or
// a rectangle that is not four numbers so placed.
int32_t ReadScrollTarget(const char* rest, ScrollTarget* target);

enum CaptureSourceKind { kSourceScreen, kSourceRect, kSourceWindow, kSourceScroll };

// Where a capture's pixels come from: the whole primary display, a rectangle, or a window.
struct CaptureSource {
  int32_t kind;           // CaptureSourceKind
  PixelRect rect;         // kSourceRect: physical, inclusive
  const char* window;     // kSourceWindow: the handle's text, as the script wrote it; kSourceScroll: what follows SCROLL
};
