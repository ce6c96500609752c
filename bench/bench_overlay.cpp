// Times the overlay's move handler in-process against one full-screen blit of the Snapshot.
// Run on a 1920x1080x24 display: bench/bench.sh.
#include <stdio.h>

#include <algorithm>
#include <vector>

#include "host/exports.h"
#include "host/lifecycle.h"

namespace {

const int kMoves = 400;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A command of up to three words, as the interpreter's block.
int32_t Command(const char* a, const char* b = nullptr, const char* c = nullptr) {
  char block[260] = {};
  snprintf(block, sizeof block, "%s%c%s%c%s", a, 0, b ? b : "", 0, c ? c : "");
  return CommandProc(block);
}

// kMoves moves around (x, y) with the button held; gives milliseconds per move.
double TimeHeldMoves(HWND window, POINT around) {
  GdiFlush();
  LARGE_INTEGER before, after;
  QueryPerformanceCounter(&before);
  for (int i = 0; i < kMoves; ++i) {
    const int dx = (i % 7) - 3, dy = (i % 5) - 2;
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(around.x + dx, around.y + dy));
  }
  GdiFlush();
  QueryPerformanceCounter(&after);
  return 1000.0 * Seconds(before, after) / kMoves;
}

// Moves around (x, y) with a band from `start`; gives milliseconds per move.
double TimeMoves(HWND window, POINT start, POINT around) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(around.x, around.y));
  const double ms = TimeHeldMoves(window, around);
  SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);  // ends the drag
  return ms;
}

// SET ADJUST: a 200x150 selection at 500,400 waiting with its handles; the press at `grab`
// (a handle, or inside) held and moved around `around`; gives milliseconds per move.
double TimeAdjustMoves(HWND window, POINT grab, POINT around) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 400));
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(700, 550));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(700, 550));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
  const double ms = TimeHeldMoves(window, around);
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(around.x, around.y));
  SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);  // ends the adjustment
  return ms;
}

// One full-screen blit to the overlay from `source`.
double TimeFullBlit(HWND window, HDC source) {
  HDC dc = GetDC(window);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  std::vector<double> runs;
  for (int i = 0; i < 21; ++i) {
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    BitBlt(dc, 0, 0, w, h, source, 0, 0, SRCCOPY);
    GdiFlush();
    QueryPerformanceCounter(&after);
    runs.push_back(1000.0 * Seconds(before, after));
  }
  ReleaseDC(window, dc);
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// The same blit from a 24-bit copy of the Snapshot: what one blit cost while the Snapshot
// was 24-bit, the yardstick the band targets were set against.
double TimeFullBlit24(HWND window) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, w, h, g_state.snapshotDc, 0, 0, SRCCOPY);
  const double ms = TimeFullBlit(window, memory);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(copy);
  return ms;
}

// The least a move can cost here: a DC for the window, one 1x1 copy from the Snapshot, the
// DC given back.
double TimeFloor(HWND window) {
  LARGE_INTEGER before, after;
  QueryPerformanceCounter(&before);
  for (int i = 0; i < kMoves; ++i) {
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, 1, 1, g_state.snapshotDc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
  }
  GdiFlush();
  QueryPerformanceCounter(&after);
  return 1000.0 * Seconds(before, after) / kMoves;
}

}  // namespace

int main() {
  if (!LoadExtension(GetModuleHandleA(nullptr))) return 1;
  int32_t slots, size;
  Init(0, nullptr, 0, &slots, &size);
  if (Command("INIT") != 0) return 1;
  HWND window = g_state.overlayWindow;
  UpdateWindow(window);
  Pump();
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const double blit = TimeFullBlit(window, g_state.snapshotDc);
  const double blit24 = TimeFullBlit24(window);
  printf("screen %dx%d, one full-screen BitBlt from the Snapshot: %.3f ms; from a 24-bit copy of it: %.3f ms"
         " (medians of 21)\n", w, h, blit, blit24);
  struct {
    const char* name;
    const char* osd;
    const char* magnifier;
    POINT start, around;
    double target;
  } bands[] = {
      {"band_100x100", "ON", "OFF", {500, 400}, {600, 500}, 0.05},
      {"band_100x100_no_label", "OFF", "OFF", {500, 400}, {600, 500}, 0.05},
      {"band_half_screen", "ON", "OFF", {0, 0}, {w / 2, h / 2}, 0.15},
      {"band_1915x1075", "ON", "OFF", {0, 0}, {w - 5, h - 5}, 0.15},
      {"band_100x100_with_loupe", "ON", "ON", {500, 400}, {600, 500}, 0.1},
  };
  for (const auto& band : bands) {
    Command("SET", "OSD", band.osd);
    Command("SET", "MAGNIFIER", band.magnifier);
    const double move = TimeMoves(window, band.start, band.around);
    printf("%-22s %4d moves: %.3f ms per move = %.3fx one blit, %.3fx one 24-bit blit\n", band.name, kMoves,
           move, move / blit, move / blit24);
    printf("ratio %s_move_vs_blit %.3f %.2f\n", band.name, move / blit, band.target);
    printf("ratio %s_move_vs_24bit_blit %.3f %.2f\n", band.name, move / blit24, band.target);
  }
  Command("SET", "OSD", "ON");
  Command("SET", "MAGNIFIER", "OFF");
  // ASPECT: the 100x100 band's move with the shape kept, taken in turns with the plain one.
  std::vector<double> plain, shaped;
  for (int i = 0; i < 7; ++i) {
    Command("SET", "ASPECT", "OFF");
    plain.push_back(TimeMoves(window, {500, 400}, {600, 500}));
    Command("SET", "ASPECT", "16:9");
    shaped.push_back(TimeMoves(window, {500, 400}, {600, 500}));
  }
  Command("SET", "ASPECT", "OFF");
  std::sort(plain.begin(), plain.end());
  std::sort(shaped.begin(), shaped.end());
  const double plainMove = plain[plain.size() / 2], shapedMove = shaped[shaped.size() / 2];
  printf("band_100x100_aspect_16:9 %4d moves: %.3f ms per move = %.3fx the plain move's %.3f ms (medians of 7)\n",
         kMoves, shapedMove, shapedMove / plainMove, plainMove);
  printf("ratio band_aspect_move_vs_plain_move %.3f 1.10\n", shapedMove / plainMove);
  Command("SET", "ADJUST", "ON");
  struct {
    const char* name;
    POINT grab, around;
  } adjustments[] = {
      {"adjust_resize_200x150", {700, 550}, {760, 600}},
      {"adjust_move_200x150", {600, 475}, {660, 520}},
  };
  for (const auto& a : adjustments) {
    const double move = TimeAdjustMoves(window, a.grab, a.around);
    printf("%-22s %4d moves: %.3f ms per move = %.3fx one blit, %.3fx one 24-bit blit\n", a.name, kMoves, move,
           move / blit, move / blit24);
  }
  Command("SET", "ADJUST", "OFF");
  const double floor = TimeFloor(window);
  printf("floor: GetDC + one 1x1 BitBlt + ReleaseDC: %.3f ms = %.3fx one blit\n", floor, floor / blit);
  Command("UNINIT");
  UnloadExtension(false);
  return 0;
}
