// Windows of the host's own that tests put up (a cover, a window that takes the focus, one
// that holds the mouse capture), and messages sent straight to the overlay.
#include "tvhost/host.h"
#include "tests/tvhost/probes.h"

#include <stdlib.h>
#include <stdio.h>
#include <string.h>

namespace {

const char kWindowClass[] = "TvhostWindow";
const COLORREF kCoverColor = RGB(255, 0, 255);

struct MessageName {
  const char* name;
  UINT message;
};

const MessageName kMessages[] = {
    {"mousemove", WM_MOUSEMOVE}, {"lbuttondown", WM_LBUTTONDOWN}, {"lbuttonup", WM_LBUTTONUP},
    {"keydown", WM_KEYDOWN}, {"displaychange", WM_DISPLAYCHANGE},
};

HWND g_cover;
HWND g_focus;
HWND g_captor;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && window == g_focus) g_host.typed += static_cast<char>(wParam);
  if (message != WM_PAINT || window != g_cover) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HBRUSH brush = CreateSolidBrush(kCoverColor);
  FillRect(dc, &ps.rcPaint, brush);
  DeleteObject(brush);
  EndPaint(window, &ps);
  return 0;
}

HWND MakeWindow(DWORD exStyle, DWORD style, int x, int y, int w, int h) {
  static const bool registered = RegisterWindowClass(kWindowClass, PlainProc, nullptr);
  if (!registered) return nullptr;
  return CreateWindowExA(exStyle, kWindowClass, "tvhost", style, x, y, w, h, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void Destroy(HWND* window) {
  if (*window) DestroyWindow(*window);
  *window = nullptr;
}

}  // namespace

// "send MESSAGE WPARAM X Y": SendMessageA to the overlay, X and Y as signed client coordinates.
std::string SendToOverlay(const std::vector<std::string>& words) {
  if (words.size() != 5) return "usage: send MESSAGE WPARAM X Y";
  HWND overlay = FindWindowA("TARVEXWORKERCLASS", nullptr);
  if (!overlay) return "no overlay";
  for (const MessageName& m : kMessages) {
    if (words[1] != m.name) continue;
    const WPARAM wParam = strtoul(words[2].c_str(), nullptr, 0);
    const LPARAM lParam = MAKELPARAM(static_cast<short>(atoi(words[3].c_str())), static_cast<short>(atoi(words[4].c_str())));
    SendMessageA(overlay, m.message, wParam, lParam);
    return "sent";
  }
  return "unknown message";
}

// "invalidate L T R B": asks the overlay to paint that part of itself again, now.
std::string InvalidateOverlay(const std::vector<std::string>& words) {
  if (words.size() != 5) return "usage: invalidate L T R B";
  HWND overlay = FindWindowA("TARVEXWORKERCLASS", nullptr);
  if (!overlay) return "no overlay";
  const RECT r = {atoi(words[1].c_str()), atoi(words[2].c_str()), atoi(words[3].c_str()), atoi(words[4].c_str())};
  InvalidateRect(overlay, &r, FALSE);
  UpdateWindow(overlay);
  return "painted";
}

// "cover X Y W H": a top-most magenta window over that part of the screen; "cover none" takes it away.
std::string Cover(const std::vector<std::string>& words) {
  Destroy(&g_cover);
  if (words.size() == 2 && words[1] == "none") return "ok";
  if (words.size() != 5) return "usage: cover X Y W H | cover none";
  // Shown without taking the focus, as a notification of another program's would be.
  g_cover = MakeWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, atoi(words[1].c_str()), atoi(words[2].c_str()),
                       atoi(words[3].c_str()), atoi(words[4].c_str()));
  if (!g_cover) return "cannot create window";
  ShowWindow(g_cover, SW_SHOWNOACTIVATE);
  UpdateWindow(g_cover);
  return "ok";
}

// "focus": another window of the host's, shown and given the focus; "focus none" takes it away;
// "focus NAME": that test window activated and given the focus, as Alt+Tab or the script would.
std::string TakeFocus(const std::vector<std::string>& words) {
  HWND window = nullptr;
  if (words.size() == 2 && words[1] != "none") {
    const char* handle = getenv(words[1].c_str());
    window = handle ? reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoul(handle, nullptr, 10))) : nullptr;
    if (!window) return "no window " + words[1];
  } else {
    Destroy(&g_focus);
    if (words.size() == 2) return "ok";
    g_focus = window = MakeWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
    if (!g_focus) return "cannot create window";
  }
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  return "ok";
}

// "hostcapture on": a window of the host's takes the mouse capture; "hostcapture" tells
// whether it still holds it; "hostcapture off" lets it go.
std::string HostCapture(const std::vector<std::string>& words) {
  if (words.size() == 2 && words[1] == "on") {
    if (!g_captor) g_captor = MakeWindow(0, WS_POPUP | WS_VISIBLE, 0, 0, 1, 1);
    SetCapture(g_captor);
  } else if (words.size() == 2 && words[1] == "off") {
    ReleaseCapture();
    Destroy(&g_captor);
    return "ok";
  }
  return g_captor && GetCapture() == g_captor ? "held" : "lost";
}

// "typed": what the focus window's keys gave since the last "typed".
std::string Typed() {
  const std::string typed = g_host.typed.empty() ? "none" : Quote(g_host.typed.c_str());
  g_host.typed.clear();
  return typed;
}

namespace {

const int kCursorSide = 32, kBlock = 16;

HCURSOR MakeColorCursor() {
  BITMAPV5HEADER header = {};
  header.bV5Size = sizeof header;
  header.bV5Width = kCursorSide;
  header.bV5Height = -kCursorSide;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!color) return nullptr;
  uint32_t* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < kCursorSide; ++y)
    for (int x = 0; x < kCursorSide; ++x)
      pixels[y * kCursorSide + x] = y >= kBlock ? 0 : x < kBlock ? 0xFFFF0000 : 0x800000FF;
  HBITMAP mask = CreateBitmap(kCursorSide, kCursorSide, 1, 1, nullptr);
  ICONINFO info = {FALSE, 0, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(color);
  return cursor;
}

HCURSOR MakeInvertedCursor() {
  BYTE andPlane[kCursorSide * kCursorSide / 8], xorPlane[kCursorSide * kCursorSide / 8];
  for (int y = 0; y < kCursorSide; ++y)
    for (int byte = 0; byte < kCursorSide / 8; ++byte) {
      const bool left = byte < kBlock / 8, top = y < kBlock;
      andPlane[y * 4 + byte] = top && left ? 0x00 : 0xFF;
      xorPlane[y * 4 + byte] = top && !left ? 0xFF : 0x00;
    }
  return CreateCursor(GetModuleHandleA(nullptr), 0, 0, kCursorSide, kCursorSide, andPlane, xorPlane);
}

}  // namespace

HCURSOR TestCursor(const std::string& kind) {
  static HCURSOR color = MakeColorCursor(), inverted = MakeInvertedCursor();
  return kind == "color" ? color : inverted;
}
