#include "capture/png_writer.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <png.h>
#include <zlib.h>

#include "capture/png_filter.h"
#include "capture/worker_pool.h"

namespace {

// Chosen by measurement (docs/performance.md): choosing between Sub and Up per row keeps both photos and
// screens of text within a few percent of full adaptive filtering, at about half its cost.
const int32_t kDefaultFilters = PNG_FILTER_SUB | PNG_FILTER_UP;
const int32_t kDefaultStrategy = Z_DEFAULT_STRATEGY;
// A band's filtered rows, deflated on their own: big enough that the window each band starts
// without costs little, small enough that 8 threads share even 1920x1080 evenly.
const size_t kBandBytes = 256 * 1024;
const int32_t kRowsPerDeflate = 8;
const size_t kFirstOutputBytes = 64 * 1024;
const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct PngBand {
  uint8_t* bytes;  // band 0 starts with the zlib header
  size_t size, capacity;
  uLong adler;  // of the band's filtered rows
  uLong crc;    // of "IDAT" and the bytes
  size_t input;
};

struct PngJob {
  const Picture* picture;
  PngSettings settings;
  int32_t bandRows, count;
  PngBand* bands;
};

// The rows a band's worker filters: RGB, the row above, and the filtered rows for zlib.
struct RowBuffers {
  uint8_t *row, *above, *staged, *trial;
};

void PngErrorExit(png_structp png, png_const_charp text) {
  snprintf(static_cast<char*>(png_get_error_ptr(png)), kWriterMessageSize, "%s", text);
  png_longjmp(png, 1);
}

// Warnings are not failures, and an unattended script has nobody to read them.
void PngWarning(png_structp, png_const_charp) {}

// libpng's verdict on the header, with its own message for a size it refuses.
bool HeaderAccepted(const Picture& picture, char (&message)[kWriterMessageSize]) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, PngErrorExit, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    strcpy(message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_destroy_write_struct(&png, &info);
  return true;
}

int32_t Level(const PngSettings& settings) { return settings.level > 9 ? 9 : settings.level; }

// The two bytes before the deflate data, with the level class zlib itself would write.
void ZlibHeader(const PngSettings& settings, uint8_t header[2]) {
  const int32_t level = Level(settings);
  const unsigned levelClass =
      settings.strategy >= Z_HUFFMAN_ONLY || level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  unsigned value = (0x78u << 8) | (levelClass << 6);
  value += 31 - value % 31;
  header[0] = static_cast<uint8_t>(value >> 8);
  header[1] = static_cast<uint8_t>(value);
}

void ToRgb(const Picture& picture, int32_t y, uint8_t* rgb) {
  const uint8_t* from = TopDownRow(picture, y);
  const int step = picture.bitsPerPixel / 8;
  for (int32_t x = 0; x < picture.width; ++x, from += step, rgb += 3) {
    rgb[0] = from[2];
    rgb[1] = from[1];
    rgb[2] = from[0];
  }
}

bool Append(PngBand* band, z_stream* z, int flush) {
  do {
    if (band->size == band->capacity) {
      const size_t capacity = band->capacity + band->capacity / 2;
      uint8_t* grown = static_cast<uint8_t*>(realloc(band->bytes, capacity));
      if (!grown) return false;
      band->bytes = grown;
      band->capacity = capacity;
    }
    z->next_out = band->bytes + band->size;
    z->avail_out = static_cast<uInt>(band->capacity - band->size);
    const int result = deflate(z, flush);
    band->size = band->capacity - z->avail_out;
    if (result == Z_STREAM_ERROR) return false;
    if (flush == Z_FINISH && result == Z_STREAM_END) return true;
  } while (z->avail_out == 0 || (flush == Z_FINISH));
  return true;
}

// Filters and deflates rows first .. first + count - 1; every band but the last ends on a
// byte with a sync flush, so the next band's blocks follow it in the same stream.
bool DeflateRows(const PngJob& job, int32_t first, int32_t count, bool last, const RowBuffers& rows, PngBand* band) {
  const Picture& picture = *job.picture;
  const size_t bytes = static_cast<size_t>(picture.width) * 3, filtered = bytes + 1;
  z_stream z = {};
  if (deflateInit2(&z, Level(job.settings), Z_DEFLATED, -15, 8, job.settings.strategy) != Z_OK) return false;
  bool ok = true;
  uint8_t* row = rows.row;
  uint8_t* above = rows.above;
  if (first > 0) ToRgb(picture, first - 1, above);
  else memset(above, 0, bytes);
  for (int32_t done = 0; ok && done < count;) {
    const int32_t n = count - done < kRowsPerDeflate ? count - done : kRowsPerDeflate;
    for (int32_t i = 0; i < n; ++i) {
      ToRgb(picture, first + done + i, row);
      FilterRow(row, above, bytes, job.settings.filters, rows.staged + i * filtered, rows.trial);
      uint8_t* swap = above;
      above = row;
      row = swap;
    }
    done += n;
    const size_t size = filtered * static_cast<size_t>(n);
    band->adler = adler32(band->adler, rows.staged, static_cast<uInt>(size));
    band->input += size;
    z.next_in = rows.staged;
    z.avail_in = static_cast<uInt>(size);
    ok = Append(band, &z, done < count ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
  }
  deflateEnd(&z);
  return ok;
}

// zlib gives a null buffer's CRC as the starting value, so an empty chunk stops at its type.
uLong ChunkCrc(const char* type, const uint8_t* data, size_t size) {
  const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(type), 4);
  return size ? crc32(crc, data, static_cast<uInt>(size)) : crc;
}

bool DeflateBand(void* context, int32_t index) {
  const PngJob* job = static_cast<const PngJob*>(context);
  PngBand* band = &job->bands[index];
  const size_t filtered = static_cast<size_t>(job->picture->width) * 3 + 1;
  uint8_t* memory = static_cast<uint8_t*>(malloc(filtered * (kRowsPerDeflate + 3)));
  band->bytes = static_cast<uint8_t*>(malloc(kFirstOutputBytes));
  band->capacity = kFirstOutputBytes;
  band->adler = adler32(0, nullptr, 0);
  bool ok = memory && band->bytes;
  if (ok && index == 0) {
    ZlibHeader(job->settings, band->bytes);
    band->size = 2;
  }
  const int32_t first = index * job->bandRows;
  const int32_t left = job->picture->height - first;
  const RowBuffers rows = {memory, memory + filtered, memory + 2 * filtered, memory + (2 + kRowsPerDeflate) * filtered};
  if (ok) ok = DeflateRows(*job, first, left < job->bandRows ? left : job->bandRows, index == job->count - 1, rows, band);
  free(memory);
  if (!ok) return false;
  // Only the compressed bytes stay until the file is written.
  uint8_t* fitted = static_cast<uint8_t*>(realloc(band->bytes, band->size));
  if (fitted) band->bytes = fitted;
  band->crc = ChunkCrc("IDAT", band->bytes, band->size);
  return true;
}

void PutBig32(uint8_t* to, uint32_t value) {
  to[0] = static_cast<uint8_t>(value >> 24);
  to[1] = static_cast<uint8_t>(value >> 16);
  to[2] = static_cast<uint8_t>(value >> 8);
  to[3] = static_cast<uint8_t>(value);
}

struct Output {
  PngByteSink sink;
  void* context;
};

// One chunk: length, type, data, then tail (the Adler-32 that ends the last IDAT), then the
// CRC, which `crc` holds over the type and data already.
bool WriteChunk(const Output& out, const char* type, const uint8_t* data, size_t size, uLong crc,
                const uint8_t* tail = nullptr, size_t tailSize = 0) {
  uint8_t head[8], end[4];
  PutBig32(head, static_cast<uint32_t>(size + tailSize));
  memcpy(head + 4, type, 4);
  if (tail) crc = crc32(crc, tail, static_cast<uInt>(tailSize));
  PutBig32(end, static_cast<uint32_t>(crc));
  return out.sink(out.context, head, 8) && (size == 0 || out.sink(out.context, data, size)) &&
         (tailSize == 0 || out.sink(out.context, tail, tailSize)) && out.sink(out.context, end, 4);
}


// Signature, header, one IDAT per band (the last with the whole stream's Adler-32), end.
bool WriteChunks(const Output& out, const Picture& picture, const PngBand* bands, int32_t count) {
  uint8_t header[13] = {};
  PutBig32(header, static_cast<uint32_t>(picture.width));
  PutBig32(header + 4, static_cast<uint32_t>(picture.height));
  header[8] = 8;                     // bits per sample
  header[9] = PNG_COLOR_TYPE_RGB;
  if (!out.sink(out.context, kSignature, sizeof kSignature) ||
      !WriteChunk(out, "IHDR", header, sizeof header, ChunkCrc("IHDR", header, sizeof header)))
    return false;
  uLong adler = bands[0].adler;
  for (int32_t i = 1; i < count; ++i) adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(bands[i].input));
  uint8_t check[4];
  PutBig32(check, static_cast<uint32_t>(adler));
  for (int32_t i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    if (!WriteChunk(out, "IDAT", bands[i].bytes, bands[i].size, bands[i].crc, last ? check : nullptr, last ? 4 : 0))
      return false;
  }
  return WriteChunk(out, "IEND", nullptr, 0, ChunkCrc("IEND", nullptr, 0));
}

// A failed write names its cause the way each output's caller expects.
bool WritePng(const Output& out, const char* refusal, const Picture& picture, const PngSettings& settings,
              int32_t workers, char (&message)[kWriterMessageSize]) {
  if (!HeaderAccepted(picture, message)) return false;
  const size_t filtered = static_cast<size_t>(picture.width) * 3 + 1;
  const int32_t bandRows = filtered >= kBandBytes ? 1 : static_cast<int32_t>(kBandBytes / filtered);
  const int32_t count = (picture.height + bandRows - 1) / bandRows;
  PngBand* bands = static_cast<PngBand*>(calloc(static_cast<size_t>(count), sizeof(PngBand)));
  if (!bands) {
    strcpy(message, "out of memory");
    return false;
  }
  PngJob job = {&picture, settings, bandRows, count, bands};
  bool ok = count == 1 ? DeflateBand(&job, 0) : RunBands(count, workers, DeflateBand, &job);
  if (!ok) strcpy(message, "out of memory");
  if (ok && !WriteChunks(out, picture, bands, count)) {
    snprintf(message, kWriterMessageSize, "%s", refusal);
    ok = false;
  }
  for (int32_t i = 0; i < count; ++i) free(bands[i].bytes);
  free(bands);
  return ok;
}

bool WriteToFile(void* file, const uint8_t* bytes, size_t size) {
  return fwrite(bytes, 1, size, static_cast<FILE*>(file)) == size;
}

}  // namespace

PngSettings PngDefaults(int32_t level) { return PngSettings{level, kDefaultFilters, kDefaultStrategy}; }

bool WritePngFileWith(FILE* out, const Picture& picture, const PngSettings& settings, int32_t workers,
                      char (&message)[kWriterMessageSize]) {
  // libpng's own words for a failed write.
  return WritePng(Output{WriteToFile, out}, "Write Error", picture, settings, workers, message);
}

bool WritePngFile(FILE* out, const Picture& picture, const PngSettings& settings,
                  char (&message)[kWriterMessageSize]) {
  return WritePngFileWith(out, picture, settings, WorkerCount(), message);
}

bool WritePngBytes(PngByteSink sink, void* context, const Picture& picture, const PngSettings& settings,
                   char (&message)[kWriterMessageSize]) {
  return WritePng(Output{sink, context}, "no room for the compressed bytes", picture, settings, WorkerCount(), message);
}
