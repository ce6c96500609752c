// The full-screen window that follows the drag.
#pragma once

#include "state.h"

extern const char kOverlayClassName[];
extern const char kOverlayWindowName[];

bool RegisterOverlayClass();
void UnregisterOverlayClass();
