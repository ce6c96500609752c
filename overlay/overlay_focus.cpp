#include "overlay/overlay_focus.h"

#include "overlay/adjusting.h"
#include "overlay/handles.h"
#include "overlay/selection_points.h"

namespace {

bool IsHostsThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

// A message box or dialog the host opens (from an event handler, say) is shown above the
// top-most overlay, which lets go of the mouse so the window gets its clicks.
void GiveWayTo(HWND window, HWND host) {
  g_state.yieldedTo = host;
  if (GetCapture() == window) ReleaseCapture();
  SetWindowPos(window, host, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool HostWindowUp() {
  return g_state.yieldedTo && IsWindow(g_state.yieldedTo) && IsWindowVisible(g_state.yieldedTo);
}

// The capture, and the pointer for what a press would do.
void TakeCapture(HWND window) {
  SetCapture(window);
  if (g_state.mode == kModeAdjusting)
    ShowGripCursor(PointerPosition(window));
  else
    SetCursor(LoadCursorA(nullptr, IDC_CROSS));
}

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND && g_state.yieldedTo && reinterpret_cast<HWND>(wParam) == g_state.yieldedTo &&
      g_state.overlayWindow)
    PostMessageA(g_state.overlayWindow, kHostWindowGone, wParam, 0);
  return CallNextHookEx(g_state.destroyWatch, code, wParam, lParam);
}

}  // namespace

// The overlay keeps the input while it is up. It lets it go while it is being destroyed,
// while a window of its own (the error box, which disables it) has the focus, while an event
// handler runs, and to a window of the host's own thread until that window closes.
void OnKillFocus(HWND window, HWND next) {
  if (g_state.mode == kModeClosing || !IsWindowEnabled(window)) return;
  if (next && GetWindow(next, GW_OWNER) == window) return;
  HWND root = next ? GetAncestor(next, GA_ROOT) : nullptr;
  if (root && root != window && IsHostsThread(root)) {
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

LRESULT OnMouseActivate(HWND window, WPARAM wParam, LPARAM lParam) {
  if (HostWindowUp()) return MA_NOACTIVATEANDEAT;
  return DefWindowProcA(window, WM_MOUSEACTIVATE, wParam, lParam);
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

void WatchHostWindows() {
  g_state.destroyWatch = SetWindowsHookExA(WH_CBT, WatchDestroy, nullptr, GetCurrentThreadId());
}

void StopWatchingHostWindows() {
  if (g_state.destroyWatch) UnhookWindowsHookEx(g_state.destroyWatch);
  g_state.destroyWatch = nullptr;
}
