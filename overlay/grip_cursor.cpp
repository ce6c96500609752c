#include "overlay/grip_cursor.h"

#include "overlay/band_drawing.h"
#include "overlay/handles.h"
#include "overlay/shape.h"

namespace {

const LPCSTR kGripCursors[kHandleCount + 1] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE,
                                               IDC_SIZENS,   IDC_SIZENESW, IDC_SIZEWE, IDC_SIZEALL};

}  // namespace

int32_t GripFor(Point32 p) {
  const int32_t grip = GripAt(g_state.picture.lastDrawnRect, HandleSize(), p);
  return grip != kGripNone && FrameSized() ? kGripMove : grip;
}

// Over a handle the matching sizing pointer, inside the band the move pointer.
void ShowGripCursor(Point32 p) {
  const int32_t grip = GripFor(p);
  SetCursor(LoadCursorA(nullptr, grip == kGripNone ? IDC_CROSS : kGripCursors[grip]));
}
