#include "overlay/overlay_focus.h"

#include <stdlib.h>

#include "overlay/grip_cursor.h"
#include "overlay/handles.h"
#include "overlay/overlay_names.h"
#include "overlay/selection_points.h"

namespace {

bool IsHostsThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

bool OpenedSinceInit(HWND window) {
  for (int32_t i = 0; i < g_state.openedPlaces; ++i)
    if (g_state.opened[i] == window) return true;
  return false;
}

// The table doubles when it is full; a window it has no memory for is taken for one that was
// up at INIT.
void NoteOpened(HWND window, bool opened) {
  const HWND wanted = opened ? nullptr : window;
  for (int32_t i = 0; i < g_state.openedPlaces; ++i) {
    if (g_state.opened[i] == wanted) {
      g_state.opened[i] = opened ? window : nullptr;
      return;
    }
  }
  if (!opened) return;
  const int32_t places = g_state.openedPlaces ? g_state.openedPlaces * 2 : kFirstOpenedWindows;
  HWND* grown = static_cast<HWND*>(realloc(g_state.opened, places * sizeof(HWND)));
  if (!grown) return;
  for (int32_t i = g_state.openedPlaces; i < places; ++i) grown[i] = nullptr;
  grown[g_state.openedPlaces] = window;
  g_state.opened = grown;
  g_state.openedPlaces = places;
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

// Keys go to the foreground window whatever the overlay's thread says has the focus: one of
// another program's (or none) has them now.
bool OtherProgramHasInput(HWND window) {
  HWND foreground = GetForegroundWindow();
  return foreground != window && !(foreground && IsHostsThread(foreground));
}

// Another script's overlay, opened after this one: taking the keys back from it would make the
// two take them from each other for as long as both are up. The newer one keeps them.
bool AnotherOverlayHasInput() {
  HWND foreground = GetForegroundWindow();
  char name[32];
  return foreground && foreground != g_state.overlayWindow && GetClassNameA(foreground, name, sizeof name) &&
         lstrcmpA(name, kOverlayClassName) == 0;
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
  if (g_state.mode == kModeClosing || g_state.refocusing || !IsWindowEnabled(window)) return;
  if (next && GetWindow(next, GW_OWNER) == window) return;
  HWND root = next ? GetAncestor(next, GA_ROOT) : nullptr;
  if (root && root != window && IsHostsThread(root) && GivesWayTo(root)) {
    GiveWayTo(window, root);
    return;
  }
  if (g_state.eventDepth > 0) return;
  // The keys follow the foreground, which the thread's focus alone does not take back from
  // another program; under Wine a focus set at once also loses to that program's X focus
  // request, which comes later.
  if (!root || !IsHostsThread(root)) {
    g_state.foregroundFollowUps = 0;
    SetTimer(window, kTakeForegroundTimer, kTakeForegroundMs, nullptr);
    return;
  }
  SetFocus(window);
  SetCapture(window);
}

void OnOtherProgramActive(HWND window) {
  if (g_state.mode == kModeClosing || !IsWindowEnabled(window) || g_state.eventDepth > 0 || HostWindowUp()) return;
  g_state.foregroundFollowUps = 0;
  SetTimer(window, kTakeForegroundTimer, kTakeForegroundMs, nullptr);
}

// The platform lets the process that had the last input take the foreground; under Windows'
// foreground lock any other is refused, and the user's click on the overlay brings it back.
void TakeForeground(HWND window) {
  KillTimer(window, kTakeForegroundTimer);
  if (g_state.mode == kModeClosing || !IsWindowEnabled(window) || g_state.eventDepth > 0 || HostWindowUp() ||
      AnotherOverlayHasInput())
    return;
  if (OtherProgramHasInput(window)) {
    if (!SetForegroundWindow(window)) return;
    g_state.foregroundFollowUps = kForegroundFollowUps;
  } else if (g_state.foregroundFollowUps > 0) {
    --g_state.foregroundFollowUps;
    Refocus(window);
  }
  Reclaim(window);
  if (g_state.foregroundFollowUps > 0) SetTimer(window, kTakeForegroundTimer, kForegroundFollowUpMs, nullptr);
}

// The focus set again, so the platform asks for it again with the message's own time.
void Refocus(HWND window) {
  if (g_state.mode == kModeClosing || g_state.eventDepth > 0 || GetFocus() != window) return;
  g_state.refocusing = true;
  SetFocus(nullptr);
  SetFocus(window);
  g_state.refocusing = false;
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
  if (OtherProgramHasInput(window) && !SetForegroundWindow(window)) return;
  Reclaim(window);
}

// The click that takes the input back from a window of the host's does only that; the pointer's
// shape, which the platform sets for the click after this, is set again once it is done.
LRESULT OnMouseActivate(HWND window, WPARAM wParam, LPARAM lParam) {
  const bool hostWindow = HostWindowUp();
  if (!hostWindow && !OtherProgramHasInput(window)) return DefWindowProcA(window, WM_MOUSEACTIVATE, wParam, lParam);
  if (hostWindow && HostModalUp()) return MA_NOACTIVATEANDEAT;
  g_state.tookBack = true;
  PostMessageA(window, kTakenBack, 0, 0);
  return MA_ACTIVATEANDEAT;
}

bool EatsPress(HWND window, bool doubleClick) {
  // Wine sends no WM_MOUSEACTIVATE to the active window of its thread, though another program
  // has the foreground: the press itself is the click that takes the keys back.
  if (!HostWindowUp() && OtherProgramHasInput(window)) {
    SetForegroundWindow(window);
    g_state.tookBack = true;
    PostMessageA(window, kTakenBack, 0, 0);
    return true;
  }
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
  for (int32_t i = 0; i < g_state.openedPlaces; ++i) g_state.opened[i] = nullptr;
  g_state.destroyWatch = SetWindowsHookExA(WH_CBT, WatchHostWindow, nullptr, GetCurrentThreadId());
}

void StopWatchingHostWindows() {
  if (g_state.destroyWatch) UnhookWindowsHookEx(g_state.destroyWatch);
  g_state.destroyWatch = nullptr;
  free(g_state.opened);
  g_state.opened = nullptr;
  g_state.openedPlaces = 0;
}
