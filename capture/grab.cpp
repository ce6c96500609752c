#include "capture/grab.h"

namespace {

struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD unused;
};

const int64_t kMaxImageBytes = 0x7FFFFFFF;
// X hands Wine 32-bit pixels, so a 32-bit section is filled fastest (27 ms against 35 ms
// for 1920x1080); 24 bits hold the same picture in three quarters of the memory.
const WORD kFastBits = 32;
const WORD kCompactBits = 24;

// Sizes below 1 or beyond what a DIB can hold give no bitmap.
HBITMAP CreateDib(HDC dc, int64_t width, int64_t height, WORD bits) {
  if (width < 1 || height < 1) return nullptr;
  const int64_t stride = (width * bits + 31) / 32 * 4;
  if (stride > kMaxImageBytes || stride * height > kMaxImageBytes) return nullptr;
  DibInfo info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = static_cast<LONG>(width);
  info.header.biHeight = static_cast<LONG>(height);
  info.header.biPlanes = 1;
  info.header.biBitCount = bits;
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = static_cast<DWORD>(stride * height);
  void* pixels = nullptr;
  return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
}

// Copies the part of r that lies on the display, straight from the display, in one
// transfer; the rest stays black, and nothing outside the display is read.
void CopyVisiblePart(HDC to, HDC display, const Rect32& r, LONG screenWidth, LONG screenHeight) {
  const LONG width = r.right - r.left + 1;  // fits: the DIB was made with it
  const LONG height = r.bottom - r.top + 1;
  const LONG left = r.left > 0 ? r.left : 0;
  const LONG top = r.top > 0 ? r.top : 0;
  const LONG right = r.right < screenWidth - 1 ? r.right : screenWidth - 1;
  const LONG bottom = r.bottom < screenHeight - 1 ? r.bottom : screenHeight - 1;
  const bool inside = left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  if (!inside) PatBlt(to, 0, 0, width, height, BLACKNESS);
  if (right >= left && bottom >= top)
    BitBlt(to, left - r.left, top - r.top, right - left + 1, bottom - top + 1, display, left, top, SRCCOPY);
}

}  // namespace

BitmapHandle GrabScreen(const Rect32* rect) {
  // (0,0) is the primary display's corner, as on Windows; a "DISPLAY" DC under Wine has it
  // at the virtual screen's.
  HDC display = GetDC(nullptr);
  const LONG screenWidth = GetDeviceCaps(display, HORZRES);
  const LONG screenHeight = GetDeviceCaps(display, VERTRES);
  const Rect32 area = rect ? *rect : Rect32{0, 0, screenWidth - 1, screenHeight - 1};
  const int64_t width = int64_t{area.right} - area.left + 1;
  const int64_t height = int64_t{area.bottom} - area.top + 1;
  HBITMAP result = CreateDib(display, width, height, kFastBits);
  if (!result) result = CreateDib(display, width, height, kCompactBits);
  if (result) {
    HDC memory = CreateCompatibleDC(display);
    HGDIOBJ old = SelectObject(memory, result);
    CopyVisiblePart(memory, display, area, screenWidth, screenHeight);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  ReleaseDC(nullptr, display);
  return result;
}
