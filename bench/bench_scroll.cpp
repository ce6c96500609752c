// A SCROLL capture's cost, side by side with what it is made of: the scroller (tests'
// fixture) 1000 columns wide with 20,000 rows, captured whole at a few steps; its time against
// frames x (one grab of the area + the delay), the join's own share (hashing each grab, the
// match, the append, run again on frames of the same size, against one grab a frame), and the peak of written memory
// against the final picture plus two frames. Prints the figures; asserts nothing.
// Usage: bench_scroll.exe SCROLLER_EXE  (bench/bench-scroll.sh)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <vector>

#include "bench/written_memory.h"
#include "capture/scroll_capture.h"
#include "capture/scroll_join.h"
#include "overlay/settings.h"
#include "screen/grab.h"
#include "state.h"

namespace {

const int kWidth = 1000, kHeight = 740, kRows = 20000, kLine = 16, kBar = 17;

volatile LONG g_sampling;
SIZE_T g_peak;

DWORD WINAPI Sampler(void*) {
  SIZE_T peak = WrittenMemory();
  while (g_sampling) {
    peak = std::max(peak, WrittenMemory());
    Sleep(1);
  }
  g_peak = peak;
  return 0;
}

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return 1000.0 * t.QuadPart / f.QuadPart;
}

// One grab of the area, the median of 15.
double GrabMs(const PixelRect& area) {
  HDC dc = GetDC(nullptr);
  HBITMAP bitmap = static_cast<HBITMAP>(MakeCaptureBitmap(dc, kWidth, kHeight));
  ReleaseDC(nullptr, dc);
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) {
    const double t = Now();
    GrabInto(bitmap, area);
    GdiFlush();
    times.push_back(Now() - t);
  }
  DeleteObject(bitmap);
  std::sort(times.begin(), times.end());
  return times[7];
}

// The join's work for `frames` frames that each moved `step` rows, each frame copied first
// into the buffer the next grab would write (untimed), as a grab leaves it: hashing it once,
// the match with the frame before and the append. *hashing: the hashing's part, which the
// settle loop's comparison of two grabs needs as well.
double JoinMs(int frames, int step, double* hashing) {
  std::vector<uint32_t> content(static_cast<size_t>(kRows) * kWidth);
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint32_t>((i / kWidth) * 2654435761u ^ (i % kWidth));
  std::vector<uint32_t> buffers[2] = {std::vector<uint32_t>(static_cast<size_t>(kHeight) * kWidth),
                                      std::vector<uint32_t>(static_cast<size_t>(kHeight) * kWidth)};
  std::vector<uint64_t> bh(kHeight), ah(kHeight);
  StripPicture picture;
  StartStrips(&picture, kWidth);
  JoinState state = {};
  state.left = 2;
  state.right = kWidth - 2;
  double ms = 0;
  *hashing = 0;
  int top = 0, b = 0;
  memcpy(buffers[b].data(), content.data(), buffers[b].size() * 4);
  JoinFrame before = {reinterpret_cast<const uint8_t*>(buffers[b].data()), kWidth * 4, kWidth, kHeight};
  double t = Now();
  HashRows(before, state.left, state.right, bh.data());
  ms += Now() - t;
  *hashing = ms;
  for (int f = 1; f < frames; ++f) {
    const int next = std::min(top + step, kRows - kHeight);
    memcpy(buffers[1 - b].data(), content.data() + static_cast<size_t>(next) * kWidth, buffers[b].size() * 4);
    JoinFrame after = {reinterpret_cast<const uint8_t*>(buffers[1 - b].data()), kWidth * 4, kWidth, kHeight};
    t = Now();
    HashRows(after, state.left, state.right, ah.data());
    *hashing += Now() - t;
    JoinStep js;
    MatchFrames(before, bh.data(), after, ah.data(), next - top, &state, &js);
    if (js.outcome == kJoinMoved) TakeStep(&picture, before, after, state, js, kMaxScrollRows);
    ms += Now() - t;
    before = after;
    bh.swap(ah);
    b = 1 - b;
    top = next;
  }
  t = Now();
  FinishJoin(&picture, before, state);
  ms += Now() - t;
  FreeStrips(&picture);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  SetDefaultOverlaySettings();
  char line[512];
  snprintf(line, sizeof line, "\"%s\" 0 0 %d %d rows=%d line=%d", argv[1], kWidth + kBar, kHeight, kRows, kLine);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
  HWND window = nullptr;
  for (int i = 0; i < 600 && !window; ++i, Sleep(100)) window = FindWindowA("TvScrollerWindow", nullptr);
  if (!window) return 1;
  Sleep(1000);
  RECT client;
  GetClientRect(window, &client);
  POINT corner = {0, 0};
  ClientToScreen(window, &corner);
  const PixelRect area = {corner.x, corner.y, corner.x + client.right - 1, corner.y + client.bottom - 1};
  const double grab = GrabMs(area);
  printf("scroller %ldx%ld client, %d content rows; one grab of the area %.2f ms\n", client.right, client.bottom, kRows,
         grab);
  printf("%-22s %8s %7s %10s %10s %8s %8s %9s %9s %9s %7s\n", "method", "result", "frames", "capture", "frames x",
         "ratio", "join", "join/grab", "unhashed", "peak MB", "ratio");
  const struct {
    const char* name;
    int method, step, delay;
  } kRuns[] = {{"LINES 3 (default)", kScrollLines, 3, 0}, {"LINES 20", kScrollLines, 20, 0},
               {"PAGES", kScrollPages, 1, 0}, {"LINES 20, DELAY 20", kScrollLines, 20, 20}};
  char handle[16];
  snprintf(handle, sizeof handle, "%lu", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  for (const auto& run : kRuns) {
    SendMessageA(window, WM_VSCROLL, SB_TOP, 0);
    Sleep(500);
    g_state.settings.scrollMethod = run.method;
    g_state.settings.scrollStep = run.step;
    g_state.settings.scrollDelay = run.delay;
    const int stepRows = run.method == kScrollPages ? kHeight - kLine : run.step * kLine;
    const int frames = 1 + (kRows - kHeight + stepRows - 1) / stepRows;
    const SIZE_T before = WrittenMemory();
    g_sampling = 1;
    HANDLE sampler = CreateThread(nullptr, 0, Sampler, nullptr, 0, nullptr);
    StripPicture picture;
    const double t = Now();
    const int32_t result = CaptureScrolled(handle, INT32_MAX, &picture);
    const double total = Now() - t;
    g_sampling = 0;
    WaitForSingleObject(sampler, INFINITE);
    CloseHandle(sampler);
    const double bound = frames * (grab + run.delay);
    double hashing = 0;
    const double join = JoinMs(frames, stepRows, &hashing);
    const double pictureMb = static_cast<double>(kWidth) * picture.rows * 4 / 1048576.0;
    const double framesMb = 2.0 * kWidth * kHeight * 4 / 1048576.0;
    const double peakMb = (g_peak - before) / 1048576.0;
    printf("%-22s %8d %7d %8.0f ms %7.0f ms %7.1fx %6.0f ms %8.2f %9.2f %9.1f %6.2fx  (%d rows; picture %.1f MB + frames %.1f MB)\n",
           run.name, static_cast<int>(result), frames, total, bound, total / bound, join, join / (frames * grab),
           (join - hashing) / (frames * grab), peakMb, peakMb / (pictureMb + framesMb), static_cast<int>(picture.rows),
           pictureMb, framesMb);
    FreeStrips(&picture);
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return 0;
}
