// A window's frame as the user sees it, in the display's own pixels.
#pragma once

#include "state.h"

#ifdef _WIN32
// DwmGetWindowAttribute; false where the platform has no such call or it fails.
bool ReadWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size);
// Windows 10's GetWindowRect holds invisible resize borders too, and DWM's frame leaves them
// out: DWM's frame where it has one, else the whole window. Physical, right and bottom
// exclusive; empty where the platform cannot convert it.
Rect32 VisibleFrame(HWND window);
#endif
void ReleaseWindowFrameCalls(bool processEnding);
