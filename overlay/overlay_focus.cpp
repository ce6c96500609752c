#include "overlay/overlay_focus.h"

#include "overlay/grip_cursor.h"
#include "overlay/handles.h"
#include "overlay/selection_points.h"

namespace {

bool IsHostsThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

bool OpenedSinceInit(HWND window) {
  for (HWND opened : g_state.opened)
    if (opened == window) return true;
  return false;
}

// A window past the last place is taken for one that was up at INIT.
void NoteOpened(HWND window, bool opened) {
  for (HWND& place : g_state.opened) {
    if (place == (opened ? nullptr : window)) {
      place = opened ? window : nullptr;
      return;
    }
  }
}

// A message box or dialog the host opens (from an event handler, say) is shown above the
// top-most overlay, which lets go of the mouse so the window gets its clicks. One still hidden
// gets its way only from a handler, which shows it next (a message box takes the focus before
// it is shown); after the handler the overlay takes the input back if it is hidden yet. A window
// that was up at INIT (the script's main window, switched to by mistake) is no such window:
// giving way to it would leave the user with a frozen screen.
bool GivesWayTo(HWND root) { return OpenedSinceInit(root) && (IsWindowVisible(root) || g_state.eventDepth > 0); }

void GiveWayTo(HWND window, HWND host) {
  g_state.yieldedTo = host;
  if (GetCapture() == window) ReleaseCapture();
  SetWindowPos(window, host, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool HostWindowUp() {
  return g_state.yieldedTo && IsWindow(g_state.yieldedTo) && IsWindowVisible(g_state.yieldedTo);
}

// A message box or dialog box (the platform's dialog class) opened since INIT, or a window that
// disabled its owner: the host waits for its answer, so a click on the overlay must not hide it.
bool IsModal(HWND window) {
  if (window == g_state.overlayWindow || !IsWindowVisible(window)) return false;
  char name[8];
  if (OpenedSinceInit(window) && GetClassNameA(window, name, sizeof name) && lstrcmpA(name, "#32770") == 0)
    return true;
  HWND owner = GetWindow(window, GW_OWNER);
  return owner && !IsWindowEnabled(owner);
}

BOOL CALLBACK FindModal(HWND window, LPARAM found) {
  if (!IsModal(window)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// Any of the host's windows, not only the one the overlay gave way to: a message box can open
// above a window of the host's that already has the input.
bool HostModalUp() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), FindModal, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The capture, and the pointer for what a press would do.
void TakeCapture(HWND window) {
  SetCapture(window);
  if (g_state.mode == kModeAdjusting)
    ShowGripCursor(PointerPosition(window));
  else
    SetCursor(LoadCursorA(nullptr, IDC_CROSS));
}

LRESULT CALLBACK WatchHostWindow(int code, WPARAM wParam, LPARAM lParam) {
  HWND subject = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND && !(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD))
    NoteOpened(subject, true);
  if (code == HCBT_DESTROYWND) {
    NoteOpened(subject, false);
    if (g_state.yieldedTo && subject == g_state.yieldedTo && g_state.overlayWindow)
      PostMessageA(g_state.overlayWindow, kHostWindowGone, wParam, 0);
  }
  return CallNextHookEx(g_state.destroyWatch, code, wParam, lParam);
}

}  // namespace

// The overlay keeps the input while it is up. It lets it go while it is being destroyed,
// while a window of its own (the error box, which disables it) has the focus, while an event
// handler runs, and to a window the host opened since INIT until that window closes or the
// user clicks the overlay.
void OnKillFocus(HWND window, HWND next) {
  if (g_state.mode == kModeClosing || !IsWindowEnabled(window)) return;
  if (next && GetWindow(next, GW_OWNER) == window) return;
  HWND root = next ? GetAncestor(next, GA_ROOT) : nullptr;
  if (root && root != window && IsHostsThread(root) && GivesWayTo(root)) {
    GiveWayTo(window, root);
    return;
  }
  if (g_state.eventDepth > 0) return;
  SetFocus(window);
  SetCapture(window);
}

void Reclaim(HWND window) {
  if (g_state.mode == kModeClosing) return;
  g_state.yieldedTo = nullptr;
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (GetFocus() != window) SetFocus(window);
  TakeCapture(window);
}

void ReclaimAfterHandler(HWND window) {
  if (HostWindowUp()) return;
  // A capture the handler gave to a window of the host's stays with it.
  HWND capture = GetCapture();
  if (GetFocus() == window && capture && capture != window) return;
  Reclaim(window);
}

// The click that takes the input back from a window of the host's does only that; the pointer's
// shape, which the platform sets for the click after this, is set again once it is done.
LRESULT OnMouseActivate(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!HostWindowUp()) return DefWindowProcA(window, WM_MOUSEACTIVATE, wParam, lParam);
  if (HostModalUp()) return MA_NOACTIVATEANDEAT;
  g_state.tookBack = true;
  PostMessageA(window, kTakenBack, 0, 0);
  return MA_ACTIVATEANDEAT;
}

bool EatsPress(bool doubleClick) {
  const bool eat = doubleClick && g_state.tookBack;
  g_state.tookBack = false;
  return eat;
}

void OnCaptureLost() {
  switch (g_state.mode) {
    case kModePressPending:
    case kModeDragging:
    case kModeKeyDragging:
      g_state.mode = kModeIdle;
      g_state.hovered = -1;
      break;
    case kModeAdjusting:
      g_state.adjustGrip = kGripNone;
      break;
    default:
      break;
  }
}

// The platform cancels the capture of the window that had the foreground when it hears late
// that the focus went elsewhere, even once the overlay has it back; the capture is taken
// again, unless the input is rightly elsewhere (a window of the host's, the error box, which
// disables the overlay, or an event handler).
void OnCaptureReleased(HWND window) {
  if (g_state.eventDepth > 0 || HostWindowUp() || GetFocus() != window || !IsWindowEnabled(window) || GetCapture())
    return;
  TakeCapture(window);
}

void OnTakenBack(HWND window) {
  if (GetFocus() == window && GetCapture() == window) TakeCapture(window);
}

void WatchHostWindows() {
  for (HWND& place : g_state.opened) place = nullptr;
  g_state.destroyWatch = SetWindowsHookExA(WH_CBT, WatchHostWindow, nullptr, GetCurrentThreadId());
}

void StopWatchingHostWindows() {
  if (g_state.destroyWatch) UnhookWindowsHookEx(g_state.destroyWatch);
  g_state.destroyWatch = nullptr;
  for (HWND& place : g_state.opened) place = nullptr;
}
