#include "capture/scroll_capture.h"

#include <stdlib.h>
#include <string.h>

#include "capture/capture_args.h"
#include "capture/window_grab.h"
#include "script/error_text.h"
#include "screen/dpi.h"
#include "screen/grab.h"
#include "screen/monitors.h"
#include "screen/uncovered.h"

namespace {

// As long as the window capture waits for a window to answer.
const UINT kAnswerMs = 1000;
const DWORD kTotalMs = 120000;
// After a step: how long the window has to show that it moved, and then to come to rest.
const DWORD kChangeMs = 1000;
const DWORD kSettleMs = 1000;
const DWORD kGrabGapMs = 5;
const DWORD kChangeCheckMs = 100;
// Columns at each side left out of the comparison: a focus frame or border that follows the
// selection; a scroll bar of a window's own drawing, on the right, too.
const int32_t kMargin = 2;

struct Frame {
  HBITMAP bitmap;
  JoinFrame rows;
  uint64_t* hashes;
};

struct Scroller {
  HWND window;
  unsigned long number;
  bool own;          // a window of the calling thread, which paints only when the capture lets it
  bool known;        // a standard scroll bar gives the position
  int32_t position;  // its position now
  PixelRect area;    // physical, inclusive
  int32_t width, height;
  Frame frames[2];   // the frame before and the one being read
  uint64_t* lastGrab;  // the settle loop's grab before
  int32_t before;    // which frame is the one before: at the end, the last that lined up
  JoinState join;
};

enum SettleOutcome { kSettled, kUnchanged, kChanging, kUnreadable };

bool MakeFrame(HDC dc, Scroller* s, Frame* f) {
  f->bitmap = static_cast<HBITMAP>(MakeCaptureBitmap(dc, s->width, s->height));
  f->hashes = static_cast<uint64_t*>(malloc(sizeof(uint64_t) * s->height));
  DIBSECTION section = {};
  if (!f->bitmap || !f->hashes || GetObjectA(f->bitmap, sizeof section, &section) != sizeof section ||
      section.dsBm.bmBitsPixel != 32)
    return false;
  const ptrdiff_t stride = section.dsBm.bmWidthBytes;
  uint8_t* bits = static_cast<uint8_t*>(section.dsBm.bmBits);
  f->rows = JoinFrame{bits + (s->height - 1) * stride, -stride, s->width, s->height};
  return true;
}

void FreeFrames(Scroller* s) {
  for (Frame& f : s->frames) {
    if (f.bitmap) DeleteObject(f.bitmap);
    free(f.hashes);
    f = Frame{};
  }
  free(s->lastGrab);
  s->lastGrab = nullptr;
}

bool ReadPosition(HWND window, SCROLLINFO* info) {
  *info = SCROLLINFO{};
  info->cbSize = sizeof *info;
  info->fMask = SIF_ALL;
  return GetScrollInfo(window, SB_VERT, info) != 0;
}

// The client area (or the part of it the rectangle names) on the screen, physical.
bool ClientArea(HWND window, const ScrollTarget& target, PixelRect* area) {
  const DpiContext screen = EnterWindowDpi(window);
  RECT client = {}, frame = {};
  POINT corner = {0, 0};
  const bool read = GetClientRect(window, &client) && ClientToScreen(window, &corner) && GetWindowRect(window, &frame);
  RestoreDpi(screen);
  const Rect32 physical = PhysicalWindowRect(window);
  const int32_t fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  if (!read || fw <= 0 || fh <= 0 || IsEmptyRect(physical)) return false;
  // The window's units to the display's, by its frame in both.
  const int32_t pw = physical.right - physical.left, ph = physical.bottom - physical.top;
  Rect32 r = {physical.left + MulDiv(corner.x - frame.left, pw, fw), physical.top + MulDiv(corner.y - frame.top, ph, fh),
              physical.left + MulDiv(corner.x + client.right - frame.left, pw, fw),
              physical.top + MulDiv(corner.y + client.bottom - frame.top, ph, fh)};
  if (target.hasRect) {
    const PixelRect& t = target.rect;
    r = Intersection(r, Rect32{r.left + t.left, r.top + t.top, r.left + t.right + 1, r.top + t.bottom + 1});
  }
  *area = PixelRect{r.left, r.top, r.right - 1, r.bottom - 1};
  return !IsEmptyRect(r);
}

// Every row the capture reads must be on the screen: a part below its edge never shows, and
// rows that stay black (or covered) there would pass for a footer.
bool WhollyOnScreen(const PixelRect& area) {
  const DpiContext physical = EnterScreenDpi();
  const Rect32 screen = VirtualScreen();
  RestoreDpi(physical);
  return area.left >= screen.left && area.top >= screen.top && area.right < screen.right && area.bottom < screen.bottom;
}

// A message to the window, within the time a window capture allows one that is not the
// caller's own.
bool Send(const Scroller& s, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s.own) {
    SendMessageA(s.window, message, wParam, lParam);
    return true;
  }
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(s.window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs, &ignored) != 0;
}

// One step down, as SET SCROLLMETHOD says; false when the window did not take it.
bool Step(const Scroller& s) {
  const OverlaySettings& settings = g_state.settings;
  if (settings.scrollMethod == kScrollWheel) {
    const int32_t x = (s.area.left + s.area.right) / 2, y = (s.area.top + s.area.bottom) / 2;
    const short delta = static_cast<short>(-WHEEL_DELTA * settings.scrollStep);
    return Send(s, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(x, y));
  }
  const int32_t count = settings.scrollMethod == kScrollPages ? 1 : settings.scrollStep;
  const WPARAM code = settings.scrollMethod == kScrollPages ? SB_PAGEDOWN : SB_LINEDOWN;
  for (int32_t i = 0; i < count; ++i)
    if (!Send(s, WM_VSCROLL, code, 0)) return false;
  // Controls redraw or stop an autoscroll on the end of a scroll.
  return Send(s, WM_VSCROLL, SB_ENDSCROLL, 0);
}

// The window's own thread's paints, or a pause for another thread's.
void LetPaint(const Scroller& s, DWORD ms) {
  if (!s.own) {
    Sleep(ms);
    return;
  }
  const DWORD start = GetTickCount();
  do {
    PaintOwnWindows();
    Sleep(1);
  } while (GetTickCount() - start < ms);
}

bool Grab(const Scroller& s, Frame* f) {
  if (!GrabInto(f->bitmap, s.area)) return false;
  GdiFlush();
  HashRows(f->rows, s.join.left, s.join.right, f->hashes);
  return true;
}

bool SameHashes(const uint64_t* a, const uint64_t* b, int32_t rows) {
  return memcmp(a, b, sizeof(uint64_t) * rows) == 0;
}

// Grabs until two grabs in a row agree, once the picture differs from `before` (when given):
// a window never read half drawn, nor before it painted at all.
int32_t Settle(Scroller* s, const Frame* before, Frame* into) {
  const DWORD start = GetTickCount();
  if (!Grab(*s, into)) return kUnreadable;
  bool changed = !before || !SameHashes(into->hashes, before->hashes, s->height);
  DWORD changedAt = start;
  for (;;) {
    memcpy(s->lastGrab, into->hashes, sizeof(uint64_t) * s->height);
    LetPaint(*s, kGrabGapMs);
    if (!Grab(*s, into)) return kUnreadable;
    const DWORD now = GetTickCount();
    const bool same = SameHashes(into->hashes, s->lastGrab, s->height);
    if (!changed && !SameHashes(into->hashes, before->hashes, s->height)) {
      changed = true;
      changedAt = now;
      continue;
    }
    if (same && changed) return kSettled;
    if (!changed && now - start >= kChangeMs) return kUnchanged;
    if (changed && now - changedAt >= kSettleMs) return kChanging;
  }
}

// A frame that came to rest but matched nothing: read again a moment later, into the frame
// before (no longer needed), it may show that part of the window keeps changing.
bool StillChanging(Scroller* s, Frame* spare, const Frame& read) {
  LetPaint(*s, kChangeCheckMs);
  return Grab(*s, spare) && !SameHashes(spare->hashes, read.hashes, s->height);
}

bool EscPressed() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8001) != 0; }

int32_t Gone(const Scroller& s, int32_t rows) {
  if (!IsWindow(s.window)) return Fail(kStatusWindowFailed, "the window %lu was closed after %d rows", s.number, static_cast<int>(rows));
  return Fail(kStatusWindowFailed, "the window %lu did not answer in time after %d rows", s.number, static_cast<int>(rows));
}

int32_t KeptChanging(const Scroller& s, int32_t rows) {
  return Fail(kStatusScrollMismatch, "the window %lu kept changing after %d rows", s.number, static_cast<int>(rows));
}

int32_t Stopped(int32_t rows, const char* why) {
  return Fail(kStatusScrollStopped, "SCROLL stopped at %d rows: %s", static_cast<int>(rows), why);
}

// The steps, from the settled first frame to the end or the first thing that stops them.
int32_t Run(Scroller* s, int32_t mostRows, StripPicture* picture) {
  const DWORD start = GetTickCount();
  bool moved = false;
  for (;;) {
    Frame* b = &s->frames[s->before];
    Frame* a = &s->frames[1 - s->before];
    // What the picture holds once the last frame's footer is added, or the first frame alone.
    const int32_t shown = moved ? picture->rows + s->join.footer : s->height;
    if (moved && shown >= mostRows)
      return Stopped(shown, mostRows == g_state.settings.scrollMost ? "the height limit (SET SCROLLMAX)"
                                                                     : "the most rows the format holds");
    if (GetTickCount() - start >= kTotalMs) return Stopped(shown, "the time limit of 120 s");
    if (EscPressed()) return Stopped(shown, "Esc was pressed");
    if (!Step(*s) || !IsWindow(s->window)) return Gone(*s, picture->rows);
    int32_t units = -1;
    if (s->known) {
      SCROLLINFO info;
      if (!ReadPosition(s->window, &info)) return Gone(*s, picture->rows);
      units = info.nPos - s->position;
      if (units == 0) return kStatusOk;
      s->position = info.nPos;
    }
    if (g_state.settings.scrollDelay) LetPaint(*s, static_cast<DWORD>(g_state.settings.scrollDelay));
    const int32_t settled = Settle(s, b, a);
    if (!IsWindow(s->window)) return Gone(*s, picture->rows);
    if (settled == kUnreadable) return Fail(kStatusGrabFailed, "cannot read the screen under the window %lu", s->number);
    if (settled == kChanging) return KeptChanging(*s, picture->rows);
    JoinStep step;
    if (!MatchFrames(b->rows, b->hashes, a->rows, a->hashes, units, &s->join, &step))
      return Fail(kStatusNoMemory, "out of memory for joining the window %lu", s->number);
    if (step.outcome == kJoinUnmoved) {
      // The scroll bar moved and the picture did not (rows all alike, say): nothing shows how far.
      if (units > 0)
        return Fail(kStatusScrollMismatch,
                    "the frames of the window %lu stopped lining up after %d rows: the scroll bar moved, the picture "
                    "did not",
                    s->number, static_cast<int>(picture->rows));
      if (moved || s->known) return kStatusOk;
      return Fail(kStatusNoScrolling, "the window %lu does not scroll down", s->number);
    }
    if (step.outcome == kJoinNoMatch && StillChanging(s, b, *a)) return KeptChanging(*s, picture->rows);
    if (step.outcome == kJoinNoMatch)
      return Fail(kStatusScrollMismatch, "the frames of the window %lu stopped lining up after %d rows", s->number,
                  static_cast<int>(picture->rows));
    if (step.outcome == kJoinDisagrees)
      return Fail(kStatusScrollMismatch,
                  "the frames of the window %lu stopped lining up after %d rows: they meet %d rows on, the scroll "
                  "bar says %d", s->number, static_cast<int>(picture->rows), static_cast<int>(step.offset),
                  static_cast<int>(step.expected));
    if (!TakeStep(picture, b->rows, a->rows, s->join, step, mostRows))
      return Fail(kStatusNoMemory, "out of memory for a %dx%d picture", static_cast<int>(s->width),
                  static_cast<int>(picture->rows + s->height));
    moved = true;
    s->before = 1 - s->before;
  }
}

// Which window, where, and whether it scrolls at all; 0, or a failure's number with the reason.
int32_t Prepare(const char* targetText, int32_t formatRows, Scroller* s) {
  if (g_state.overlayWindow) return Fail(kStatusGrabFailed, "SCROLL reads the screen: take the overlay down first");
  ScrollTarget target;
  const int32_t verdict = ReadScrollTarget(targetText, &target);
  if (verdict == kScrollBadHandle) return Fail(kStatusWindowFailed, "not a window: %s", Quoted(targetText).text);
  if (verdict == kScrollBadRect)
    return Fail(kStatusBadValue, "SCROLL's rectangle must be four numbers in the client area, not %s",
                Quoted(targetText).text);
  const uint32_t number =
      target.hasHandle ? target.handle : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_state.pickedWindow));
  s->window = FindCaptureWindow(number);
  s->number = number;
  if (!s->window) return kStatusWindowFailed;
  s->own = GetWindowThreadProcessId(s->window, nullptr) == GetCurrentThreadId();
  if (!ClientArea(s->window, target, &s->area))
    return Fail(kStatusGrabFailed, "the window %lu has no client area on the screen", s->number);
  if (!WhollyOnScreen(s->area))
    return Fail(kStatusGrabFailed, "the window %lu is not wholly on the screen: SCROLL reads what the screen shows",
                s->number);
  s->width = s->area.right - s->area.left + 1;
  s->height = s->area.bottom - s->area.top + 1;
  SCROLLINFO info;
  s->known = ReadPosition(s->window, &info);
  if (s->known) {
    const int64_t page = info.nPage ? info.nPage : 1;
    if (int64_t{info.nMax} - info.nMin + 1 <= page) return Fail(kStatusNoScrolling, "the window %lu does not scroll down", s->number);
    s->position = info.nPos;
    // The scroll bar's page is the area shown: what is left below, in rows.
    const int64_t left = (int64_t{info.nMax} - page + 1 - info.nPos) * s->height / page + s->height;
    if (left > formatRows)
      return Fail(kStatusWriteFailed, "the window %lu holds about %lld rows, more than the %d a JPEG holds", s->number,
                  static_cast<long long>(left), static_cast<int>(formatRows));
  }
  const bool ownBar = !(GetWindowLongA(s->window, GWL_STYLE) & WS_VSCROLL);
  const int32_t right = s->width - kMargin - (ownBar ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  s->join.left = right - kMargin > 8 ? kMargin : 0;
  s->join.right = right - kMargin > 8 ? right : s->width;
  return kStatusOk;
}

}  // namespace

int32_t CaptureScrolled(const char* targetText, int32_t formatRows, StripPicture* picture) {
  StartStrips(picture, 1);
  Scroller s = {};
  int32_t result = Prepare(targetText, formatRows, &s);
  if (result != kStatusOk) return result;
  StartStrips(picture, s.width);
  HDC dc = GetDC(nullptr);
  s.lastGrab = static_cast<uint64_t*>(malloc(sizeof(uint64_t) * s.height));
  const bool made = dc && s.lastGrab && MakeFrame(dc, &s, &s.frames[0]) && MakeFrame(dc, &s, &s.frames[1]);
  if (dc) ReleaseDC(nullptr, dc);
  if (!made) {
    FreeFrames(&s);
    return Fail(kStatusNoMemory, "out of memory for two %dx%d frames", static_cast<int>(s.width), static_cast<int>(s.height));
  }
  GetAsyncKeyState(VK_ESCAPE);  // forgets a press from before the capture
  const int32_t mostRows = formatRows < g_state.settings.scrollMost ? formatRows : g_state.settings.scrollMost;
  const int32_t first = Settle(&s, nullptr, &s.frames[0]);
  if (first == kUnreadable) result = Fail(kStatusGrabFailed, "cannot read the screen under the window %lu", s.number);
  if (first == kChanging) result = Fail(kStatusScrollMismatch, "the window %lu kept changing before the first step", s.number);
  if (result == kStatusOk) result = Run(&s, mostRows, picture);
  const bool kept = result == kStatusOk || result == kStatusScrollStopped;
  if (kept && !FinishJoin(picture, s.frames[s.before].rows, s.join))
    result = Fail(kStatusNoMemory, "out of memory for a %dx%d picture", static_cast<int>(s.width),
                  static_cast<int>(picture->rows + s.height));
  if (result != kStatusOk && result != kStatusScrollStopped) FreeStrips(picture);
  FreeFrames(&s);
  return result;
}
