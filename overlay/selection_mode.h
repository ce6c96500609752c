// INIT and UNINIT: the frozen screen and the overlay window over it.
#pragma once

#include <stdint.h>

int32_t EnterSelectionMode();
int32_t LeaveSelectionMode();
// Takes the overlay down if it is up; used by INIT, UNINIT and unload.
void EndSelectionMode();
// WM_DISPLAYCHANGE, WM_DPICHANGED and the overlay's timer for changes that the platform does
// not announce (Wine's X11 driver, after xrandr): selection mode ends, with the cancel event,
// when the overlay can no longer cover what INIT chose in the units it had.
void OnDisplayChanged();
enum { kDisplayCheckTimer = 1, kDisplayCheckMs = 500 };
// At unload: the compositor's calls.
void ReleaseSelectionModeCalls(bool processEnding);
