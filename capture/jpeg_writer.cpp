#include "capture/jpeg_writer.h"

#include <setjmp.h>
#include <stdio.h>
#include <windows.h>

#include <jpeglib.h>

#include "screen/dpi.h"
#include "state.h"

namespace {

const int kRowsPerCall = 16;

struct JpegErrorManager {
  jpeg_error_mgr standard;
  jmp_buf recovery;
  char* message;
};

// The box comes later, once the caller has removed its temporary file.
void JpegErrorExit(j_common_ptr compressor) {
  JpegErrorManager* errors = reinterpret_cast<JpegErrorManager*>(compressor->err);
  char message[JMSG_LENGTH_MAX];
  compressor->err->format_message(compressor, message);
  snprintf(errors->message, kWriterMessageSize, "%s", message);
  longjmp(errors->recovery, 1);
}

}  // namespace

// Made in the host's DPI context, so the system scales it as it scales the host's own windows.
void ShowJpegErrorBox(HWND owner, const char* message) {
  const DpiContext screen = EnterDpi(g_state.callerDpi);
  MessageBoxA(owner, message, "JPEG Error", MB_ICONERROR);
  RestoreDpi(screen);
}

bool WriteJpegFile(FILE* out, const Picture& picture, int32_t quality, char (&message)[kWriterMessageSize]) {
  jpeg_compress_struct compressor;
  JpegErrorManager errors;
  compressor.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = JpegErrorExit;
  errors.message = message;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_compress(&compressor);
    return false;
  }
  jpeg_CreateCompress(&compressor, JPEG_LIB_VERSION, sizeof compressor);
  jpeg_stdio_dest(&compressor, out);
  compressor.image_width = static_cast<JDIMENSION>(picture.width);
  compressor.image_height = static_cast<JDIMENSION>(picture.height);
  // The DIB's own byte order, so no pass swaps red and blue.
  compressor.input_components = picture.bitsPerPixel / 8;
  compressor.in_color_space = picture.bitsPerPixel == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  JSAMPROW rows[kRowsPerCall];
  while (compressor.next_scanline < compressor.image_height) {
    const JDIMENSION left = compressor.image_height - compressor.next_scanline;
    const JDIMENSION count = left < kRowsPerCall ? left : kRowsPerCall;
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = const_cast<JSAMPROW>(TopDownRow(picture, static_cast<int32_t>(compressor.next_scanline + i)));
    jpeg_write_scanlines(&compressor, rows, count);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}
