// The mouse pointer in captures (SET CURSOR ON): recorded, or read as it is, and drawn in.
#pragma once

#include "state.h"

// The pointer as it is now: its shape (the platform's own, not a copy), hot spot and place
// (physical). False when it is hidden or there is none.
bool CurrentCursor(CursorRecord* record);
// The same, with a copy of the shape that outlives the platform's (ReleaseCursorRecord).
bool RecordCursor(CursorRecord* record);
void ReleaseCursorRecord(CursorRecord* record);
#ifdef _WIN32
// Draws it into dc, whose (0,0) is the physical point `origin`, as the platform draws it.
void DrawCursorRecord(HDC dc, const CursorRecord& record, Point32 origin);
#endif
