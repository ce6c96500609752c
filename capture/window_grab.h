// WINDOW handle as a capture's rectangle: one window's own pixels, covered or not.
#pragma once

#include <stdint.h>

#include "state.h"

#ifdef _WIN32
// The window's visible frame as the window paints it, physical. The handle's text is
// decimal, empty for the window picked last. Null, with the reason set and *result 9004 (not
// a window, minimized, not answering) or -1 (no bitmap, or nothing printed).
HBITMAP GrabWindow(const char* handleText, int32_t* result);
// The window of that number (decimal, as WINDOW gives it), there, not minimized and
// answering; null, with the reason set (9004), otherwise.
HWND FindCaptureWindow(uint32_t number);
// A window of another thread takes a message within a second; the calling thread's always does.
bool WindowAnswers(HWND window);
#endif
