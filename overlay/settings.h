// The overlay settings and the SET command that changes them.
#pragma once

#include <stdint.h>

void SetDefaultOverlaySettings();
void ReleaseOverlaySettings();
// SET option, value.
int32_t SetOverlayOption();
