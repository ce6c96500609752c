// The screen as a capture holds it, for a file or the clipboard.
#pragma once

#include "state.h"

// GrabScreen's picture (null: the whole primary display) with the mouse pointer drawn in
// under SET CURSOR ON; null, with the reason set, when the grab fails. The caller owns it.
HBITMAP GrabCapture(const PixelRect* rect);
