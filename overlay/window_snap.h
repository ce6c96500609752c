// SET SNAP: the windows, and with CONTROLS their child windows, that one click can pick.
#pragma once

#include "state.h"

// Lists the candidates as the screen is now, top-most first (a window's controls before
// it, the deepest first); INIT calls it before the overlay appears. Nothing with SNAP OFF.
void ListSnapCandidates();
void ReleaseSnapCalls(bool processEnding);
// The first candidate holding the point (physical virtual-screen coordinates), or -1.
int32_t SnapCandidateAt(Point32 p);
