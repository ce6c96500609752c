// Another program's window that scrolls, for SCROLL captures: "scroller X Y W H [NAME=VALUE...]".
// Each row of its content has a colour that names it (tests/check_scroll.py reads them back):
// content row n is red n & 255, green n >> 8 & 255, blue 0x10 + (n >> 16); header row k is
// (k, 0, 0xA0), footer row k (k, 0, 0xC0); a run of rows alike is (0xEE, 0xEE, 0xEE).
//   rows=N      content rows (2000)          header=N, footer=N  fixed rows (0)
//   bar=std|own a standard scroll bar in pixels, or none and one drawn in the client area
//   line=N      pixels a line down moves (16) run=A:B   content rows A .. B-1 alike
//   changing=1  a block that changes colour every 30 ms
//   grow=N      N content rows more at each step
//   late=MS     it paints MS ms after each step, not at once
//   hang=K      at step K it stops taking messages for 30 s; close=K: at step K it closes
//   esc=K       at step K it presses and releases Esc, as the user would
// Says "tvhost-scroller-up" once it has painted; ends when the window is closed.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <vector>

namespace {

const UINT_PTR kLateTimer = 1, kChangeTimer = 2;
const int kOwnBarWidth = 12;

struct Options {
  int rows = 2000, header = 0, footer = 0, line = 16, runFrom = -1, runTo = -1;
  bool ownBar = false, changing = false;
  int grow = 0, late = 0, hang = 0, close = 0, esc = 0;
} g_o;

int g_top;    // the content row at the top of the view
int g_steps;  // steps taken so far
int g_change;
bool g_painted;
std::vector<uint32_t> g_pixels;

int Visible(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return r.bottom - g_o.header - g_o.footer;
}

int Last(HWND window) {
  const int last = g_o.rows - Visible(window);
  return last > 0 ? last : 0;
}

// 0x00RRGGBB: a DIB's blue, green, red, unused in memory.
uint32_t RowColour(int y, int height) {
  if (y < g_o.header) return static_cast<uint32_t>(y) << 16 | 0xA0;
  if (y >= height - g_o.footer) return static_cast<uint32_t>(y - (height - g_o.footer)) << 16 | 0xC0;
  const int n = g_top + y - g_o.header;
  if (n >= g_o.runFrom && n < g_o.runTo) return 0xEEEEEE;
  if (n >= g_o.rows) return 0xFFFFFF;
  return static_cast<uint32_t>((n & 255) << 16 | ((n >> 8) & 255) << 8 | (0x10 + (n >> 16)));
}

void UpdateBar(HWND window) {
  if (g_o.ownBar) return;
  SCROLLINFO info = {sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, g_o.rows - 1, static_cast<UINT>(Visible(window)), g_top, 0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  const int width = r.right, height = r.bottom;
  g_pixels.resize(static_cast<size_t>(width) * height);
  for (int y = ps.rcPaint.top; y < ps.rcPaint.bottom && y < height; ++y) {
    const uint32_t colour = RowColour(y, height);
    uint32_t* row = &g_pixels[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) row[x] = colour;
    if (g_o.ownBar)
      for (int x = width - kOwnBarWidth; x < width; ++x) row[x] = 0x808080;
  }
  if (g_o.ownBar) {
    // The thumb where the view is.
    const int thumb = Last(window) ? (height - 20) * g_top / Last(window) : 0;
    for (int y = thumb; y < thumb + 20 && y < height; ++y)
      for (int x = width - kOwnBarWidth; x < width; ++x) g_pixels[static_cast<size_t>(y) * width + x] = 0x303030;
  }
  if (g_o.changing)
    for (int y = height / 3; y < height / 3 + 30 && y < height; ++y)
      for (int x = 20; x < 60 && x < width; ++x)
        g_pixels[static_cast<size_t>(y) * width + x] = 0x800080u + static_cast<uint32_t>(g_change % 200) * 0x100;
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // Only the rows asked for: a step of a line costs a line.
  const int top = ps.rcPaint.top < 0 ? 0 : ps.rcPaint.top, bottom = ps.rcPaint.bottom > height ? height : ps.rcPaint.bottom;
  if (bottom > top) {
    info.bmiHeader.biHeight = -(bottom - top);
    SetDIBitsToDevice(dc, 0, top, width, bottom - top, 0, 0, 0, bottom - top, &g_pixels[static_cast<size_t>(top) * width],
                      &info, DIB_RGB_COLORS);
  }
  EndPaint(window, &ps);
  if (!g_painted) {
    g_painted = true;
    if (HANDLE up = OpenEventA(EVENT_MODIFY_STATE, FALSE, "tvhost-scroller-up")) {
      SetEvent(up);
      CloseHandle(up);
    }
  }
}

// As a list control does: the content's pixels moved at once and only the rows it uncovered
// painted; with late=MS, all of it painted MS ms later.
void Repaint(HWND window, int moved) {
  if (g_o.late) {
    SetTimer(window, kLateTimer, static_cast<UINT>(g_o.late), nullptr);
    return;
  }
  RECT r;
  GetClientRect(window, &r);
  RECT content = {0, g_o.header, r.right - (g_o.ownBar ? kOwnBarWidth : 0), r.bottom - g_o.footer};
  ScrollWindowEx(window, 0, -moved, &content, &content, nullptr, nullptr, SW_INVALIDATE);
  if (g_o.ownBar) {
    RECT bar = {r.right - kOwnBarWidth, 0, r.right, r.bottom};
    InvalidateRect(window, &bar, FALSE);
  }
  UpdateWindow(window);
}

// One step of `pixels`; false when the window closed on it.
bool OnStep(HWND window, int pixels) {
  if (++g_steps == g_o.hang) Sleep(30000);
  if (g_steps == g_o.esc) {
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  }
  if (g_steps == g_o.close) {
    DestroyWindow(window);
    return false;
  }
  g_o.rows += g_o.grow;
  int top = g_top + pixels;
  if (top > Last(window)) top = Last(window);
  if (top < 0) top = 0;
  const int moved = top - g_top;
  g_top = top;
  UpdateBar(window);
  Repaint(window, moved);
  return true;
}

void OnVScroll(HWND window, WPARAM code) {
  switch (LOWORD(code)) {
    case SB_LINEDOWN: OnStep(window, g_o.line); break;
    case SB_LINEUP: OnStep(window, -g_o.line); break;
    case SB_PAGEDOWN: OnStep(window, Visible(window) - g_o.line); break;
    case SB_PAGEUP: OnStep(window, g_o.line - Visible(window)); break;
    case SB_TOP: OnStep(window, -g_top); break;
    default: break;
  }
}

void OnTimer(HWND window, UINT_PTR timer) {
  if (timer == kLateTimer) {
    KillTimer(window, kLateTimer);
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  ++g_change;
  RECT r;
  GetClientRect(window, &r);
  RECT block = {20, r.bottom / 3, 60, r.bottom / 3 + 30};
  InvalidateRect(window, &block, FALSE);
}

LRESULT CALLBACK ScrollerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_VSCROLL: OnVScroll(window, wParam); return 0;
    case WM_MOUSEWHEEL: OnStep(window, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * g_o.line); return 0;
    case WM_TIMER: OnTimer(window, wParam); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void ReadOption(const char* text) {
  const char* value = strchr(text, '=');
  if (!value) return;
  const size_t n = static_cast<size_t>(value - text);
  ++value;
  const int number = atoi(value);
  if (!strncmp(text, "rows", n)) g_o.rows = number;
  if (!strncmp(text, "header", n)) g_o.header = number;
  if (!strncmp(text, "footer", n)) g_o.footer = number;
  if (!strncmp(text, "line", n)) g_o.line = number;
  if (!strncmp(text, "bar", n)) g_o.ownBar = !strcmp(value, "own");
  if (!strncmp(text, "changing", n)) g_o.changing = number != 0;
  if (!strncmp(text, "grow", n)) g_o.grow = number;
  if (!strncmp(text, "late", n)) g_o.late = number;
  if (!strncmp(text, "hang", n)) g_o.hang = number;
  if (!strncmp(text, "close", n)) g_o.close = number;
  if (!strncmp(text, "esc", n)) g_o.esc = number;
  if (!strncmp(text, "run", n)) {
    g_o.runFrom = number;
    if (const char* colon = strchr(value, ':')) g_o.runTo = atoi(colon + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  for (int i = 5; i < argc; ++i) ReadOption(argv[i]);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ScrollerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "TvScrollerWindow";
  if (!RegisterClassA(&wc)) return 1;
  const DWORD style = WS_POPUP | WS_VISIBLE | (g_o.ownBar ? 0 : WS_VSCROLL);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "scroller", style, atoi(argv[1]), atoi(argv[2]), atoi(argv[3]),
                                atoi(argv[4]), nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 1;
  UpdateBar(window);
  if (g_o.changing) SetTimer(window, kChangeTimer, 30, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
