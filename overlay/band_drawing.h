// Drawing the rubber band and its label on the overlay, and taking them off by giving back
// the Snapshot's pixels under them.
#pragma once

#include "state.h"

// The band `r` and its label saying width x height (the script's units); remembers what
// they cover.
void DrawBand(HDC dc, const Rect32& r, int32_t width, int32_t height);
// The Snapshot's pixels under the last band's four dotted edges and its label's box; the
// area inside the band is never copied.
void WipeBand(HDC dc);
// The last band and label drawn again inside `area` alone, where the Snapshot was just put back.
void RedrawBandWithin(HDC dc, const RECT& area);
void CopyFromSnapshot(HDC to, const RECT& r);
// The label's font at the overlay's DPI.
HGDIOBJ LabelFont();
// The side of SET ADJUST's handle boxes at the overlay's DPI: 6 at 100 %.
int32_t HandleSize();
