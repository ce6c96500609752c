#include "overlay/overlay_events.h"

#include <stdio.h>

#include "script/event_thunk.h"
#include "overlay/overlay_focus.h"
#include "screen/dpi.h"

// The host reads the name all through the call, and its handler may SET another name in
// the meantime, so it gets a copy of its own (names come from one argument slot). The
// handler runs in the host's own DPI context: the positions and sizes it asks for are in
// its own units. It may run UNINIT, and INIT again: afterwards only the overlay of the
// moment is touched, never the window this came from.
void RaiseEvent(const char* name) {
  if (!name || !g_state.hostEventCallback) return;
  char copy[kArgSlotSize];
  snprintf(copy, sizeof copy, "%s", name);
  const DpiContext screen = EnterDpi(g_state.hostDpi);
  ++g_state.eventDepth;
  CallHostEvent(g_state.hostEventCallback, copy);
  --g_state.eventDepth;
  RestoreDpi(screen);
  if (g_state.eventDepth == 0 && g_state.overlayWindow) ReclaimAfterHandler(g_state.overlayWindow);
}
