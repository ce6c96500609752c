// SCREENCAPTURE path, format, rectangle.
#pragma once

#include <stdint.h>

#include "state.h"

int32_t CaptureScreenCommand();
// Grabs the screen (null: all of it) and writes it to path in the format the text names.
int32_t CaptureToFile(const char* path, const char* formatText, const Rect32* rect);
