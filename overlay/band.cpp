#include "overlay/band.h"

#include <stdio.h>

void OrderCorners(Point32* a, Point32* b) {
  if (a->x > b->x) {
    const int32_t x = a->x;
    a->x = b->x;
    b->x = x;
  }
  if (a->y > b->y) {
    const int32_t y = a->y;
    a->y = b->y;
    b->y = y;
  }
}

void FormatSizeLabel(char (&label)[kLabelSize], const char* caption, int32_t width, int32_t height) {
  if (caption)
    snprintf(label, sizeof label, " %s %dx%d ", caption, static_cast<int>(width),
             static_cast<int>(height));
  else
    snprintf(label, sizeof label, " %dx%d ", static_cast<int>(width), static_cast<int>(height));
}
