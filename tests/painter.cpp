// Another program's window that paints only when asked to (WM_PAINT), of a program busy with
// other work that looks at its messages every MS ms: "painter X Y W H MS [BUTTONS]" puts a
// popup of 10x10 blocks of colours there (tvhost's pattern), with that many buttons of the
// same thread on it in a row, says so through the event "tvhost-painter-up" once it has
// painted, and ends when the window is closed.
#include <stdlib.h>
#include <windows.h>

#include "tvhost/pattern.h"

namespace {

bool g_painted;

LRESULT CALLBACK PainterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_DESTROY) PostQuitMessage(0);
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  PaintPattern(window, dc);
  EndPaint(window, &ps);
  if (!g_painted) {
    g_painted = true;
    HANDLE up = OpenEventA(EVENT_MODIFY_STATE, FALSE, "tvhost-painter-up");
    if (up) {
      SetEvent(up);
      CloseHandle(up);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) return 2;
  const DWORD busyMs = static_cast<DWORD>(atoi(argv[5]));
  const int buttons = argc == 7 ? atoi(argv[6]) : 0;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PainterProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TvPainterWindow";
  if (!RegisterClassA(&wc)) return 1;
  HWND window = CreateWindowExA(0, wc.lpszClassName, "painter", WS_POPUP | WS_VISIBLE, atoi(argv[1]), atoi(argv[2]),
                                atoi(argv[3]), atoi(argv[4]), nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  for (int i = 0; i < buttons; ++i)
    CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10 + 30 * i, 10, 24, 20, window, nullptr,
                    wc.hInstance, nullptr);
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 0;
      DispatchMessageA(&msg);
    }
    Sleep(busyMs);
  }
}
