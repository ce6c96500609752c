// Keys on the overlay: the cancel key, Enter as the left button, arrows that move the pointer
// or, while adjusting, the selection.
#pragma once

#include "state.h"

void OnKeyDown(HWND window, WPARAM key, LPARAM flags);
// F10, and keys pressed with Alt: the cancel key still cancels; the rest go to the platform.
LRESULT OnSysKeyDown(HWND window, WPARAM key, LPARAM flags);
// The cancel key, and a close (Alt+F4): whatever the mode, the cancel event.
void Cancel(HWND window);
