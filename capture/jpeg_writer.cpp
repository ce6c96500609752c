#include "capture/jpeg_writer.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <jpeglib.h>
#include <jerror.h>

#include "capture/worker_pool.h"
#include "screen/dpi.h"
#include "state.h"

namespace {

const int kRowsPerCall = 16;
// jpeg_set_defaults samples the chroma of RGB input 2x2: an MCU row is 16 picture rows. A band
// of 8 MCU rows starts where the restart markers' numbers (0..7) start again, so each band is
// compressed on its own and the bands' data joined after one set of headers.
const int32_t kBandRows = 8 * 16;
const size_t kFirstOutputBytes = 64 * 1024;
// libjpeg-turbo compresses about a million pixels in 3.5 ms, while making and joining a thread
// under Wine costs 0.3 to 1 ms: a thread for each million pixels, so a small picture stays on
// the caller's thread (measured: bench/bench-sizes.sh).
const int64_t kPixelsPerThread = 1000 * 1000;
const uint8_t kRst7 = 0xD7, kSof0 = 0xC0, kSos = 0xDA;

struct JpegErrorManager {
  jpeg_error_mgr standard;
  jmp_buf recovery;
  char* message;
};

// A growing block of memory that one band is compressed into.
struct MemoryDestination {
  jpeg_destination_mgr manager;
  uint8_t* bytes;
  size_t capacity;
};

struct JpegBand {
  uint8_t* bytes;
  size_t size;
  char message[kWriterMessageSize];
};

struct JpegJob {
  const Picture* picture;
  int32_t quality;
  JpegBand* bands;
};

// The box comes later, once the caller has removed its temporary file.
void JpegErrorExit(j_common_ptr compressor) {
  JpegErrorManager* errors = reinterpret_cast<JpegErrorManager*>(compressor->err);
  char message[JMSG_LENGTH_MAX];
  compressor->err->format_message(compressor, message);
  snprintf(errors->message, kWriterMessageSize, "%s", message);
  longjmp(errors->recovery, 1);
}

void StartMemory(j_compress_ptr compressor) {
  MemoryDestination* to = reinterpret_cast<MemoryDestination*>(compressor->dest);
  to->bytes = static_cast<uint8_t*>(malloc(kFirstOutputBytes));
  if (!to->bytes) ERREXIT1(compressor, JERR_OUT_OF_MEMORY, 0);
  to->capacity = kFirstOutputBytes;
  to->manager.next_output_byte = to->bytes;
  to->manager.free_in_buffer = to->capacity;
}

boolean GrowMemory(j_compress_ptr compressor) {
  MemoryDestination* to = reinterpret_cast<MemoryDestination*>(compressor->dest);
  const size_t capacity = to->capacity + to->capacity / 2;
  uint8_t* grown = static_cast<uint8_t*>(realloc(to->bytes, capacity));
  if (!grown) ERREXIT1(compressor, JERR_OUT_OF_MEMORY, 1);
  to->bytes = grown;
  to->manager.next_output_byte = grown + to->capacity;
  to->manager.free_in_buffer = capacity - to->capacity;
  to->capacity = capacity;
  return TRUE;
}

void EndMemory(j_compress_ptr) {}

// Rows first .. first + count - 1 as a picture of their own, with the same tables and a
// restart interval of one MCU row.
bool CompressRows(const Picture& picture, int32_t quality, int32_t first, int32_t count, JpegBand* band) {
  jpeg_compress_struct compressor;
  JpegErrorManager errors;
  MemoryDestination to = {{nullptr, 0, StartMemory, GrowMemory, EndMemory}, nullptr, 0};
  compressor.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = JpegErrorExit;
  errors.message = band->message;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_compress(&compressor);
    free(to.bytes);
    return false;
  }
  jpeg_CreateCompress(&compressor, JPEG_LIB_VERSION, sizeof compressor);
  compressor.dest = &to.manager;
  compressor.image_width = static_cast<JDIMENSION>(picture.width);
  compressor.image_height = static_cast<JDIMENSION>(count);
  // The DIB's own byte order, so no pass swaps red and blue.
  compressor.input_components = picture.bitsPerPixel / 8;
  compressor.in_color_space = picture.bitsPerPixel == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality > 100 ? 100 : quality, TRUE);
  compressor.restart_in_rows = 1;
  jpeg_start_compress(&compressor, TRUE);
  JSAMPROW rows[kRowsPerCall];
  while (compressor.next_scanline < compressor.image_height) {
    const JDIMENSION left = compressor.image_height - compressor.next_scanline;
    const JDIMENSION n = left < kRowsPerCall ? left : kRowsPerCall;
    for (JDIMENSION i = 0; i < n; ++i)
      rows[i] = const_cast<JSAMPROW>(TopDownRow(picture, first + static_cast<int32_t>(compressor.next_scanline + i)));
    jpeg_write_scanlines(&compressor, rows, n);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  band->size = to.capacity - to.manager.free_in_buffer;
  // Only the compressed bytes stay until the file is written.
  uint8_t* fitted = static_cast<uint8_t*>(realloc(to.bytes, band->size));
  band->bytes = fitted ? fitted : to.bytes;
  return true;
}

bool CompressBand(void* context, int32_t index) {
  const JpegJob* job = static_cast<const JpegJob*>(context);
  const int32_t first = index * kBandRows;
  const int32_t left = job->picture->height - first;
  return CompressRows(*job->picture, job->quality, first, left < kBandRows ? left : kBandRows, &job->bands[index]);
}

// Where a band's entropy-coded data begins, after its start-of-scan header; on the way, the
// frame header's height is set to the whole picture's. The library wrote the markers, so
// every segment has its length.
size_t ScanData(JpegBand* band, int32_t pictureHeight) {
  size_t at = 2;  // after SOI
  while (at + 4 <= band->size && band->bytes[at] == 0xFF) {
    const uint8_t code = band->bytes[at + 1];
    const size_t length = (static_cast<size_t>(band->bytes[at + 2]) << 8) | band->bytes[at + 3];
    if (code == kSof0 && at + 7 <= band->size) {
      band->bytes[at + 5] = static_cast<uint8_t>(pictureHeight >> 8);
      band->bytes[at + 6] = static_cast<uint8_t>(pictureHeight);
    }
    at += 2 + length;
    if (code == kSos) return at;
  }
  return at;
}

// The library's own text for a failed write, as its file destination would report it.
void WriteErrorMessage(char (&message)[kWriterMessageSize]) {
  jpeg_compress_struct compressor;
  jpeg_error_mgr errors;
  compressor.err = jpeg_std_error(&errors);
  errors.msg_code = JERR_FILE_WRITE;
  char text[JMSG_LENGTH_MAX];
  errors.format_message(reinterpret_cast<j_common_ptr>(&compressor), text);
  snprintf(message, kWriterMessageSize, "%s", text);
}

// Band 0 up to its EOI, then each later band's data after the RST7 that comes before every
// eighth MCU row, then EOI: the stream of one compressor over the whole picture.
bool WriteJoined(FILE* out, JpegBand* bands, int32_t count, int32_t pictureHeight) {
  static const uint8_t kRestart[2] = {0xFF, kRst7}, kEnd[2] = {0xFF, 0xD9};
  if (count > 1) ScanData(&bands[0], pictureHeight);
  if (fwrite(bands[0].bytes, 1, bands[0].size - 2, out) != bands[0].size - 2) return false;
  for (int32_t i = 1; i < count; ++i) {
    const size_t from = ScanData(&bands[i], pictureHeight);
    const size_t size = bands[i].size - 2 - from;
    if (fwrite(kRestart, 1, 2, out) != 2 || fwrite(bands[i].bytes + from, 1, size, out) != size) return false;
  }
  return fwrite(kEnd, 1, 2, out) == 2;
}

}  // namespace

// Made in the host's DPI context, so the system scales it as it scales the host's own windows.
void ShowJpegErrorBox(HWND owner, const char* message) {
  const DpiContext screen = EnterDpi(g_state.callerDpi);
  MessageBoxA(owner, message, "JPEG Error", MB_ICONERROR);
  RestoreDpi(screen);
}

bool WriteJpegFileWith(FILE* out, const Picture& picture, int32_t quality, int32_t workers,
                       char (&message)[kWriterMessageSize]) {
  // Beyond the frame header's limit one band, so the library refuses the height itself.
  const int32_t count = picture.height > JPEG_MAX_DIMENSION ? 1 : (picture.height + kBandRows - 1) / kBandRows;
  JpegBand* bands = static_cast<JpegBand*>(calloc(static_cast<size_t>(count), sizeof(JpegBand)));
  if (!bands) {
    snprintf(message, kWriterMessageSize, "out of memory");
    return false;
  }
  JpegJob job = {&picture, quality, bands};
  bool written = count == 1 ? CompressRows(picture, quality, 0, picture.height, &bands[0])
                            : RunBands(count, workers, CompressBand, &job);
  if (written && !WriteJoined(out, bands, count, picture.height)) {
    WriteErrorMessage(message);
    written = false;
  }
  for (int32_t i = 0; i < count && !written && !message[0]; ++i)
    if (bands[i].message[0]) snprintf(message, kWriterMessageSize, "%s", bands[i].message);
  for (int32_t i = 0; i < count; ++i) free(bands[i].bytes);
  free(bands);
  return written;
}

int32_t JpegWorkers(const Picture& picture) {
  const int64_t pixels = int64_t{picture.width} * picture.height;
  const int64_t wanted = pixels / kPixelsPerThread < 1 ? 1 : pixels / kPixelsPerThread;
  const int32_t workers = WorkerCount();
  return wanted < workers ? static_cast<int32_t>(wanted) : workers;
}

bool WriteJpegFile(FILE* out, const Picture& picture, int32_t quality, char (&message)[kWriterMessageSize]) {
  return WriteJpegFileWith(out, picture, quality, JpegWorkers(picture), message);
}
