// SCREENCAPTURE path, format, rectangle.
#pragma once

#include <stdint.h>

int32_t CaptureScreenCommand();
