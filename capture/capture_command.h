// SCREENCAPTURE path, format, rectangle; CLIPBOARD rectangle.
#pragma once

#include "capture/capture_args.h"

#include <stdint.h>

#include "state.h"

int32_t CaptureScreenCommand();
int32_t ClipboardCommand();
// Grabs the source and writes it to path in the format the text names.
int32_t CaptureToFile(const char* path, const char* formatText, const CaptureSource& source);
