#include "capture/bmp_writer.h"

#include <stdlib.h>
#include <string.h>

#include "capture/capture_args.h"
#include "capture/file_replace.h"
#include "capture/jpeg_writer.h"
#include "capture/picture.h"
#include "capture/png_writer.h"
#include "host/error_text.h"

namespace {

const WORD kBmpSignature = 0x4D42;  // "BM"
const DWORD kPixelOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
const size_t kBandBytes = 256 * 1024;

// Room to turn 32-bit rows into the file's 24-bit ones, a band of rows at a time.
struct RowBand {
  uint8_t* rows;
  int32_t count;
};

// A BMP file is always 24-bit; 32-bit pixels lose their unused byte on the way, rows
// keep their bottom-up order.
bool WriteBmp(FILE* out, const Picture& picture, const RowBand& band) {
  const size_t fileStride = static_cast<size_t>(RowStride(picture.width, 24));
  BITMAPFILEHEADER header = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = picture.height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(fileStride * picture.height);
  header.bfType = kBmpSignature;
  header.bfSize = kPixelOffset + info.biSizeImage;
  header.bfOffBits = kPixelOffset;
  if (fwrite(&header, sizeof header, 1, out) != 1 || fwrite(&info, sizeof info, 1, out) != 1) return false;
  if (picture.bitsPerPixel == 24) return fwrite(picture.pixels, 1, info.biSizeImage, out) == info.biSizeImage;
  const size_t stride = static_cast<size_t>(RowStride(picture.width, 32));
  for (int32_t first = 0; first < picture.height; first += band.count) {
    const int32_t rows = picture.height - first < band.count ? picture.height - first : band.count;
    for (int32_t row = 0; row < rows; ++row) {
      const uint8_t* from = picture.pixels + (first + row) * stride;
      uint8_t* to = band.rows + row * fileStride;
      for (int32_t x = 0; x < picture.width; ++x, from += 4, to += 3) memcpy(to, from, 3);
      memset(to, 0, band.rows + (row + 1) * fileStride - to);
    }
    if (fwrite(band.rows, fileStride, rows, out) != static_cast<size_t>(rows)) return false;
  }
  return true;
}

bool WriteImage(FILE* out, int32_t kind, int32_t quality, const Picture& p, const RowBand& band,
                char (&message)[kWriterMessageSize]) {
  if (kind == kFormatJpeg) return WriteJpegFile(out, p, quality, message);
  if (kind == kFormatPng) return WritePngFile(out, p, PngDefaults(quality), message);
  return WriteBmp(out, p, band);
}

bool WriteImageFile(const char* path, int32_t kind, int32_t quality, const Picture& picture, const RowBand& band) {
  PendingFile file;
  if (!OpenPendingFile(path, &file)) return false;
  char message[kWriterMessageSize] = "";
  if (WriteImage(file.stream, kind, quality, picture, band, message)) return CommitPendingFile(&file, path);
  const DWORD code = GetLastError();
  DiscardPendingFile(&file);
  if (!message[0]) {
    FailWriting(path, code);
    return false;
  }
  Fail(kStatusWriteFailed, "cannot write \"%s\": %s library: %s", path, kind == kFormatJpeg ? "JPEG" : "PNG",
       message);
  // Shown only once the temporary file is gone.
  if (kind == kFormatJpeg) ShowJpegErrorBox(message);
  return false;
}

}  // namespace

int SaveBitmapFile(const char* path, int32_t kind, int32_t quality, HBITMAP bitmap) {
  // Refused before any file is touched.
  if (kind != kFormatBmp && quality < 0) {
    g_state.statusWord = Fail(kStatusWriteFailed, "%s %s %d is below 0", kind == kFormatJpeg ? "JPEG" : "PNG",
                              kind == kFormatJpeg ? "quality" : "level", static_cast<int>(quality));
    return 0;
  }
  DIBSECTION section = {};
  if (GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits) {
    g_state.statusWord = Fail(kStatusWriteFailed, "cannot read the grabbed pixels");
    return 0;
  }
  // Drawing into the section may still be queued.
  GdiFlush();
  const Picture picture = {section.dsBmih.biWidth, section.dsBmih.biHeight, section.dsBmih.biBitCount,
                           static_cast<const uint8_t*>(section.dsBm.bmBits)};
  RowBand band = {nullptr, 0};
  if (kind == kFormatBmp && picture.bitsPerPixel == 32) {
    const size_t fileStride = static_cast<size_t>(RowStride(picture.width, 24));
    band.count = fileStride >= kBandBytes ? 1 : static_cast<int32_t>(kBandBytes / fileStride);
    band.rows = static_cast<uint8_t*>(malloc(fileStride * band.count));
    if (!band.rows) {
      g_state.statusWord = Fail(kStatusNoMemory, "out of memory for %d rows of a %dx%d picture",
                                static_cast<int>(band.count), static_cast<int>(picture.width),
                                static_cast<int>(picture.height));
      return 0;
    }
  }
  const bool saved = WriteImageFile(path, kind, quality, picture, band);
  free(band.rows);
  if (!saved) g_state.statusWord = kStatusWriteFailed;
  return saved ? 1 : 0;
}
