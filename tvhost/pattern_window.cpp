// A test window painted in the pattern's blocks, on WM_PAINT and WM_PRINTCLIENT alike, so a
// capture of it shows whether every pixel came through.
#include "tvhost/host.h"
#include "tvhost/pattern.h"

namespace {

const char kPatternClass[] = "TvhostPatternWindow";

LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PRINTCLIENT) {
    PaintPattern(window, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  PaintPattern(window, dc);
  EndPaint(window, &ps);
  return 0;
}

}  // namespace

const char* PatternWindowClass() {
  static const bool registered = RegisterWindowClass(kPatternClass, PatternProc, nullptr);
  return registered ? kPatternClass : nullptr;
}
