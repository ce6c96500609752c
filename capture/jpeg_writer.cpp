#include "capture/jpeg_writer.h"

#include <setjmp.h>
#include <windows.h>

#include <jpeglib.h>

namespace {

struct JpegErrorManager {
  jpeg_error_mgr standard;
  jmp_buf recovery;
};

void JpegErrorExit(j_common_ptr compressor) {
  char message[JMSG_LENGTH_MAX];
  compressor->err->format_message(compressor, message);
  MessageBoxA(nullptr, message, "JPEG Error", MB_ICONERROR);
  longjmp(reinterpret_cast<JpegErrorManager*>(compressor->err)->recovery, 1);
}

void SwapRedBlue(uint8_t* row, int32_t width) {
  for (int32_t x = 0; x < width; ++x, row += 3) {
    const uint8_t blue = row[0];
    row[0] = row[2];
    row[2] = blue;
  }
}

}  // namespace

bool WriteJpegFile(FILE* out, int32_t width, int32_t height, uint16_t bitsPerPixel, uint8_t* pixels,
                   int32_t quality) {
  jpeg_compress_struct compressor;
  JpegErrorManager errors;
  compressor.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = JpegErrorExit;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_compress(&compressor);
    return false;
  }
  jpeg_CreateCompress(&compressor, JPEG_LIB_VERSION, sizeof compressor);
  jpeg_stdio_dest(&compressor, out);
  compressor.image_width = static_cast<JDIMENSION>(width);
  compressor.image_height = static_cast<JDIMENSION>(height);
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  const size_t stride = (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
  while (compressor.next_scanline < compressor.image_height) {
    // The buffer is bottom-up: its last row is the picture's top.
    uint8_t* row = pixels + (compressor.image_height - compressor.next_scanline - 1) * stride;
    SwapRedBlue(row, width);
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}
