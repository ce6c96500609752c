// SCREENCAPTURE path, format, rectangle; CLIPBOARD rectangle.
#pragma once

#include <stdint.h>

#include "state.h"

int32_t CaptureScreenCommand();
int32_t ClipboardCommand();
// Grabs the screen (null: all of it) and writes it to path in the format the text names.
int32_t CaptureToFile(const char* path, const char* formatText, const PixelRect* rect);
