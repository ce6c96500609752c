#include "capture/grab.h"

namespace {

struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD unused;
};

const int64_t kMaxImageBytes = 0x7FFFFFFF;

// Sizes below 1 or beyond what a DIB can hold give no bitmap.
HBITMAP CreateDib24(HDC dc, DibInfo* info, int64_t width, int64_t height) {
  if (width < 1 || height < 1 || width > kMaxImageBytes / 3) return nullptr;
  const int64_t imageSize = ((width * 24 + 31) & ~31) / 8 * height;
  if (imageSize > kMaxImageBytes) return nullptr;
  info->header.biWidth = static_cast<LONG>(width);
  info->header.biHeight = static_cast<LONG>(height);
  info->header.biSizeImage = static_cast<DWORD>(imageSize);
  void* bits = nullptr;
  return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Cuts r out of the full-screen copy; the part outside the display stays black, and
// nothing outside the copy is read.
void CopyRectangle(HDC to, HDC from, const Rect32& r, LONG screenWidth, LONG screenHeight) {
  const LONG width = r.right - r.left + 1;  // fits: the DIB was made with it
  const LONG height = r.bottom - r.top + 1;
  const LONG left = r.left > 0 ? r.left : 0;
  const LONG top = r.top > 0 ? r.top : 0;
  const LONG right = r.right < screenWidth - 1 ? r.right : screenWidth - 1;
  const LONG bottom = r.bottom < screenHeight - 1 ? r.bottom : screenHeight - 1;
  const bool inside = left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  if (!inside) PatBlt(to, 0, 0, width, height, BLACKNESS);
  if (right >= left && bottom >= top)
    BitBlt(to, left - r.left, top - r.top, right - left + 1, bottom - top + 1, from, left, top,
           SRCCOPY);
}

}  // namespace

BitmapHandle GrabScreen(const Rect32* rect) {
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC screenDc = CreateCompatibleDC(display);
  HDC cutDc = CreateCompatibleDC(display);
  const LONG screenWidth = GetDeviceCaps(display, HORZRES);
  const LONG screenHeight = GetDeviceCaps(display, VERTRES);
  DibInfo info = {};
  info.header.biSize = sizeof info.header;
  info.header.biPlanes = 1;
  info.header.biBitCount = 24;
  info.header.biCompression = BI_RGB;
  HBITMAP screen = CreateDib24(display, &info, screenWidth, screenHeight);
  HBITMAP result = screen;
  HGDIOBJ screenDcOld = nullptr;
  if (screen) {
    screenDcOld = SelectObject(screenDc, screen);
    BitBlt(screenDc, 0, 0, screenWidth, screenHeight, display, 0, 0, SRCCOPY);
  }
  if (screen && rect) {
    result = CreateDib24(display, &info, int64_t{rect->right} - rect->left + 1,
                         int64_t{rect->bottom} - rect->top + 1);
    if (result) {
      HGDIOBJ cutDcOld = SelectObject(cutDc, result);
      CopyRectangle(cutDc, screenDc, *rect, screenWidth, screenHeight);
      SelectObject(cutDc, cutDcOld);
    }
    SelectObject(screenDc, screenDcOld);
    DeleteObject(screen);
  }
  DeleteDC(cutDc);
  DeleteDC(display);
  if (screen && !rect) SelectObject(screenDc, screenDcOld);
  DeleteDC(screenDc);
  return result;
}
