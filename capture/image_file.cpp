#include "capture/image_file.h"

#include <stdlib.h>

#include "capture/bmp_writer.h"
#include "capture/file_replace.h"
#include "capture/jpeg_writer.h"
#include "capture/picture.h"
#include "capture/png_writer.h"
#include "script/error_text.h"

namespace {

bool WriteImage(FILE* out, const CaptureFormat& format, const Picture& p, const RowBand& band,
                char (&message)[kWriterMessageSize]) {
  if (format.kind == kFormatJpeg) return WriteJpegFile(out, p, format.quality, message);
  if (format.kind == kFormatPng) return WritePngFile(out, p, PngDefaults(format.quality), message);
  return WriteBmp(out, p, band);
}

int32_t WriteImageFile(const char* path, const CaptureFormat& format, const Picture& picture, const RowBand& band,
                       HWND boxOwner) {
  PendingFile file;
  if (!OpenPendingFile(path, &file)) return kStatusWriteFailed;
  char message[kWriterMessageSize] = "";
  if (WriteImage(file.stream, format, picture, band, message))
    return CommitPendingFile(&file, path) ? kStatusOk : kStatusWriteFailed;
  const DWORD code = GetLastError();
  DiscardPendingFile(&file);
  if (!message[0]) {
    FailWriting(path, code);
    return kStatusWriteFailed;
  }
  const bool jpeg = format.kind == kFormatJpeg;
  Fail(kStatusWriteFailed, "cannot write \"%s\": %s library: %s", path, jpeg ? "JPEG" : "PNG", message);
  // Shown only once the temporary file is gone.
  if (jpeg) ShowJpegErrorBox(boxOwner, message);
  return kStatusWriteFailed;
}

}  // namespace

bool ReadPicture(HBITMAP bitmap, Picture* picture) {
  DIBSECTION section = {};
  if (GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits) return false;
  // Drawing into the section may still be queued.
  GdiFlush();
  *picture = Picture{section.dsBmih.biWidth, section.dsBmih.biHeight, section.dsBmih.biBitCount,
                     static_cast<const uint8_t*>(section.dsBm.bmBits), nullptr, 0};
  return true;
}

int32_t SaveBitmapFile(const char* path, const CaptureFormat& format, HBITMAP bitmap, HWND boxOwner) {
  Picture picture;
  if (!ReadPicture(bitmap, &picture)) return Fail(kStatusWriteFailed, "cannot read the grabbed pixels");
  return SavePictureFile(path, format, picture, boxOwner);
}

int32_t SavePictureFile(const char* path, const CaptureFormat& format, const Picture& picture, HWND boxOwner) {
  RowBand band = {nullptr, 0};
  if (format.kind == kFormatBmp && !MakeRowBand(picture, &band))
    return Fail(kStatusNoMemory, "out of memory for %d rows of a %dx%d picture", static_cast<int>(band.count),
                static_cast<int>(picture.width), static_cast<int>(picture.height));
  const int32_t result = WriteImageFile(path, format, picture, band, boxOwner);
  free(band.rows);
  return result;
}
