#include "capture/bmp_writer.h"

#include <stdlib.h>
#include <string.h>
#include <windows.h>

namespace {

const WORD kBmpSignature = 0x4D42;  // "BM"
const DWORD kPixelOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
const size_t kBandBytes = 256 * 1024;

}  // namespace

BITMAPINFOHEADER Dib24Header(const Picture& picture) {
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = picture.height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(RowStride(picture.width, 24) * picture.height);
  return info;
}

void PackRow24(const uint8_t* from, int32_t width, uint8_t* to, size_t stride) {
  uint8_t* const end = to + stride;
  for (int32_t x = 0; x < width; ++x, from += 4, to += 3) memcpy(to, from, 3);
  memset(to, 0, end - to);
}

bool MakeRowBand(const Picture& picture, RowBand* band) {
  *band = RowBand{nullptr, 0};
  if (picture.bitsPerPixel != 32) return true;
  const size_t fileStride = static_cast<size_t>(RowStride(picture.width, 24));
  band->count = fileStride >= kBandBytes ? 1 : static_cast<int32_t>(kBandBytes / fileStride);
  band->rows = static_cast<uint8_t*>(malloc(fileStride * band->count));
  return band->rows != nullptr;
}

// A BMP file is always 24-bit; 32-bit pixels lose their unused byte on the way.
bool WriteBmp(FILE* out, const Picture& picture, const RowBand& band) {
  const size_t fileStride = static_cast<size_t>(RowStride(picture.width, 24));
  BITMAPFILEHEADER header = {};
  const BITMAPINFOHEADER info = Dib24Header(picture);
  header.bfType = kBmpSignature;
  header.bfSize = kPixelOffset + info.biSizeImage;
  header.bfOffBits = kPixelOffset;
  if (fwrite(&header, sizeof header, 1, out) != 1 || fwrite(&info, sizeof info, 1, out) != 1) return false;
  if (picture.bitsPerPixel == 24) return fwrite(picture.pixels, 1, info.biSizeImage, out) == info.biSizeImage;
  // The file's rows bottom-up, as a DIB's.
  for (int32_t first = 0; first < picture.height; first += band.count) {
    const int32_t rows = picture.height - first < band.count ? picture.height - first : band.count;
    for (int32_t row = 0; row < rows; ++row)
      PackRow24(TopDownRow(picture, picture.height - 1 - first - row), picture.width, band.rows + row * fileStride,
                fileStride);
    if (fwrite(band.rows, fileStride, rows, out) != static_cast<size_t>(rows)) return false;
  }
  return true;
}
