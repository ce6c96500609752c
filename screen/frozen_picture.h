// SET FROZEN ON: captures read the frozen screen the user selected on, not the live one.
#pragma once

#include "state.h"

// A frozen picture, what it shows, and the display as INIT found it (HeldPicture).
struct FrozenView {
  DeviceContext dc;
  Rect32 area;
  ScaleMap scale;  // as SET COORDINATES says now: PHYSICAL maps nothing
  Rect32 primary;
};

// What a capture reads under FROZEN ON: the overlay's Snapshot while selection mode lasts,
// else the one UNINIT kept. False with FROZEN OFF or with no picture; captures grab the
// screen then.
inline bool FrozenPicture(FrozenView* view) {
  if (!g_state.settings.frozen) return false;
  const bool overlayUp = g_state.snapshotDc != nullptr;
  const HeldPicture& kept = g_state.frozen;
  view->dc = overlayUp ? g_state.snapshotDc : kept.dc;
  view->area = overlayUp ? g_state.overlayArea : kept.area;
  view->scale = overlayUp ? g_state.overlayUnits : kept.scale;
  if (g_state.settings.coordinates != kCoordinatesLogical) view->scale.count = 0;
  view->primary = overlayUp ? g_state.overlayPrimary : kept.primary;
  return view->dc != nullptr;
}

#ifdef _WIN32
// Gives a picture's DC its old object back and deletes both.
void ReleasePicture(const HeldPicture& picture);
#endif
// The picture UNINIT kept, released; nothing with none.
void ReleaseFrozenPicture();
