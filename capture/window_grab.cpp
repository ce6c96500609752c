#include "capture/window_grab.h"

#include <string.h>

#include "capture/capture_args.h"
#include "script/error_text.h"
#include "screen/cursor.h"
#include "screen/dpi.h"
#include "screen/grab.h"
#include "screen/window_frame.h"

namespace {

const DWORD kAnswerMilliseconds = 1000;
const UINT kRenderFullContent = 2;  // PW_RENDERFULLCONTENT: Windows 8.1 and later
enum { kMaxAskedThreads = 64 };

struct Printed {
  HBITMAP bitmap;
  int32_t width, height;  // in the window's own units
  bool answered;          // false: a window stopped answering, and nothing was printed after it
};

enum PrintOutcome { kPrintFailed, kPrinted, kNoAnswer };

// One capture's wait for other threads: one second for all of it, and each thread asked once.
struct Patience {
  DWORD start;
  DWORD answered[kMaxAskedThreads];
  int count;
};

DWORD TimeLeft(const Patience& patience) {
  const DWORD spent = GetTickCount() - patience.start;
  return spent < kAnswerMilliseconds ? kAnswerMilliseconds - spent : 0;
}

// A window of another thread prints by a message to it, which waits for as long as that
// thread takes: one that is hung, or too slow for the prints to end in the capture's second,
// would hold the host up. So no print of such a window starts once the second is over.
bool Answers(HWND window, Patience* patience) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  if (thread == GetCurrentThreadId()) return true;
  const DWORD left = TimeLeft(*patience);
  if (!left) return false;
  for (int i = 0; i < patience->count; ++i)
    if (patience->answered[i] == thread) return true;
  DWORD_PTR ignored = 0;
  if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, left, &ignored)) return false;
  if (patience->count < kMaxAskedThreads) patience->answered[patience->count++] = thread;
  return true;
}

struct ChildCheck {
  Patience* patience;
  bool all;
};

BOOL CALLBACK ChildAnswers(HWND child, LPARAM param) {
  ChildCheck* check = reinterpret_cast<ChildCheck*>(param);
  if (Answers(child, check->patience)) return TRUE;
  check->all = false;
  return FALSE;
}

// A print may go on to the window's children, so their threads are asked too, just before.
bool AllAnswer(HWND window, Patience* patience) {
  ChildCheck check = {patience, Answers(window, patience)};
  if (check.all) EnumChildWindows(window, ChildAnswers, reinterpret_cast<LPARAM>(&check));
  return check.all;
}

// The pixel bytes of a DIB section made by MakeCaptureBitmap, and how many there are.
uint8_t* PixelBytes(HBITMAP bitmap, size_t* count) {
  DIBSECTION section = {};
  GdiFlush();
  if (GetObjectA(bitmap, sizeof section, &section) != sizeof section) return nullptr;
  *count = static_cast<size_t>(section.dsBm.bmWidthBytes) * static_cast<size_t>(section.dsBm.bmHeight);
  return static_cast<uint8_t*>(section.dsBm.bmBits);
}

void Fill(HBITMAP bitmap, uint8_t value) {
  size_t count = 0;
  if (uint8_t* bytes = PixelBytes(bitmap, &count)) memset(bytes, value, count);
}

bool AllBytesAre(HBITMAP bitmap, uint8_t value) {
  size_t count = 0;
  const uint8_t* bytes = PixelBytes(bitmap, &count);
  if (!bytes) return false;
  for (size_t i = 0; i < count; ++i)
    if (bytes[i] != value) return false;
  return true;
}

// One window of the given size into dc, its top-left at `at` and clipped to `clip` there. It
// prints into a bitmap of its own, at 0,0, as controls expect (Wine's take the DC's origin
// for their own), that holds what dc holds there first: what the print leaves unpainted
// stays as it was. The platform's flag first; older platforms refuse a flag they do not know.
PrintOutcome PrintAt(HWND window, SIZE size, HDC dc, POINT at, const RECT& clip, UINT flags, Patience* patience) {
  if (!AllAnswer(window, patience)) return kNoAnswer;
  HDC own = CreateCompatibleDC(dc);
  HBITMAP bitmap = own ? MakeCaptureBitmap(own, size.cx, size.cy) : nullptr;
  const int x = clip.left - at.x, y = clip.top - at.y, w = clip.right - clip.left, h = clip.bottom - clip.top;
  bool done = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(own, bitmap);
    done = BitBlt(own, x, y, w, h, dc, clip.left, clip.top, SRCCOPY) &&
           (PrintWindow(window, own, flags | kRenderFullContent) || PrintWindow(window, own, flags));
    if (done) done = BitBlt(dc, clip.left, clip.top, w, h, own, x, y, SRCCOPY);
    SelectObject(own, old);
    DeleteObject(bitmap);
  }
  if (own) DeleteDC(own);
  return done ? kPrinted : kPrintFailed;
}

// Where a window's client area lies in the printed window, clipped to `clip`.
RECT ClientIn(HWND window, POINT origin, const RECT& clip, POINT* at) {
  RECT client = {};
  GetClientRect(window, &client);
  POINT corner = {0, 0};
  ClientToScreen(window, &corner);
  *at = POINT{corner.x - origin.x, corner.y - origin.y};
  RECT r = {at->x, at->y, at->x + client.right, at->y + client.bottom};
  IntersectRect(&r, &r, &clip);
  return r;
}

// Each visible child over its parent, the bottom one first, inside its parents' client
// areas. The platform prints them with the window; Wine prints neither controls nor a
// window's client area where it lies, so both are printed again in their places. False when
// one did not answer.
bool PrintChildren(HWND parent, HDC dc, POINT origin, const RECT& clip, Patience* patience) {
  HWND first = GetWindow(parent, GW_CHILD);
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
    if (!IsWindowVisible(child)) continue;
    RECT r = {};
    GetWindowRect(child, &r);
    const POINT at = {r.left - origin.x, r.top - origin.y};
    const SIZE size = {r.right - r.left, r.bottom - r.top};
    RECT shown = {at.x, at.y, at.x + size.cx, at.y + size.cy};
    if (!IntersectRect(&shown, &shown, &clip)) continue;
    if (PrintAt(child, size, dc, at, shown, 0, patience) == kNoAnswer) return false;
    POINT clientAt;
    const RECT inside = ClientIn(child, origin, shown, &clientAt);
    if (!IsRectEmpty(&inside) && !PrintChildren(child, dc, origin, inside, patience)) return false;
  }
  return true;
}

// The whole window, as it paints itself, in its own units: at its own DPI, so a window the
// platform scales paints as it does on the screen before the scaling. What it leaves
// unpainted holds `fill`.
Printed PrintWhole(HWND window, uint8_t fill, Patience* patience) {
  Printed printed = {};
  printed.answered = true;
  const DpiContext screen = EnterWindowDpi(window);
  RECT r = {};
  GetWindowRect(window, &r);
  printed.width = r.right - r.left;
  printed.height = r.bottom - r.top;
  HDC dc = CreateCompatibleDC(nullptr);
  printed.bitmap = dc ? MakeCaptureBitmap(dc, printed.width, printed.height) : nullptr;
  if (printed.bitmap) {
    Fill(printed.bitmap, fill);
    HGDIOBJ old = SelectObject(dc, printed.bitmap);
    const POINT origin = {r.left, r.top};
    const RECT all = {0, 0, printed.width, printed.height};
    const PrintOutcome whole = PrintAt(window, SIZE{printed.width, printed.height}, dc, POINT{0, 0}, all, 0, patience);
    printed.answered = whole != kNoAnswer;
    POINT clientAt;
    const RECT client = ClientIn(window, origin, all, &clientAt);
    if (whole == kPrinted && !IsRectEmpty(&client)) {
      RECT size = {};
      GetClientRect(window, &size);
      const SIZE clientSize = {size.right, size.bottom};
      printed.answered = PrintAt(window, clientSize, dc, clientAt, client, PW_CLIENTONLY, patience) != kNoAnswer &&
                         PrintChildren(window, dc, origin, client, patience);
    }
    SelectObject(dc, old);
    if (whole != kPrinted || !printed.answered) {
      DeleteObject(printed.bitmap);
      printed.bitmap = nullptr;
    }
  }
  if (dc) DeleteDC(dc);
  RestoreDpi(screen);
  return printed;
}

// The frame's part of the printed window, at the frame's physical size: as it is where the
// window's units are the display's, stretched where the platform scales the window.
bool CutFrame(HDC to, const Printed& printed, const Rect32& whole, const Rect32& frame) {
  HDC from = CreateCompatibleDC(nullptr);
  if (!from) return false;
  HGDIOBJ old = SelectObject(from, printed.bitmap);
  const int32_t wholeWidth = whole.right - whole.left, wholeHeight = whole.bottom - whole.top;
  const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
  bool done;
  if (wholeWidth == printed.width && wholeHeight == printed.height) {
    done = BitBlt(to, 0, 0, width, height, from, frame.left - whole.left, frame.top - whole.top, SRCCOPY);
  } else {
    const int32_t x = MulDiv(frame.left - whole.left, printed.width, wholeWidth);
    const int32_t y = MulDiv(frame.top - whole.top, printed.height, wholeHeight);
    const int32_t w = MulDiv(width, printed.width, wholeWidth), h = MulDiv(height, printed.height, wholeHeight);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    done = StretchBlt(to, 0, 0, width, height, from, x, y, w, h, SRCCOPY);
  }
  SelectObject(from, old);
  DeleteDC(from);
  return done;
}

// SET CURSOR ON: the pointer as it is now, where it is over the frame.
void DrawPointer(HDC to, const Rect32& frame) {
  CursorRecord now;
  if (!g_state.settings.cursor || !CurrentCursor(&now)) return;
  if (now.at.x < frame.left || now.at.x >= frame.right || now.at.y < frame.top || now.at.y >= frame.bottom) return;
  DrawCursorRecord(to, now, Point32{frame.left, frame.top});
}

HBITMAP NoAnswer(unsigned long number, int32_t* result) {
  *result = kStatusWindowFailed;
  Fail(kStatusWindowFailed, "the window %lu did not answer in time", number);
  return nullptr;
}

HBITMAP Grab(HWND window, unsigned long number, int32_t* result, Patience* patience) {
  const Rect32 whole = PhysicalWindowRect(window);
  const Rect32 frame = Intersection(VisibleFrame(window), whole);
  const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
  *result = kStatusGrabFailed;
  if (IsEmptyRect(frame) || IsEmptyRect(whole)) {
    Fail(kStatusGrabFailed, "the window %lu has no size on the screen", number);
    return nullptr;
  }
  const Printed printed = PrintWhole(window, 0x00, patience);
  if (!printed.answered) return NoAnswer(number, result);
  // A print can succeed and paint nothing (Wine cannot print another program's windows): an
  // all-black picture is printed once more over white, which a window that paints shows.
  if (printed.bitmap && AllBytesAre(printed.bitmap, 0x00)) {
    const Printed again = PrintWhole(window, 0xFF, patience);
    const bool painted = again.bitmap && !AllBytesAre(again.bitmap, 0xFF);
    if (again.bitmap) DeleteObject(again.bitmap);
    if (!painted) {
      DeleteObject(printed.bitmap);
      if (!again.answered) return NoAnswer(number, result);
      Fail(kStatusGrabFailed, "cannot print the window %lu: it painted nothing", number);
      return nullptr;
    }
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = printed.bitmap && dc ? MakeCaptureBitmap(dc, width, height) : nullptr;
  bool done = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    done = CutFrame(dc, printed, whole, frame);
    if (done) DrawPointer(dc, frame);
    SelectObject(dc, old);
  }
  if (dc) DeleteDC(dc);
  if (printed.bitmap) DeleteObject(printed.bitmap);
  if (done) {
    *result = kStatusOk;
    return bitmap;
  }
  if (bitmap) DeleteObject(bitmap);
  Fail(kStatusGrabFailed, "cannot print the window %lu (%ldx%ld)", number, static_cast<long>(width),
       static_cast<long>(height));
  return nullptr;
}

// The window of that number, there, not minimized and answering within what is left of the
// capture's second; null, with the reason set, otherwise.
HWND CheckedWindow(uint32_t number, Patience* patience) {
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(number));
  const unsigned long n = number;
  if (!window || !IsWindow(window)) {
    Fail(kStatusWindowFailed, "not a window: %lu", n);
    return nullptr;
  }
  if (IsIconic(window)) {
    Fail(kStatusWindowFailed, "the window %lu is minimized", n);
    return nullptr;
  }
  if (!Answers(window, patience)) {
    Fail(kStatusWindowFailed, "the window %lu did not answer in time", n);
    return nullptr;
  }
  return window;
}

Patience StartPatience() {
  Patience patience = {};
  patience.start = GetTickCount();
  return patience;
}

}  // namespace

bool WindowAnswers(HWND window) {
  Patience patience = StartPatience();
  return Answers(window, &patience);
}

HWND FindCaptureWindow(uint32_t number) {
  Patience patience = StartPatience();
  return CheckedWindow(number, &patience);
}

HBITMAP GrabWindow(const char* handleText, int32_t* result) {
  *result = kStatusWindowFailed;
  uint32_t number = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_state.pickedWindow));
  if (*handleText && !ReadHandle(handleText, &number)) {
    Fail(kStatusWindowFailed, "not a window: %s", Quoted(handleText).text);
    return nullptr;
  }
  Patience patience = StartPatience();
  HWND window = CheckedWindow(number, &patience);
  return window ? Grab(window, number, result, &patience) : nullptr;
}
