#include "capture/png_writer.h"

#include <stdio.h>
#include <string.h>

#include <png.h>
#include <zlib.h>

namespace {

// Chosen by measurement (README): choosing between Sub and Up per row keeps both photos and
// screens of text within a few percent of full adaptive filtering, at about half its cost.
const int32_t kDefaultFilters = PNG_FILTER_SUB | PNG_FILTER_UP;
const int32_t kDefaultStrategy = Z_DEFAULT_STRATEGY;

void PngErrorExit(png_structp png, png_const_charp text) {
  snprintf(static_cast<char*>(png_get_error_ptr(png)), kWriterMessageSize, "%s", text);
  png_longjmp(png, 1);
}

// Warnings are not failures, and an unattended script has nobody to read them.
void PngWarning(png_structp, png_const_charp) {}

struct SinkCall {
  PngByteSink sink;
  void* context;
};

void WriteToSink(png_structp png, png_bytep bytes, size_t size) {
  const SinkCall* call = static_cast<const SinkCall*>(png_get_io_ptr(png));
  if (!call->sink(call->context, bytes, size)) png_error(png, "no room for the compressed bytes");
}

void FlushNothing(png_structp) {}

// A null write call means `io` is the FILE* to write to.
bool WritePng(void* io, png_rw_ptr write, const Picture& picture, const PngSettings& settings,
              char (&message)[kWriterMessageSize]) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, PngErrorExit, PngWarning);
  if (!png) {
    strcpy(message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    strcpy(message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, io, write, write ? FlushNothing : nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, settings.level > 9 ? 9 : settings.level);
  png_set_compression_strategy(png, settings.strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
  png_write_info(png, info);
  // The DIB's own byte order and padding byte are undone by libpng, row by row.
  png_set_bgr(png);
  if (picture.bitsPerPixel == 32) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int32_t y = 0; y < picture.height; ++y) png_write_row(png, TopDownRow(picture, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PngSettings PngDefaults(int32_t level) { return PngSettings{level, kDefaultFilters, kDefaultStrategy}; }

bool WritePngFile(FILE* out, const Picture& picture, const PngSettings& settings,
                  char (&message)[kWriterMessageSize]) {
  return WritePng(out, nullptr, picture, settings, message);
}

bool WritePngBytes(PngByteSink sink, void* context, const Picture& picture, const PngSettings& settings,
                   char (&message)[kWriterMessageSize]) {
  SinkCall call = {sink, context};
  return WritePng(&call, WriteToSink, picture, settings, message);
}
