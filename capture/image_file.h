// Writing a captured bitmap to a BMP, JPEG or PNG file.
#pragma once

#include "capture/capture_args.h"
#include "capture/picture.h"
#include "state.h"

// 0 on success; else 9001 (no memory to convert the rows) or 9002 (the file could not be
// written), with the reason set, and a regular file already at the path left as it was.
// The writers read the bitmap's own pixels and never change them. The JPEG library's error
// box is owned by boxOwner (or by none).
int32_t SaveBitmapFile(const char* path, const CaptureFormat& format, HBITMAP bitmap, HWND boxOwner);
// The same for a picture's rows (a scrolled capture's strips).
int32_t SavePictureFile(const char* path, const CaptureFormat& format, const Picture& picture, HWND boxOwner);
// The grabbed bitmap's own pixels, for reading; false when it is no DIB section.
bool ReadPicture(HBITMAP bitmap, Picture* picture);
