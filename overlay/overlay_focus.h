// The overlay's hold on the focus, the mouse capture and the top of the screen, and what it
// gives up to the host's own windows.
#pragma once

#include "state.h"

// Posted to the overlay when the host's window it gave way to is destroyed.
const UINT kHostWindowGone = WM_APP + 1;
// Posted to the overlay when its capture went to no window.
const UINT kCaptureReleased = WM_APP + 2;

// Focus lost to next (or null).
void OnKillFocus(HWND window, HWND next);
// The overlay has the focus: it takes the capture, the pointer's shape and the top back.
void Reclaim(HWND window);
// After an event handler: the input comes back unless a window of the host's still has it.
void ReclaimAfterHandler(HWND window);
// A click on the overlay while a window of the host's has the input: eaten.
LRESULT OnMouseActivate(HWND window, WPARAM wParam, LPARAM lParam);
// WM_CAPTURECHANGED and WM_CANCELMODE: a drag or a press ends, with no event.
void OnCaptureLost();
// The capture went to no window while the overlay may still have the focus.
void OnCaptureReleased(HWND window);
// Watches, from INIT to UNINIT, for the host's window going away.
void WatchHostWindows();
void StopWatchingHostWindows();
