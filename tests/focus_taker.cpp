// Another program that takes the keyboard while the overlay is up, as one that finishes loading
// or a notification does: "focus_taker X Y W H" puts a window there, waits for the overlay
// ("TARVEXWORKERCLASS") to be shown, then calls SetForegroundWindow, SetActiveWindow and
// SetFocus on its own window and says so through the event "tvhost-taker-took". It takes the
// keyboard again each time it is sent WM_APP, and ends when the window is closed.
#include <stdlib.h>
#include <windows.h>

namespace {

void Take(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  HANDLE took = OpenEventA(EVENT_MODIFY_STATE, FALSE, "tvhost-taker-took");
  if (took) {
    SetEvent(took);
    CloseHandle(took);
  }
}

LRESULT CALLBACK TakerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) Take(window);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

bool OverlayShown() {
  HWND overlay = FindWindowA("TARVEXWORKERCLASS", nullptr);
  return overlay && IsWindowVisible(overlay);
}

// The messages until WM_QUIT, or until the overlay is shown when asked to wait for it.
bool Pump(bool untilOverlay) {
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return false;
      DispatchMessageA(&msg);
    }
    if (untilOverlay && OverlayShown()) return true;
    // Nothing tells another process that a window appeared: a look every 10 ms.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, untilOverlay ? 10 : INFINITE, QS_ALLINPUT);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = TakerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "TvFocusTaker";
  if (!RegisterClassA(&wc)) return 1;
  HWND window = CreateWindowExA(0, wc.lpszClassName, "FocusTaker", WS_OVERLAPPEDWINDOW | WS_VISIBLE, atoi(argv[1]),
                                atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  if (!Pump(true)) return 0;
  Take(window);
  Pump(false);
  return 0;
}
