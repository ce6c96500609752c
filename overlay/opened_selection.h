// SET SELECTION: INIT opens with a rectangle selected, waiting with its handles as a released
// selection under SET ADJUST ON does; LAST remembers the one confirmed last.
#pragma once

#include "state.h"

// At INIT, once the overlay is up: the set rectangle (or LAST's), kept on what the overlay
// covers and given SIZE's size or ASPECT's shape, as a selection waiting to be adjusted.
// Nothing when none is set, or when none of it lies on what the overlay covers.
void OpenSetSelection(HWND window);
// The Selection is done: LAST remembers it, and the done event is raised.
void ConfirmSelection();
