// The two forms a capture takes on the clipboard, made before the clipboard is touched.
#pragma once

#include <stdint.h>

#include "capture/picture.h"
#include "state.h"

struct ClipboardFormats {
  HGLOBAL dib;  // CF_DIB: 24-bit, bottom-up, resolution 0
  HGLOBAL png;  // the registered "PNG" format: the stream, exactly its length
};

// Both from the grabbed bitmap, which it deletes as soon as the DIB holds its pixels: 0; or,
// with the reason set and nothing kept, -1 (the bitmap's pixels cannot be read) or 9001 (no
// memory for one of them).
int32_t MakeClipboardFormats(HBITMAP bitmap, ClipboardFormats* formats);
// The same from a picture's rows (a scrolled capture's strips), which stay the caller's.
int32_t MakePictureFormats(const Picture& picture, ClipboardFormats* formats);
// Frees what the clipboard did not take.
void FreeClipboardFormats(ClipboardFormats* formats);
