// Times the overlay's move handler in-process against one full-screen blit of the Snapshot.
// Run on a 1920x1080x24 display: tools/bench.sh.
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

// Moves around (x, y) with a band from `start`; gives milliseconds per move.
double TimeMoves(HWND window, POINT start, POINT around) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(around.x, around.y));
  GdiFlush();
  LARGE_INTEGER before, after;
  QueryPerformanceCounter(&before);
  for (int i = 0; i < kMoves; ++i) {
    const int dx = (i % 7) - 3, dy = (i % 5) - 2;
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(around.x + dx, around.y + dy));
  }
  GdiFlush();
  QueryPerformanceCounter(&after);
  SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);  // ends the drag
  return 1000.0 * Seconds(before, after) / kMoves;
}

double TimeFullBlit(HWND window) {
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, g_state.snapshot);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  std::vector<double> runs;
  for (int i = 0; i < 21; ++i) {
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    GdiFlush();
    QueryPerformanceCounter(&after);
    runs.push_back(1000.0 * Seconds(before, after));
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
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
  const double blit = TimeFullBlit(window);
  printf("screen %dx%d, one full-screen BitBlt from the Snapshot: %.3f ms (median of 21)\n", w, h, blit);
  struct {
    const char* name;
    POINT start, around;
    double target;
  } bands[] = {
      {"100x100 band", {500, 400}, {600, 500}, 0.05},
      {"half-screen band", {0, 0}, {w / 2, h / 2}, 1.5},
      {"full-screen band", {0, 0}, {w - 4, h - 3}, 1.5},
  };
  for (const auto& band : bands) {
    const double move = TimeMoves(window, band.start, band.around);
    printf("%-17s %4d moves: %.3f ms per move = %.3fx one blit (target <= %.2fx)\n", band.name, kMoves,
           move, move / blit, band.target);
  }
  Command("SET", "OSD", "OFF");
  const double bare = TimeMoves(window, bands[0].start, bands[0].around);
  printf("%-17s %4d moves: %.3f ms per move = %.3fx one blit (no label)\n", bands[0].name, kMoves, bare,
         bare / blit);
  Command("UNINIT");
  UnloadExtension(false);
  return 0;
}
