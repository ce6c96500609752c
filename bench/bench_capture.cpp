// Capture cost in one process, side by side with the bare platform operations it builds
// on: time (median of 15) and the peak of written memory while it runs, sampled from a
// second thread. Run on a 1920x1080x24 display: bench/bench.sh. With "sizes" after the
// folder, the figures bench/bench-sizes.sh prints for the display's size: the ways of
// grabbing it, whole-screen JPEG and PNG split into grab and encoding, the encoders on one
// thread and on all, INIT, and memory.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <vector>

#include "bench/written_memory.h"
#include "capture/image_file.h"
#include "capture/jpeg_writer.h"
#include "capture/png_writer.h"
#include "capture/worker_pool.h"
#include "host/exports.h"
#include "host/lifecycle.h"
#include "screen/grab.h"

namespace {

int kRuns = 15;

volatile LONG g_sampling;
volatile LONG g_ready;
// The sampler sleeps on it between runs: a polling thread would take a core from the
// encoders' threads on a machine of two.
HANDLE g_wake;
SIZE_T g_peak;

// Polls the process's written memory as fast as it can while g_sampling is set.
DWORD WINAPI Sampler(void*) {
  for (;;) {
    WaitForSingleObject(g_wake, INFINITE);
    if (g_ready < 0) return 0;
    // One sample before the run starts, so a run shorter than a poll still has a peak.
    SIZE_T peak = WrittenMemory();
    InterlockedExchange(&g_ready, 1);
    while (g_sampling) peak = std::max(peak, WrittenMemory());
    g_peak = peak;
    InterlockedExchange(&g_ready, 0);
  }
}

struct Figure {
  double ms;
  double peakMb;  // above the level before the run
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times without the sampler, whose polling goes through the same wineserver as the
// capture; then peaks with it.
template <typename F>
Figure Measure(F run) {
  run();  // warm-up
  std::vector<double> times, peaks;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  for (int i = 0; i < kRuns; ++i) {
    QueryPerformanceCounter(&before);
    run();
    QueryPerformanceCounter(&after);
    times.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  for (int i = 0; i < kRuns; ++i) {
    const SIZE_T base = WrittenMemory();
    InterlockedExchange(&g_sampling, 1);
    SetEvent(g_wake);
    while (!g_ready) Sleep(0);
    run();
    InterlockedExchange(&g_sampling, 0);
    while (g_ready) Sleep(0);
    peaks.push_back((double(g_peak) - double(base)) / (1024 * 1024));
  }
  return Figure{Median(times), Median(peaks)};
}

// A capture to a new file, as a screenshot tool names each shot; the file from the run
// before goes first, outside the capture. With `replace`, the file is replaced instead.
int32_t Capture(const char* path, const char* format, const char* rect, bool replace = false) {
  if (!replace) DeleteFileA(path);
  char block[260] = {};
  snprintf(block, sizeof block, "SCREENCAPTURE%c%s%c%s%c%s", 0, path, 0, format, 0, rect);
  return CommandProc(block);
}

// One full-screen BitBlt into a 24-bit DIB section, and optionally a write of its bytes as
// a BMP file: the platform's own floor for a capture.
void BareGrab(const char* path, WORD bitsPerPixel = 24) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO info = {};
  const DWORD image = DWORD((w * bitsPerPixel + 31) / 32 * 4) * h;
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, bitsPerPixel, BI_RGB, image, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  GdiFlush();
  if (path) {
    BITMAPFILEHEADER header = {0x4D42, sizeof header + sizeof info.bmiHeader + image, 0, 0,
                               sizeof header + sizeof info.bmiHeader};
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written;
    WriteFile(file, &header, sizeof header, &written, nullptr);
    WriteFile(file, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
    WriteFile(file, bits, image, &written, nullptr);
    CloseHandle(file);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(dib);
  ReleaseDC(nullptr, screen);
}

// FlushFileBuffers alone, median of kRuns, on a file of `bytes` just written: what a
// replace pays to have the new picture on the disk first.
double TimeFlush(const char* path, DWORD bytes) {
  std::vector<char> data(bytes, 0x5A);
  std::vector<double> times;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  for (int i = 0; i < kRuns; ++i) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written;
    WriteFile(file, data.data(), bytes, &written, nullptr);
    QueryPerformanceCounter(&before);
    FlushFileBuffers(file);
    QueryPerformanceCounter(&after);
    CloseHandle(file);
    times.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  DeleteFileA(path);
  return Median(times);
}

DWORD FileSize(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExA(path, GetFileExInfoStandard, &data);
  return data.nFileSizeLow;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// SET FROZEN ON and a picture kept by INIT and UNINIT, or OFF (the picture freed).
void Freeze(bool on) {
  char set[32] = "SET\0FROZEN\0OFF", init[8] = "INIT", uninit[8] = "UNINIT";
  if (on) memcpy(set + 11, "ON", 3);
  CommandProc(set);
  if (!on) return;
  CommandProc(init);
  CommandProc(uninit);
  Pump();
}

const int kColorCalls = 100;

// COLOR at the screen's centre, kColorCalls times: one pixel read each.
void ReadColors() {
  for (int i = 0; i < kColorCalls; ++i) {
    char block[32] = "COLOR\0" "960|540";
    FuncProc(block);
  }
}

// INIT alone, median of kRuns: the UNINIT and the messages after it stay outside the timing.
double TimeInit() {
  std::vector<double> times;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  for (int i = 0; i <= kRuns; ++i) {
    char init[8] = "INIT", uninit[8] = "UNINIT";
    QueryPerformanceCounter(&before);
    CommandProc(init);
    QueryPerformanceCounter(&after);
    CommandProc(uninit);
    Pump();
    if (i > 0) times.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  return Median(times);
}

// What INIT does beyond its wait, done bare: a 32-bit grab and a full-screen top-most window.
double TimeBareOverlay() {
  std::vector<double> times;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  for (int i = 0; i <= kRuns; ++i) {
    QueryPerformanceCounter(&before);
    BareGrab(nullptr, 32);
    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, w,
                                  h, nullptr, nullptr, nullptr, nullptr);
    SetFocus(window);
    SetCapture(window);
    QueryPerformanceCounter(&after);
    ReleaseCapture();
    DestroyWindow(window);
    Pump();
    if (i > 0) times.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  return Median(times);
}


// One way of reading the whole screen in one request; false where the platform has no such way.
typedef bool (*GrabWay)(HDC screen, int w, int h);

// A section of the screen's size, selected into a memory DC while `fill` draws into it.
template <typename Fill>
bool IntoSection(HDC screen, int w, int h, WORD bits, bool topDown, Fill fill) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, topDown ? -h : h, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, dib);
  const bool filled = dib && fill(memory);
  GdiFlush();
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(dib);
  return filled;
}

bool BlitIntoSection(HDC screen, int w, int h, WORD bits, bool topDown, DWORD rop) {
  return IntoSection(screen, w, h, bits, topDown,
                     [&](HDC memory) { return BitBlt(memory, 0, 0, w, h, screen, 0, 0, rop) != 0; });
}

bool Section32(HDC screen, int w, int h) { return BlitIntoSection(screen, w, h, 32, false, SRCCOPY); }
bool Section24(HDC screen, int w, int h) { return BlitIntoSection(screen, w, h, 24, false, SRCCOPY); }
bool Section32TopDown(HDC screen, int w, int h) { return BlitIntoSection(screen, w, h, 32, true, SRCCOPY); }
bool Section32CaptureBlt(HDC screen, int w, int h) {
  return BlitIntoSection(screen, w, h, 32, false, SRCCOPY | CAPTUREBLT);
}

// A device-dependent bitmap, then its rows read out as 32-bit DIB rows.
bool CompatibleThenGetDIBits(HDC screen, int w, int h) {
  HBITMAP ddb = CreateCompatibleBitmap(screen, w, h);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, ddb);
  bool ok = ddb && BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  std::vector<uint8_t> rows(size_t(w) * 4 * h);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  ok = ok && GetDIBits(screen, ddb, 0, h, rows.data(), &info, DIB_RGB_COLORS) == h;
  DeleteObject(ddb);
  return ok;
}

// The rows of the bitmap the screen DC holds, read without a copy to a bitmap of ours.
bool ScreenBitmapGetDIBits(HDC screen, int w, int h) {
  HGDIOBJ bitmap = GetCurrentObject(screen, OBJ_BITMAP);
  std::vector<uint8_t> rows(size_t(w) * 4 * h);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  return bitmap && GetDIBits(screen, static_cast<HBITMAP>(bitmap), 0, h, rows.data(), &info, DIB_RGB_COLORS) == h;
}

// The desktop window printed into a 32-bit section.
bool PrintDesktop(HDC screen, int w, int h) {
  return IntoSection(screen, w, h, 32, false,
                     [](HDC memory) { return PrintWindow(GetDesktopWindow(), memory, 0) != 0; });
}

// The ways in turns, so that a change in the machine's load falls on all of them alike.
void TimeGrabWays(const GrabWay* ways, int count, double* medians) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  std::vector<std::vector<double>> times(count);
  std::vector<bool> works(count);
  for (int i = 0; i < count; ++i) works[i] = ways[i](screen, w, h);
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  for (int run = 0; run < kRuns; ++run)
    for (int i = 0; i < count; ++i) {
      if (!works[i]) continue;
      QueryPerformanceCounter(&before);
      ways[i](screen, w, h);
      QueryPerformanceCounter(&after);
      times[i].push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
    }
  ReleaseDC(nullptr, screen);
  for (int i = 0; i < count; ++i) medians[i] = works[i] ? Median(times[i]) : -1;
}

// The writers alone on one grabbed picture, to a file of their own, on each of `counts`
// threads (0: as a capture runs them) in turns within every run: a machine that speeds up or
// slows down while they run moves every count alike, so their ratios hold.
void TimeEncoders(const Picture& picture, bool jpeg, const int32_t* counts, int n, const char* path,
                  double* medians) {
  std::vector<std::vector<double>> times(n);
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  for (int run = 0; run <= kRuns; ++run)
    for (int c = 0; c < n; ++c) {
      FILE* out = fopen(path, "wb");
      char message[kWriterMessageSize] = "";
      QueryPerformanceCounter(&before);
      if (jpeg && counts[c] == 0) WriteJpegFile(out, picture, 90, message);
      else if (jpeg) WriteJpegFileWith(out, picture, 90, counts[c], message);
      else if (counts[c] == 0) WritePngFile(out, picture, PngDefaults(1), message);
      else WritePngFileWith(out, picture, PngDefaults(1), counts[c], message);
      QueryPerformanceCounter(&after);
      fclose(out);
      if (run > 0) times[c].push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
    }
  DeleteFileA(path);
  for (int c = 0; c < n; ++c) medians[c] = Median(times[c]);
}

bool NoWork(void*, int32_t) { return true; }

// What making and joining the threads costs, for 8 bands that do nothing.
double TimeEmptyPool() {
  std::vector<double> times;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  for (int i = 0; i < kRuns; ++i) {
    QueryPerformanceCounter(&before);
    RunBands(kMaxWorkers, kMaxWorkers, NoWork, nullptr);
    QueryPerformanceCounter(&after);
    times.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  return Median(times);
}

// The lines bench/bench-sizes.sh turns into its tables: "figure NAME VALUE".
void SizesReport(const char* folder) {
  kRuns = 9;
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  DWORD_PTR process = 0, system = 0;
  GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
  int processors = 0;
  for (; process; process &= process - 1) ++processors;
  printf("figure processors %d\nfigure threads %d\n", processors, WorkerCount());
  const char* names[] = {"grab_section32", "grab_section24", "grab_section32_topdown", "grab_section32_captureblt",
                         "grab_compatible_getdibits32", "grab_screen_bitmap_getdibits32", "grab_printwindow_desktop"};
  const GrabWay ways[] = {Section32, Section24, Section32TopDown, Section32CaptureBlt, CompatibleThenGetDIBits,
                          ScreenBitmapGetDIBits, PrintDesktop};
  double medians[7];
  TimeGrabWays(ways, 7, medians);
  for (int i = 0; i < 7; ++i) {
    if (medians[i] >= 0) printf("figure %s %.2f\n", names[i], medians[i]);
    else printf("figure %s none\n", names[i]);
  }
  char jpg[MAX_PATH], png[MAX_PATH], encoded[MAX_PATH];
  snprintf(jpg, sizeof jpg, "%s\\sizes.jpg", folder);
  snprintf(png, sizeof png, "%s\\sizes.png", folder);
  snprintf(encoded, sizeof encoded, "%s\\encoded.bin", folder);
  const Figure bare = Measure([] { BareGrab(nullptr, 32); });
  const Figure grab = Measure([] {
    GrabFailure failure;
    DeleteObject(GrabScreen(nullptr, &failure));
  });
  const Figure jpeg = Measure([&] { Capture(jpg, "JPEG:90", ""); });
  const Figure wholePng = Measure([&] { Capture(png, "PNG", ""); });
  const Figure jpegNul = Measure([] { Capture("NUL", "JPEG:90", "", true); });
  printf("figure jpeg90_nul_ms %.2f\n", jpegNul.ms);
  printf("figure bare_grab32_ms %.2f\nfigure bare_grab32_peak_mb %.1f\n", bare.ms, bare.peakMb);
  printf("figure library_grab_ms %.2f\n", grab.ms);
  printf("figure jpeg90_ms %.2f\nfigure jpeg90_peak_mb %.1f\n", jpeg.ms, jpeg.peakMb);
  printf("figure png_ms %.2f\nfigure png_peak_mb %.1f\n", wholePng.ms, wholePng.peakMb);
  printf("figure jpeg90_bytes %lu\nfigure png_bytes %lu\n", FileSize(jpg), FileSize(png));
  GrabFailure failure;
  HBITMAP bitmap = GrabScreen(nullptr, &failure);
  Picture picture;
  if (bitmap && ReadPicture(bitmap, &picture)) {
    const int32_t counts[] = {1, 2, 4, 8, 0};
    double jpegMs[5], pngMs[5];
    TimeEncoders(picture, true, counts, 5, encoded, jpegMs);
    TimeEncoders(picture, false, counts, 5, encoded, pngMs);
    for (int c = 0; c < 4; ++c) {
      printf("figure encode_jpeg90_%d_threads_ms %.2f\n", counts[c], jpegMs[c]);
      printf("figure encode_png_%d_threads_ms %.2f\n", counts[c], pngMs[c]);
    }
    printf("figure jpeg_capture_threads %d\n", JpegWorkers(picture));
    printf("figure encode_jpeg90_capture_ms %.2f\n", jpegMs[4]);
    printf("figure encode_png_capture_ms %.2f\n", pngMs[4]);
    printf("figure pool_of_8_empty_bands_ms %.3f\n", TimeEmptyPool());
  }
  DeleteObject(bitmap);
  printf("figure init_after_wait_ms %.2f\n", TimeInit() - 250);
  printf("figure bare_grab_and_window_ms %.2f\n", TimeBareOverlay());
  printf("figure screen %dx%d\n", w, h);
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : ".";
  if (!LoadExtension(GetModuleHandleA(nullptr))) return 1;
  int32_t slots, size;
  Init(0, nullptr, 0, &slots, &size);
  g_wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE sampler = CreateThread(nullptr, 0, Sampler, nullptr, 0, nullptr);
  if (argc > 2 && strcmp(argv[2], "sizes") == 0) {
    SizesReport(folder);
    InterlockedExchange(&g_ready, -1);
    SetEvent(g_wake);
    WaitForSingleObject(sampler, INFINITE);
    CloseHandle(sampler);
    CloseHandle(g_wake);
    UnloadExtension(false);
    return 0;
  }
  char bmp[MAX_PATH], jpg[MAX_PATH], small[MAX_PATH], png[MAX_PATH], bare[MAX_PATH], flushed[MAX_PATH];
  snprintf(bmp, sizeof bmp, "%s\\bench.bmp", folder);
  snprintf(jpg, sizeof jpg, "%s\\bench.jpg", folder);
  snprintf(small, sizeof small, "%s\\bench_small.jpg", folder);
  snprintf(png, sizeof png, "%s\\bench.png", folder);
  snprintf(bare, sizeof bare, "%s\\bare.bmp", folder);
  snprintf(flushed, sizeof flushed, "%s\\flushed.bin", folder);
  const Figure grab = Measure([] { BareGrab(nullptr); });
  const Figure grab32 = Measure([] { BareGrab(nullptr, 32); });
  const Figure grabWrite = Measure([&] { BareGrab(bare); });
  const Figure wholeBmp = Measure([&] { Capture(bmp, "BMP", ""); });
  const Figure wholeBmpReplace = Measure([&] { Capture(bmp, "BMP", "", true); });
  const Figure wholeJpeg = Measure([&] { Capture(jpg, "JPEG:90", ""); });
  const Figure smallJpeg = Measure([&] { Capture(small, "JPEG:90", "760|390|1159|689"); });
  const Figure smallReplace = Measure([&] { Capture(small, "JPEG:90", "760|390|1159|689", true); });
  const Figure wholePng = Measure([&] { Capture(png, "PNG", ""); });
  // The same without a file: what the grab and the encoder cost alone.
  const Figure wholeJpegNul = Measure([] { Capture("NUL", "JPEG:90", "", true); });
  const Figure smallJpegNul = Measure([] { Capture("NUL", "JPEG:90", "760|390|1159|689", true); });
  // A rectangle from the frozen picture against the same one grabbed live.
  const Figure smallBmpNul = Measure([] { Capture("NUL", "BMP", "760|390|1159|689", true); });
  const Figure colorLive = Measure(ReadColors);
  Freeze(true);
  const Figure smallBmpFrozen = Measure([] { Capture("NUL", "BMP", "760|390|1159|689", true); });
  const Figure colorFrozen = Measure(ReadColors);
  Freeze(false);
  const double smallFlush = TimeFlush(flushed, FileSize(small));
  const double wholeFlush = TimeFlush(flushed, FileSize(bmp));
  const double init = TimeInit();
  const double bareInit = TimeBareOverlay();
  InterlockedExchange(&g_ready, -1);
  SetEvent(g_wake);
  WaitForSingleObject(sampler, INFINITE);
  CloseHandle(sampler);
  CloseHandle(g_wake);
  printf("| operation (median of %d) | ms | peak MB above the start |\n|---|---|---|\n", kRuns);
  const struct {
    const char* name;
    Figure figure;
  } rows[] = {
      {"bare full-screen BitBlt into a 24-bit DIB", grab},
      {"the same + WriteFile of its bytes as BMP", grabWrite},
      {"bare full-screen BitBlt into a 32-bit DIB", grab32},
      {"SCREENCAPTURE whole screen BMP", wholeBmp},
      {"SCREENCAPTURE whole screen BMP over an existing file (flushed, replaced)", wholeBmpReplace},
      {"SCREENCAPTURE whole screen JPEG:90", wholeJpeg},
      {"SCREENCAPTURE 400x300 JPEG:90", smallJpeg},
      {"SCREENCAPTURE 400x300 JPEG:90 over an existing file (flushed, replaced)", smallReplace},
      {"SCREENCAPTURE whole screen PNG", wholePng},
      {"SCREENCAPTURE NUL, whole screen JPEG:90 (no file)", wholeJpegNul},
      {"SCREENCAPTURE NUL, 400x300 JPEG:90 (no file)", smallJpegNul},
      {"SCREENCAPTURE NUL, 400x300 BMP (no file)", smallBmpNul},
      {"SCREENCAPTURE NUL, 400x300 BMP from the frozen picture (SET FROZEN ON)", smallBmpFrozen},
  };
  for (const auto& row : rows) printf("| %s | %.2f | %.1f |\n", row.name, row.figure.ms, row.figure.peakMb);
  printf("| FlushFileBuffers alone, the 400x300 JPEG's %lu bytes | %.2f | - |\n", FileSize(small), smallFlush);
  printf("| FlushFileBuffers alone, the whole-screen BMP's %lu bytes | %.2f | - |\n", FileSize(bmp), wholeFlush);
  printf("| COLOR of one pixel, live (median of %d runs of %d calls, per call) | %.4f | - |\n", kRuns, kColorCalls,
         colorLive.ms / kColorCalls);
  printf("| COLOR of one pixel from the frozen picture (SET FROZEN ON), per call | %.4f | - |\n",
         colorFrozen.ms / kColorCalls);
  printf("jpeg90_ms %.3f\n", wholeJpeg.ms);
  printf("ratio color_live_vs_bare_whole_screen_grab %.4f 0.1\n", colorLive.ms / kColorCalls / grab32.ms);
  printf("ratio color_frozen_vs_bare_whole_screen_grab %.4f 0.1\n", colorFrozen.ms / kColorCalls / grab32.ms);
  printf("ratio small_jpeg_vs_whole_jpeg %.3f 0.1\n", smallJpeg.ms / wholeJpeg.ms);
  printf("ratio whole_bmp_vs_grab_and_write %.3f 1.15\n", wholeBmp.ms / grabWrite.ms);
  printf("ratio frozen_400x300_bmp_vs_live_400x300_bmp %.3f 1.0\n", smallBmpFrozen.ms / smallBmpNul.ms);
  printf("ratio whole_capture_peak_vs_bare_grab_peak %.3f 1.2\n", wholeJpeg.peakMb / grab.peakMb);
  printf("ratio small_capture_peak_vs_bare_grab_peak %.3f 0.2\n", smallJpeg.peakMb / grab.peakMb);
  printf("INIT after its 250 ms wait: %.2f ms; a bare 32-bit grab and a full-screen top-most window: %.2f ms\n",
         init - 250, bareInit);
  printf("ratio init_after_its_wait_vs_bare_grab_and_window %.3f 1.2\n", (init - 250) / bareInit);
  UnloadExtension(false);
  return 0;
}
