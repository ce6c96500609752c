// SCROLL handle as a capture's rectangle: the window scrolled down step by step from where it
// is, each step read from the screen once it has settled, the frames joined into one picture.
#pragma once

#include <stdint.h>

#include "capture/scroll_join.h"

// The text after SCROLL; formatRows the tallest picture the format holds. 0 (the end was
// reached) or 9006 (a limit or Esc stopped it), both with the picture in *picture, which the
// caller frees. Else nothing in it, with the reason set: 14 (the rectangle), 9004 (no such
// window, or it stopped answering or was closed), 9007 (the frames stopped lining up, or the
// window kept changing), 9008 (it does not scroll down), 9002 (the scroll bar says the
// content is taller than the format holds: before the first step), 9001, or -1 (the overlay is
// up, or the screen cannot be read).
int32_t CaptureScrolled(const char* targetText, int32_t formatRows, StripPicture* picture);
