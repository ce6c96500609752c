// The full-screen window that follows the drag.
#pragma once

#include "state.h"

bool RegisterOverlayClass();
void UnregisterOverlayClass();
