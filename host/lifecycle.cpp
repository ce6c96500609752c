#include "host/lifecycle.h"

#include "script/buffers.h"
#include "overlay/overlay_window.h"
#include "overlay/selection_mode.h"
#include "overlay/settings.h"
#include "overlay/window_snap.h"
#include "screen/cursor.h"
#include "screen/dpi.h"
#include "screen/frozen_picture.h"

bool LoadExtension(ModuleHandle instance) {
  g_state.moduleInstance = instance;
  if (!RegisterOverlayClass()) return false;
  LoadDpiCalls();
  SetDefaultOverlaySettings();
  g_state.selection = SelectionRecord{};
  g_state.snapshot = nullptr;
  return true;
}

void UnloadExtension(bool processEnding) {
  // A window left up would outlive the code of its window procedure. With none up, the
  // host's own mouse capture is none of the library's business.
  if (!processEnding && (g_state.overlayWindow || g_state.snapshot)) EndSelectionMode();
  if (!processEnding) ReleaseFrozenPicture();
  UnregisterOverlayClass();
  ReleaseHostBuffers();
  ReleaseOverlaySettings();
  ReleaseDpiCalls(processEnding);
  ReleaseSnapCalls(processEnding);
  ReleaseSelectionModeCalls(processEnding);
  if (!processEnding) ReleaseCursorRecord(&g_state.recordedCursor);
}
