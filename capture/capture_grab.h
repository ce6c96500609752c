// The screen as a capture holds it, for a file or the clipboard.
#pragma once

#include "capture/capture_args.h"

// The source's pixels: a window's own, or the screen's (under SET FROZEN ON the frozen
// picture's), with the mouse pointer drawn in under SET CURSOR ON. Null, with the reason set
// and *result -1 or 9004, when the grab fails. The caller owns it.
HBITMAP GrabCapture(const CaptureSource& source, int32_t* result);
