// INIT and UNINIT: the frozen screen and the overlay window over it.
#pragma once

#include <stdint.h>

int32_t EnterSelectionMode();
int32_t LeaveSelectionMode();
// Takes the overlay down if it is up; used by INIT, UNINIT and unload.
void EndSelectionMode();
// At unload: the compositor's calls.
void ReleaseSelectionModeCalls(bool processEnding);
