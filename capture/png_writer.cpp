#include "capture/png_writer.h"

#include <string.h>

#include <png.h>
#include <zlib.h>

namespace {

// Chosen by measurement (README): choosing between Sub and Up per row keeps both photos and
// screens of text within a few percent of full adaptive filtering, at about half its cost.
const int32_t kDefaultFilters = PNG_FILTER_SUB | PNG_FILTER_UP;
const int32_t kDefaultStrategy = Z_DEFAULT_STRATEGY;

void PngErrorExit(png_structp png, png_const_charp text) {
  char* message = static_cast<char*>(png_get_error_ptr(png));
  strncpy(message, text, kWriterMessageSize - 1);
  message[kWriterMessageSize - 1] = 0;
  png_longjmp(png, 1);
}

// Warnings are not failures, and an unattended script has nobody to read them.
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

PngSettings PngDefaults(int32_t level) { return PngSettings{level, kDefaultFilters, kDefaultStrategy}; }

bool WritePngFile(FILE* out, int32_t width, int32_t height, uint16_t bitsPerPixel, const uint8_t* pixels,
                  const PngSettings& settings, char (&message)[kWriterMessageSize]) {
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
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, settings.level > 9 ? 9 : settings.level);
  png_set_compression_strategy(png, settings.strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
  png_write_info(png, info);
  // The DIB's own byte order and padding byte are undone by libpng, row by row.
  png_set_bgr(png);
  if (bitsPerPixel == 32) png_set_filler(png, 0, PNG_FILLER_AFTER);
  const size_t stride = (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
  // The buffer is bottom-up: its last row is the picture's top.
  for (int32_t y = height - 1; y >= 0; --y) png_write_row(png, pixels + y * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
