#include "capture/bmp_writer.h"

#include <stdlib.h>

#include "capture/capture_args.h"
#include "capture/file_replace.h"
#include "capture/jpeg_writer.h"
#include "capture/png_writer.h"
#include "host/error_text.h"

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

bool WriteImage(FILE* out, int32_t kind, int32_t quality, const BITMAPINFOHEADER& info, const uint8_t* pixels,
                char (&message)[kWriterMessageSize]) {
  if (kind == kFormatJpeg)
    return WriteJpegFile(out, info.biWidth, info.biHeight, info.biBitCount, pixels, quality, message);
  if (kind == kFormatPng)
    return WritePngFile(out, info.biWidth, info.biHeight, info.biBitCount, pixels, PngDefaults(quality), message);
  return WriteBmp(out, info, pixels);
}

bool WriteImageFile(const char* path, int32_t kind, int32_t quality, const BITMAPINFOHEADER& info,
                    const uint8_t* pixels) {
  PendingFile file;
  if (!OpenPendingFile(path, &file)) return false;
  char message[kWriterMessageSize] = "";
  if (WriteImage(file.stream, kind, quality, info, pixels, message)) return CommitPendingFile(&file, path);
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

int SaveBitmapFile(const char* path, int32_t kind, int32_t quality, HBITMAP bitmap, const BITMAP& description) {
  // Refused before any file is touched.
  if (kind != kFormatBmp && quality < 0) {
    g_state.statusWord = Fail(kStatusWriteFailed, "%s %s %d is below 0", kind == kFormatJpeg ? "JPEG" : "PNG",
                              kind == kFormatJpeg ? "quality" : "level", static_cast<int>(quality));
    return 0;
  }
  BITMAPINFO* info = static_cast<BITMAPINFO*>(calloc(1, sizeof(BITMAPINFO)));
  if (!info) {
    g_state.statusWord = Fail(kStatusNoMemory, "out of memory for the bitmap header");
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
    g_state.statusWord = Fail(kStatusNoMemory, "out of memory for the pixels of a %ldx%ld picture (%lu bytes)",
                              h.biWidth, h.biHeight, h.biSizeImage);
    free(info);
    return 0;
  }
  const bool read = ReadPixels(bitmap, info, pixels);
  if (!read) Fail(kStatusWriteFailed, "cannot read the grabbed pixels");
  const bool saved = read && WriteImageFile(path, kind, quality, h, pixels);
  free(pixels);
  free(info);
  if (!saved) g_state.statusWord = kStatusWriteFailed;
  return saved ? 1 : 0;
}
