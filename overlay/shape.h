// SET ASPECT and SET SIZE: the rectangles a drag with a fixed shape and a fixed-size frame
// give. Arithmetic only, in the Selection's units, rectangles and limits inclusive; shapes
// and sizes are capture sizes (columns and rows).
#pragma once

#include "state.h"

// SET SIZE is on: a frame of that size instead of a drag.
inline bool FrameSized() { return g_state.settings.size.width != 0; }
// SET ASPECT shapes what the handles make: it is on, and no SIZE comes before it.
inline bool ShapeKept() { return g_state.settings.aspect.width != 0 && !FrameSized(); }

// The far corner of a drag from `start` to `p` whose capture has the shape `aspect`: the
// drag's larger side kept, the other rounded (halves up), grown from `start` towards `p`,
// and shrunk, keeping the shape, where it would leave `limits`.
Point32 AspectCorner(Point32 start, Point32 p, CaptureSize aspect, const PixelRect& limits);
// r's capture already has the shape `aspect` as near as whole pixels allow: one side is what
// the shape makes of the other, as in every rectangle AspectCorner and AspectAdjusted give.
bool HasShape(const PixelRect& r, CaptureSize aspect);
// A handle of `start` (see handles.h) dragged to `to` with the shape kept: a corner from the
// opposite one by AspectCorner; an edge moves as without a shape and the other side grows
// about start's centre, kept within `limits`. Any other grip gives `start`.
PixelRect AspectAdjusted(const PixelRect& start, int32_t grip, Point32 to, CaptureSize aspect,
                         const PixelRect& limits);
// The frame of capture size `size` centred on `p` (left = x - width / 2) and kept within
// `limits`; where `size` is larger, `limits` in that direction.
PixelRect SizedFrame(Point32 p, CaptureSize size, const PixelRect& limits);
