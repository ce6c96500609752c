// The mouse on the overlay: press, move and release, each a step from one mode to the next.
#pragma once

#include "state.h"

// Client coordinates of a mouse message, kept on what the overlay covers.
Point32 CursorPosition(LPARAM lParam);
// A drag begins at p (client coordinates): kModeDragging, or kModeKeyDragging from Enter.
void StartDrag(Point32 p, OverlayMode mode);
// The drag ends at p, unless that is on the start's row or column.
void EndDrag(HWND window, Point32 p);
// SET SIZE's frame, centred on p (client coordinates), becomes the Selection.
void PlaceFrame(HWND window, Point32 p);
void OnMouseMove(HWND window, bool buttonHeld, Point32 p);
void OnLButtonDown(HWND window, Point32 p, bool doubleClick);
void OnLButtonUp(HWND window, Point32 p);
