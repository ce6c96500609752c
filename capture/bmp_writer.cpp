#include "capture/bmp_writer.h"

#include <stdlib.h>

#include "capture/file_replace.h"
#include "capture/jpeg_writer.h"

namespace {

const WORD kBmpSignature = 0x4D42;  // "BM"
const DWORD kPixelOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

bool WriteBmp(FILE* out, const BITMAPINFOHEADER& info, const uint8_t* pixels) {
  BITMAPFILEHEADER header = {};
  header.bfType = kBmpSignature;
  header.bfSize = kPixelOffset + info.biSizeImage;
  header.bfOffBits = kPixelOffset;
  return fwrite(&header, sizeof header, 1, out) == 1 && fwrite(&info, sizeof info, 1, out) == 1 &&
         fwrite(pixels, 1, info.biSizeImage, out) == info.biSizeImage;
}

bool ReadPixels(HBITMAP bitmap, BITMAPINFO* info, uint8_t* pixels) {
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int rows = GetDIBits(display, bitmap, 0, static_cast<UINT>(info->bmiHeader.biHeight), pixels,
                             info, DIB_RGB_COLORS);
  DeleteDC(display);
  return rows == info->bmiHeader.biHeight;
}

bool WriteImageFile(const char* path, bool jpeg, int32_t quality, const BITMAPINFOHEADER& info,
                    uint8_t* pixels) {
  PendingFile file;
  if (!OpenPendingFile(path, &file)) return false;
  const bool written =
      jpeg ? WriteJpegFile(file.stream, info.biWidth, info.biHeight, info.biBitCount, pixels, quality)
           : WriteBmp(file.stream, info, pixels);
  if (!written) {
    DiscardPendingFile(&file);
    return false;
  }
  return CommitPendingFile(&file, path);
}

}  // namespace

int SaveBitmapFile(const char* path, int32_t jpegFlag, int32_t quality, HBITMAP bitmap,
                   const BITMAP& description) {
  const bool jpeg = jpegFlag == 1;
  // Refused before any file is touched.
  if (jpeg && quality < 0) {
    g_state.statusWord = kStatusWriteFailed;
    return 0;
  }
  BITMAPINFO* info = static_cast<BITMAPINFO*>(calloc(1, sizeof(BITMAPINFO)));
  if (!info) {
    g_state.statusWord = kStatusNoMemory;
    return 0;
  }
  BITMAPINFOHEADER& h = info->bmiHeader;
  h.biSize = sizeof h;
  h.biWidth = description.bmWidth;
  h.biHeight = description.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = description.bmBitsPixel;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>((int64_t{h.biWidth} * h.biBitCount + 31) / 32 * 4 * h.biHeight);
  uint8_t* pixels = static_cast<uint8_t*>(calloc(h.biSizeImage, 1));
  if (!pixels) {
    free(info);
    g_state.statusWord = kStatusNoMemory;
    return 0;
  }
  const bool saved = ReadPixels(bitmap, info, pixels) && WriteImageFile(path, jpeg, quality, h, pixels);
  free(pixels);
  free(info);
  if (!saved) g_state.statusWord = kStatusWriteFailed;
  return saved ? 1 : 0;
}
