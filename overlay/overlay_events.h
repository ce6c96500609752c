// The host's events, raised from the overlay's handlers.
#pragma once

#include "state.h"

// The event to the host, if the name and a callback are there; then the overlay has the
// input again unless the handler ended selection mode or left a window of its own up.
void RaiseEvent(const char* name);
