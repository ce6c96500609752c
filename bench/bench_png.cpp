// Time and size of PNG writing for levels, filters and zlib strategies, on the pixels of
// 24-bit BMP files, on one thread and on the threads a capture uses: the measurements behind
// the PNG defaults. Usage: bench_png FILE.bmp...
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

#include "capture/png_writer.h"
#include "capture/worker_pool.h"

namespace {

// An odd count gives the median a true middle: of five sorted times, TimeWrites returns the third.
// Each settings row costs ten writes per picture, five on one thread and five on the capture's
// threads.
const int kRuns = 5;

struct Row {
  const char* name;
  PngSettings settings;
};

// The names go straight into a table whose cells are split by "|", so a name must not contain that
// character.
const Row kRows[] = {
    {"level 1, no filter", {1, PNG_FILTER_NONE, Z_DEFAULT_STRATEGY}},
    {"level 1, sub", {1, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY}},
    {"level 1, up", {1, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 1, paeth", {1, PNG_FILTER_PAETH, Z_DEFAULT_STRATEGY}},
    {"level 1, adaptive (all)", {1, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}},
    {"level 1, sub, RLE", {1, PNG_FILTER_SUB, Z_RLE}},
    {"level 1, sub, filtered", {1, PNG_FILTER_SUB, Z_FILTERED}},
    {"level 1, up, RLE", {1, PNG_FILTER_UP, Z_RLE}},
    {"level 1, paeth, RLE", {1, PNG_FILTER_PAETH, Z_RLE}},
    {"level 1, sub+up", {1, PNG_FILTER_SUB | PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 1, sub+up, RLE", {1, PNG_FILTER_SUB | PNG_FILTER_UP, Z_RLE}},
    {"level 1, adaptive (all), RLE", {1, PNG_ALL_FILTERS, Z_RLE}},
    {"level 2, up", {2, PNG_FILTER_UP, Z_DEFAULT_STRATEGY}},
    {"level 2, adaptive (all)", {2, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}},
    {"level 2, sub", {2, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY}},
    {"level 3, sub", {3, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY}},
    {"level 6, sub", {6, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY}},
    {"level 6, adaptive (all)", {6, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}},
    {"level 9, adaptive (all)", {9, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}},
    {"level 0 (stored)", {0, PNG_FILTER_NONE, Z_DEFAULT_STRATEGY}},
};

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // The 1000.0 makes the whole expression floating point, so fractions survive: 25,000 ticks at
  // 10,000,000 per second give 2.5 ms.
  return 1000.0 * double(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

// The pixel rows of a bottom-up 24-bit BMP, as the capture hands them to the writer.
bool LoadBmp(const char* path, std::vector<uint8_t>* pixels, BITMAPINFOHEADER* info) {
  FILE* in = fopen(path, "rb");
  if (!in) return false;
  BITMAPFILEHEADER file;
  // A top-down BMP has a negative height and is refused here, which also keeps the height positive
  // for the buffer size computed from it.
  bool ok = fread(&file, sizeof file, 1, in) == 1 && fread(info, sizeof *info, 1, in) == 1 &&
            info->biBitCount == 24 && info->biHeight > 0;
  if (ok) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits fill 15 bytes but take
    // 16.
    const size_t stride = size_t(RowStride(info->biWidth, 24));
    pixels->resize(stride * info->biHeight);
    // The seek skips whatever lies between the headers and the pixels, such as a longer info
    // header. A file cut short gives fewer bytes than asked for and is refused.
    ok = fseek(in, long(file.bfOffBits), SEEK_SET) == 0 && fread(pixels->data(), 1, pixels->size(), in) == pixels->size();
  }
  fclose(in);
  return ok;
}

// Median ms of kRuns writes on `workers` threads; the file's size in *size.
double TimeWrites(const Picture& picture, const PngSettings& settings, int32_t workers, long* size) {
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    // Each run starts with an empty file, so the position after the write is that run's size;
    // closing the file also removes it.
    FILE* out = tmpfile();
    char message[kWriterMessageSize] = "";
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    const bool ok = WritePngFileWith(out, picture, settings, workers, message);
    // Inside the timed span, so bytes still in the stdio buffer are paid for too. It hands them to
    // the system without forcing them to the disk.
    fflush(out);
    QueryPerformanceCounter(&after);
    *size = ftell(out);
    fclose(out);
    // A failed write ends the whole program, so its time never enters a median.
    if (!ok) {
      fprintf(stderr, "bench_png: %s\n", message);
      exit(1);
    }
    ms.push_back(Milliseconds(before, after));
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  printf("| picture | settings | median ms, 1 thread | median ms, %d threads | size KB |\n|---|---|---|---|---|\n",
         WorkerCount());
  for (int i = 1; i < argc; ++i) {
    std::vector<uint8_t> pixels;
    BITMAPINFOHEADER info;
    if (!LoadBmp(argv[i], &pixels, &info)) {
      fprintf(stderr, "bench_png: cannot read %s\n", argv[i]);
      return 1;
    }
    const char* name = strrchr(argv[i], '/') ? strrchr(argv[i], '/') + 1 : argv[i];
    // The picture points into the vector's buffer, so `pixels` must not be resized or freed while
    // the rows are timed.
    const Picture picture = {info.biWidth, info.biHeight, 24, pixels.data()};
    for (const Row& row : kRows) {
      long size = 0;
      const double serial = TimeWrites(picture, row.settings, 1, &size);
      // This call overwrites `size`, so the printed size, cut down to whole KB, is that of the
      // last file written with WorkerCount() threads.
      const double parallel = TimeWrites(picture, row.settings, WorkerCount(), &size);
      printf("| %s | %s | %.1f | %.1f | %ld |\n", name, row.name, serial, parallel, size / 1024);
      fflush(stdout);
    }
  }
  return 0;
}
