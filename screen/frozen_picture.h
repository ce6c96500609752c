// SET FROZEN ON: captures read the frozen screen the user selected on, not the live one.
#pragma once

#include "state.h"

// What a capture reads under FROZEN ON: the overlay's Snapshot while selection mode lasts,
// else the one UNINIT kept. False with FROZEN OFF or with no picture; captures grab the
// screen then.
inline bool FrozenPicture(DeviceContext* dc, Rect32* area) {
  if (!g_state.settings.frozen) return false;
  const bool overlayUp = g_state.snapshotDc != nullptr;
  *dc = overlayUp ? g_state.snapshotDc : g_state.frozen.dc;
  *area = overlayUp ? g_state.overlayArea : g_state.frozen.area;
  return *dc != nullptr;
}

#ifdef _WIN32
// Gives a picture's DC its old object back and deletes both.
void ReleasePicture(const HeldPicture& picture);
#endif
// The picture UNINIT kept, released; nothing with none.
void ReleaseFrozenPicture();
