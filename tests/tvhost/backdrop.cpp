// A picture shown on the screen beneath everything, so tests know what the screen holds.
#include "tests/tvhost/probes.h"

namespace {

LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, g_test.backdropBitmap);
  BitBlt(dc, 0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), memory, 0, 0,
         SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  EndPaint(window, &ps);
  return 0;
}

}  // namespace

std::string ShowBackdrop(const std::string& file) {
  if (g_test.backdropBitmap) DeleteObject(g_test.backdropBitmap);
  g_test.backdropBitmap = nullptr;
  if (file == "none") {
    if (g_test.backdrop) DestroyWindow(g_test.backdrop);
    g_test.backdrop = nullptr;
    return "ok";
  }
  g_test.backdropBitmap =
      static_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!g_test.backdropBitmap) return "cannot load (" + std::to_string(GetLastError()) + ")";
  if (!g_test.backdrop) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BackdropProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TvhostBackdrop";
    RegisterClassA(&wc);
    // The whole virtual screen: the picture's top-left is its top-left, on every monitor.
    g_test.backdrop = CreateWindowExA(0, wc.lpszClassName, "backdrop", WS_POPUP | WS_VISIBLE,
                                      GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                      GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                                      nullptr, nullptr, wc.hInstance, nullptr);
  }
  InvalidateRect(g_test.backdrop, nullptr, FALSE);
  UpdateWindow(g_test.backdrop);
  return g_test.backdrop ? "ok" : "cannot create window";
}
