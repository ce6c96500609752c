// Geometry and caption of the rubber band the overlay draws.
#pragma once

#include "state.h"

enum { kLabelSize = 260 };

// Afterwards a holds the smaller x and y, b the larger.
void OrderCorners(Point32* a, Point32* b);
// " WxH " without a caption, " caption WxH " with one (an empty one too); cut to fit.
void FormatSizeLabel(char (&label)[kLabelSize], const char* caption, int32_t width, int32_t height);
