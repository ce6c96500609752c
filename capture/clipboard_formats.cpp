#include "capture/clipboard_formats.h"

#include <string.h>

#include "capture/bmp_writer.h"
#include "capture/capture_args.h"
#include "capture/image_file.h"
#include "capture/png_writer.h"
#include "script/error_text.h"

namespace {

// A screen of windows and text compresses to a tenth or less; photos grow it a few times.
const size_t kFirstPngBytes = 64 * 1024;

HGLOBAL MakeDib(const Picture& picture) {
  const BITMAPINFOHEADER header = Dib24Header(picture);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof header + header.biSizeImage);
  uint8_t* bytes = memory ? static_cast<uint8_t*>(GlobalLock(memory)) : nullptr;
  if (!bytes) {
    if (memory) GlobalFree(memory);
    return nullptr;
  }
  memcpy(bytes, &header, sizeof header);
  uint8_t* rows = bytes + sizeof header;
  if (picture.bitsPerPixel == 24) {
    memcpy(rows, picture.pixels, header.biSizeImage);
  } else {
    const size_t stride = static_cast<size_t>(RowStride(picture.width, 24));
    // Bottom-up, as the DIB's.
    for (int32_t y = 0; y < picture.height; ++y)
      PackRow24(TopDownRow(picture, picture.height - 1 - y), picture.width, rows + y * stride, stride);
  }
  GlobalUnlock(memory);
  return memory;
}

struct GlobalStream {
  HGLOBAL memory;
  size_t size, capacity;
};

bool AppendToGlobal(void* context, const uint8_t* bytes, size_t size) {
  GlobalStream* stream = static_cast<GlobalStream*>(context);
  if (size > stream->capacity - stream->size) {
    size_t capacity = stream->capacity;
    while (size > capacity - stream->size) {
      if (capacity > SIZE_MAX / 2) return false;
      capacity *= 2;
    }
    HGLOBAL grown = GlobalReAlloc(stream->memory, capacity, GMEM_MOVEABLE);
    if (!grown) return false;
    stream->memory = grown;
    stream->capacity = capacity;
  }
  uint8_t* to = static_cast<uint8_t*>(GlobalLock(stream->memory));
  if (!to) return false;
  memcpy(to + stream->size, bytes, size);
  GlobalUnlock(stream->memory);
  stream->size += size;
  return true;
}

HGLOBAL MakePng(const Picture& picture) {
  GlobalStream stream = {GlobalAlloc(GMEM_MOVEABLE, kFirstPngBytes), 0, kFirstPngBytes};
  if (!stream.memory) return nullptr;
  char message[kWriterMessageSize];
  if (!WritePngBytes(AppendToGlobal, &stream, picture, PngDefaults(kDefaultPngLevel), message)) {
    GlobalFree(stream.memory);
    return nullptr;
  }
  // Readers take the block's size for the stream's: no bytes after its end. Where the
  // platform cannot shrink the block, the bytes after the end chunk are never read.
  if (HGLOBAL exact = GlobalReAlloc(stream.memory, stream.size, GMEM_MOVEABLE)) stream.memory = exact;
  return stream.memory;
}

// The bitmap, when there is one, is deleted once the DIB holds its pixels.
int32_t MakeFormats(const Picture& picture, HBITMAP bitmap, ClipboardFormats* formats) {
  const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
  formats->dib = MakeDib(picture);
  // The PNG is made from the DIB's rows, so the grab and the PNG are never held together.
  if (bitmap) DeleteObject(bitmap);
  if (!formats->dib)
    return Fail(kStatusNoMemory, "out of memory for the clipboard's DIB of a %dx%d picture", width, height);
  if (const uint8_t* dib = static_cast<const uint8_t*>(GlobalLock(formats->dib))) {
    const Picture rows = {picture.width, picture.height, 24, dib + sizeof(BITMAPINFOHEADER), nullptr, 0};
    formats->png = MakePng(rows);
    GlobalUnlock(formats->dib);
  }
  if (formats->png) return kStatusOk;
  // In memory, every failure of the stream is one of memory.
  FreeClipboardFormats(formats);
  return Fail(kStatusNoMemory, "out of memory for the clipboard's PNG of a %dx%d picture", width, height);
}

}  // namespace

int32_t MakeClipboardFormats(HBITMAP bitmap, ClipboardFormats* formats) {
  *formats = ClipboardFormats{nullptr, nullptr};
  Picture picture;
  if (!ReadPicture(bitmap, &picture)) {
    DeleteObject(bitmap);
    return Fail(kStatusGrabFailed, "cannot read the grabbed pixels");
  }
  return MakeFormats(picture, bitmap, formats);
}

int32_t MakePictureFormats(const Picture& picture, ClipboardFormats* formats) {
  *formats = ClipboardFormats{nullptr, nullptr};
  return MakeFormats(picture, nullptr, formats);
}

void FreeClipboardFormats(ClipboardFormats* formats) {
  if (formats->dib) GlobalFree(formats->dib);
  if (formats->png) GlobalFree(formats->png);
  *formats = ClipboardFormats{nullptr, nullptr};
}
