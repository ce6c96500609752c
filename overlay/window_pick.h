// SET SNAP on the overlay: the window under the pointer shown as the band, and picked.
#pragma once

#include "state.h"

// The candidate under the pointer (client coordinates), or -1.
int32_t CandidateUnder(Point32 p);
// Outside a drag the band shows the candidate (or none: -1) exactly on its frame.
void Hover(HDC dc, int32_t candidate);
// The Selection becomes the candidate's frame, shown as the band, and the done event is raised.
void Pick(HWND window, int32_t candidate);
