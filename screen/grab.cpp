#include "screen/grab.h"

#include <algorithm>

#include "screen/monitors.h"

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
  const int64_t stride = RowStride(width, bits);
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

// What lies outside `covered` black: false when it cannot be painted.
bool BlackenOutside(HDC to, const PixelRect& r, const Rect32& covered) {
  const LONG left = std::max<LONG>(r.left, covered.left), top = std::max<LONG>(r.top, covered.top);
  const LONG right = std::min<LONG>(r.right, covered.right - 1), bottom = std::min<LONG>(r.bottom, covered.bottom - 1);
  const bool inside = left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  return inside || PatBlt(to, 0, 0, r.right - r.left + 1, r.bottom - r.top + 1, BLACKNESS);
}

// Copies the part of r that lies on the virtual screen straight from the display, in one
// transfer; what lies on no monitor (beyond the screen, or in a corner that monitors of
// different sizes leave) is black, and nothing off the virtual screen is read. False when
// the display cannot be read (a locked or secure desktop, no GDI objects left).
bool CopyVisiblePart(HDC to, HDC display, const PixelRect& r) {
  const Rect32 screen = VirtualScreen();
  const LONG left = std::max<LONG>(r.left, screen.left), top = std::max<LONG>(r.top, screen.top);
  const LONG right = std::min<LONG>(r.right, screen.right - 1), bottom = std::min<LONG>(r.bottom, screen.bottom - 1);
  if (!BlackenOutside(to, r, screen)) return false;
  if (right < left || bottom < top) return true;
  if (!BitBlt(to, left - r.left, top - r.top, right - left + 1, bottom - top + 1, display, left, top, SRCCOPY))
    return false;
  // The parts of the copy that no monitor shows. None when it lies on the primary, or when
  // one monitor is the whole virtual screen; asking for the count costs a seventh of listing.
  const Rect32 primary = PrimaryDisplay();
  if (left >= primary.left && top >= primary.top && right < primary.right && bottom < primary.bottom) return true;
  if (GetSystemMetrics(SM_CMONITORS) < 2) return true;
  Rect32 monitors[kMaxMonitors];
  const int count = ListMonitors(monitors);
  HRGN uncovered = CreateRectRgn(left - r.left, top - r.top, right - r.left + 1, bottom - r.top + 1);
  for (int i = 0; i < count; ++i) {
    HRGN monitor = CreateRectRgn(monitors[i].left - r.left, monitors[i].top - r.top, monitors[i].right - r.left,
                                 monitors[i].bottom - r.top);
    CombineRgn(uncovered, uncovered, monitor, RGN_DIFF);
    DeleteObject(monitor);
  }
  FillRgn(to, uncovered, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteObject(uncovered);
  return true;
}

// A memory DC over the bitmap, the copy, and the DC released again.
bool CopyInto(HBITMAP bitmap, HDC display, const PixelRect& area) {
  HDC memory = CreateCompatibleDC(display);
  if (!memory) return false;
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = CopyVisiblePart(memory, display, area);
  SelectObject(memory, old);
  DeleteDC(memory);
  return copied;
}

}  // namespace

BitmapHandle MakeCaptureBitmap(HDC dc, int64_t width, int64_t height) {
  HBITMAP bitmap = CreateDib(dc, width, height, kFastBits);
  return bitmap ? bitmap : CreateDib(dc, width, height, kCompactBits);
}

BitmapHandle CopyFromPicture(HDC picture, const Rect32& covered, const PixelRect& rect, GrabFailure* failure) {
  failure->width = int64_t{rect.right} - rect.left + 1;
  failure->height = int64_t{rect.bottom} - rect.top + 1;
  failure->unreadable = false;
  HBITMAP result = MakeCaptureBitmap(picture, failure->width, failure->height);
  if (!result) return nullptr;
  HDC memory = CreateCompatibleDC(picture);
  HGDIOBJ old = memory ? SelectObject(memory, result) : nullptr;
  // Inclusive, so a rectangle at the end of the number range does not overflow.
  const LONG left = std::max<LONG>(rect.left, covered.left), top = std::max<LONG>(rect.top, covered.top);
  const LONG right = std::min<LONG>(rect.right, covered.right - 1);
  const LONG bottom = std::min<LONG>(rect.bottom, covered.bottom - 1);
  bool copied = memory && BlackenOutside(memory, rect, covered);
  if (copied && left <= right && top <= bottom)
    copied = BitBlt(memory, left - rect.left, top - rect.top, right - left + 1, bottom - top + 1, picture,
                    left - covered.left, top - covered.top, SRCCOPY);
  if (memory) {
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  if (copied) return result;
  failure->unreadable = true;
  DeleteObject(result);
  return nullptr;
}

bool GrabInto(BitmapHandle bitmap, const PixelRect& area) {
  HDC display = GetDC(nullptr);
  if (!display) return false;
  const bool copied = CopyInto(bitmap, display, area);
  ReleaseDC(nullptr, display);
  return copied;
}

BitmapHandle GrabScreen(const PixelRect* rect, GrabFailure* failure) {
  // (0,0) is the primary display's corner, as on Windows; a "DISPLAY" DC under Wine has it
  // at the virtual screen's.
  HDC display = GetDC(nullptr);
  const LONG screenWidth = GetDeviceCaps(display, HORZRES);
  const LONG screenHeight = GetDeviceCaps(display, VERTRES);
  const PixelRect area = rect ? *rect : PixelRect{0, 0, screenWidth - 1, screenHeight - 1};
  failure->width = int64_t{area.right} - area.left + 1;
  failure->height = int64_t{area.bottom} - area.top + 1;
  failure->unreadable = false;
  HBITMAP result = MakeCaptureBitmap(display, failure->width, failure->height);
  if (result && !CopyInto(result, display, area)) {
    failure->unreadable = true;
    DeleteObject(result);
    result = nullptr;
  }
  ReleaseDC(nullptr, display);
  return result;
}
