#include "screen/frozen_picture.h"

void ReleasePicture(const HeldPicture& picture) {
  if (picture.dc) {
    SelectObject(picture.dc, picture.dcOld);
    DeleteDC(picture.dc);
  }
  if (picture.bitmap) DeleteObject(picture.bitmap);
}

void ReleaseFrozenPicture() {
  const HeldPicture kept = g_state.frozen;
  g_state.frozen = HeldPicture{};
  ReleasePicture(kept);
}
