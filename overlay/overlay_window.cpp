#include "overlay/overlay_window.h"

#include <algorithm>

#include "overlay/adjusting.h"
#include "overlay/band.h"
#include "overlay/band_drawing.h"
#include "overlay/handles.h"
#include "overlay/loupe.h"
#include "overlay/selection_points.h"
#include "overlay/window_pick.h"
#include "screen/dpi.h"
#include "screen/scale.h"

const char kOverlayClassName[] = "TARVEXWORKERCLASS";
const char kOverlayWindowName[] = "TarvexWorker";

namespace {

const LPARAM kKeyWasDown = 1 << 30;  // WM_KEYDOWN's repeat flag
const int32_t kShiftStep = 10;

// Arrow keys move the pointer a pixel, ten with Shift.
struct ArrowKey {
  WPARAM key;
  int32_t dx, dy;
};

const ArrowKey kArrowKeys[] = {
    {VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, -1}, {VK_DOWN, 0, 1},
};

// With the capture, points arrive from beyond the overlay too (another monitor); the
// Selection stays on what the overlay covers, as the arrow keys keep it.
Point32 CursorPosition(LPARAM lParam) {
  const int32_t x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  const Rect32& area = g_state.overlayArea;
  return Point32{std::min(std::max(x, 0), area.right - area.left - 1),
                 std::min(std::max(y, 0), area.bottom - area.top - 1)};
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC paintDc = BeginPaint(window, &ps);
  // The frozen screen where the platform asks for it (an unpainted window shows black,
  // not the screen beneath), then the band, label and loupe over it. Painting clips to the
  // update region, where every pixel was just restored, so all of it comes out as it was.
  CopyFromSnapshot(paintDc, ps.rcPaint);
  if (g_state.bandDrawn) DrawBand(paintDc, g_state.lastDrawnRect, g_state.bandWidth, g_state.bandHeight);
  if (g_state.loupeShown) DrawLoupe(paintDc, g_state.loupePointer);
  EndPaint(window, &ps);
}

void StartDrag(Point32 p, bool fromKeyboard) {
  if (g_state.dragging) return;
  g_state.selection.start = ToSelection(p);
  g_state.dragging = true;
  g_state.keyDrag = fromKeyboard;
  g_state.hovered = -1;
}

// A press over a candidate is a click until the pointer leaves it by more than this.
bool LeftClickSlop(Point32 p) {
  const int32_t kSlop = 2;
  return p.x - g_state.pressPoint.x > kSlop || g_state.pressPoint.x - p.x > kSlop ||
         p.y - g_state.pressPoint.y > kSlop || g_state.pressPoint.y - p.y > kSlop;
}

// The pointer at p (client coordinates): the band follows while a drag lasts, with the
// button held or begun from the keyboard, and shows the window under the pointer outside
// one when SNAP is on; the loupe follows while the magnifier is on.
void OnMouseMove(HWND window, bool buttonHeld, Point32 p) {
  if (g_state.pressPending && buttonHeld && LeftClickSlop(p)) {
    g_state.pressPending = false;
    StartDrag(g_state.pressPoint, false);
  }
  const bool dragMove = g_state.dragging && (buttonHeld || g_state.keyDrag);
  const bool adjustMove = g_state.adjusting && buttonHeld && g_state.adjustGrip != kGripNone;
  const bool hover = !g_state.dragging && !g_state.adjusting && !g_state.pressPending && g_state.snap.count > 0;
  const bool magnifier = g_state.settings.magnifier != 0;
  if (g_state.adjusting && !adjustMove) ShowGripCursor(p);
  if (!dragMove && !adjustMove && !hover && !magnifier && !g_state.loupeShown) return;
  HDC dc = GetDC(window);
  WipeLoupe(dc);
  if (hover) Hover(dc, CandidateUnder(p));
  if (adjustMove)
    AdjustSelection(dc, AdjustedRect(g_state.adjustStart, g_state.adjustGrip, g_state.adjustFrom, ToSelection(p),
                                     CoveredLimits()));
  if (dragMove) {
    SelectionRecord& s = g_state.selection;
    s.end = ToSelection(p);
    Point32 a = s.start;
    Point32 b = s.end;
    OrderCorners(&a, &b);
    s.rect = Rect32{a.x, a.y, b.x, b.y};
    WipeBand(dc);
    s.width = s.rect.right - s.rect.left;
    s.height = s.rect.bottom - s.rect.top;
    DrawBand(dc, BandOnOverlay(s.rect), s.width, s.height);
  }
  if (magnifier) DrawLoupe(dc, p);
  ReleaseDC(window, dc);
}

void EndDrag(HWND window, Point32 p) {
  if (!g_state.dragging) return;
  const Point32 end = ToSelection(p);
  // A release on the start's row or column would give an empty rectangle: keep dragging.
  if (end.x == g_state.selection.start.x || end.y == g_state.selection.start.y) return;
  g_state.selection.end = end;
  g_state.dragging = false;
  g_state.keyDrag = false;
  g_state.pickedWindow = nullptr;
  // With ADJUST the selection waits, with handles, for Enter or a double-click.
  if (g_state.settings.adjust) {
    g_state.adjusting = true;
    g_state.adjustGrip = kGripNone;
    RedrawBand(window);
    ShowGripCursor(p);
    return;
  }
  RaiseEvent(g_state.settings.doneEvent);
}

void PressAt(HWND window, Point32 p) {
  if (TakeGrip(window, p)) return;
  const int32_t candidate = g_state.dragging ? -1 : CandidateUnder(p);
  if (candidate < 0) {
    StartDrag(p, false);
    return;
  }
  g_state.pressPending = true;
  g_state.pressPoint = p;
  g_state.pressCandidate = candidate;
}

void OnLButtonDown(HWND window, Point32 p, bool doubleClick) {
  if (doubleClick && g_state.adjusting && GripAt(g_state.lastDrawnRect, HandleSize(), p) == kGripMove) {
    ConfirmAdjusted(window);
    return;
  }
  // The first click of a double-click on a window picked it already.
  if (doubleClick && !g_state.adjusting && !g_state.dragging && CandidateUnder(p) >= 0) return;
  PressAt(window, p);
}

void OnLButtonUp(HWND window, Point32 p) {
  if (g_state.adjusting) {
    g_state.adjustGrip = kGripNone;
    return;
  }
  if (!g_state.pressPending) {
    EndDrag(window, p);
    return;
  }
  g_state.pressPending = false;
  Pick(window, g_state.pressCandidate);
}

// Moves the real pointer by script units (a logical pixel, or a physical one), kept on the
// overlay, and takes the ordinary move path at once.
void MovePointerBy(HWND window, int32_t dx, int32_t dy) {
  const int32_t step = GetKeyState(VK_SHIFT) < 0 ? kShiftStep : 1;
  POINT p;
  GetCursorPos(&p);
  const Point32 from = ToScriptPoint(g_state.overlayScale, Point32{p.x, p.y});
  const Point32 to = PhysicalPoint(g_state.overlayScale, Point32{from.x + dx * step, from.y + dy * step});
  const Rect32& area = g_state.overlayArea;
  p.x = std::min<LONG>(std::max<LONG>(to.x, area.left), area.right - 1);
  p.y = std::min<LONG>(std::max<LONG>(to.y, area.top), area.bottom - 1);
  SetCursorPos(p.x, p.y);
  ScreenToClient(window, &p);
  OnMouseMove(window, GetKeyState(VK_LBUTTON) < 0, Point32{p.x, p.y});
}

void Cancel(HWND window) {
  g_state.dragging = false;
  g_state.keyDrag = false;
  g_state.pressPending = false;
  if (g_state.adjusting) {
    g_state.adjusting = false;
    g_state.adjustGrip = kGripNone;
    RedrawBand(window);
  }
  RaiseEvent(g_state.settings.cancelEvent);
}

// While adjusting: Enter confirms; arrows move the selection, with Ctrl its right or bottom
// edge, a pixel of the Selection's units at a time (Shift: ten).
void OnAdjustKey(HWND window, WPARAM key, LPARAM flags) {
  if (key == VK_RETURN) {
    if (!(flags & kKeyWasDown)) ConfirmAdjusted(window);
    return;
  }
  const int32_t step = GetKeyState(VK_SHIFT) < 0 ? kShiftStep : 1;
  for (const ArrowKey& arrow : kArrowKeys) {
    if (arrow.key != key) continue;
    HDC dc = GetDC(window);
    WipeLoupe(dc);
    AdjustSelection(dc, NudgedRect(g_state.selection.rect, arrow.dx * step, arrow.dy * step,
                                   GetKeyState(VK_CONTROL) < 0, CoveredLimits()));
    if (g_state.settings.magnifier) DrawLoupe(dc, PointerPosition(window));
    ReleaseDC(window, dc);
  }
}

void OnKeyDown(HWND window, WPARAM key, LPARAM flags) {
  // The cancel key comes first, whatever else the key would do.
  if (static_cast<int32_t>(key) == g_state.settings.cancelKey) {
    Cancel(window);
    return;
  }
  if (g_state.adjusting) {
    OnAdjustKey(window, key, flags);
    return;
  }
  // Enter is the left button: a first press starts a drag, the next ends it (over a window
  // SNAP lists, it picks it); held, it repeats nothing.
  if (key == VK_RETURN) {
    if (flags & kKeyWasDown) return;
    const Point32 p = PointerPosition(window);
    const int32_t candidate = g_state.dragging ? -1 : CandidateUnder(p);
    if (candidate >= 0)
      Pick(window, candidate);
    else if (g_state.dragging)
      EndDrag(window, p);
    else
      StartDrag(p, true);
    return;
  }
  for (const ArrowKey& arrow : kArrowKeys)
    if (arrow.key == key) MovePointerBy(window, arrow.dx, arrow.dy);
}

// F10, and keys pressed with Alt, come as system keys: the cancel key still cancels.
LRESULT OnSysKeyDown(HWND window, WPARAM key, LPARAM flags) {
  if (static_cast<int32_t>(key) != g_state.settings.cancelKey) return DefWindowProcA(window, WM_SYSKEYDOWN, key, flags);
  Cancel(window);
  return 0;
}

// The overlay keeps the input while it is up, except while it is being destroyed and
// while a window of its own (the error box, which disables it) has the focus.
void OnKillFocus(HWND window, HWND next) {
  if (g_state.overlayClosing || !IsWindowEnabled(window)) return;
  if (next && GetWindow(next, GW_OWNER) == window) return;
  SetFocus(window);
  SetCapture(window);
}

LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(window); return 0;
    case WM_KILLFOCUS: OnKillFocus(window, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(window, wParam, lParam); return 0;
    case WM_SYSKEYDOWN: return OnSysKeyDown(window, wParam, lParam);
    case WM_MOUSEMOVE: OnMouseMove(window, (wParam & MK_LBUTTON) != 0, CursorPosition(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(window, CursorPosition(lParam), false); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDown(window, CursorPosition(lParam), true); return 0;
    case WM_LBUTTONUP: OnLButtonUp(window, CursorPosition(lParam)); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The window runs per-monitor aware whatever context the host's message loop is in.
LRESULT CALLBACK OverlayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DpiContext before = EnterScreenDpi();
  const LRESULT result = Dispatch(window, message, wParam, lParam);
  RestoreDpi(before);
  return result;
}

}  // namespace

bool RegisterOverlayClass() {
  WNDCLASSA wc = {};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = OverlayWindowProc;
  wc.hInstance = g_state.moduleInstance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kOverlayClassName;
  return RegisterClassA(&wc) != 0;
}

void UnregisterOverlayClass() { UnregisterClassA(kOverlayClassName, g_state.moduleInstance); }
