#include "overlay/mouse_input.h"

#include "overlay/adjusting.h"
#include "overlay/band.h"
#include "overlay/band_drawing.h"
#include "overlay/grip_cursor.h"
#include "overlay/handles.h"
#include "overlay/loupe.h"
#include "overlay/opened_selection.h"
#include "overlay/selection_points.h"
#include "overlay/shape.h"
#include "overlay/window_pick.h"

namespace {

// What a move changes on the overlay besides the loupe.
enum MoveAction { kMoveNothing, kMoveHover, kMoveFrame, kMoveDrag, kMoveAdjust };

MoveAction MoveActionFor(bool buttonHeld) {
  switch (g_state.mode) {
    case kModeIdle:
    case kModeHovering:
      if (FrameSized()) return kMoveFrame;
      return g_state.snap.count > 0 ? kMoveHover : kMoveNothing;
    case kModeDragging: return buttonHeld ? kMoveDrag : kMoveNothing;
    case kModeKeyDragging: return kMoveDrag;
    case kModeAdjusting: return buttonHeld && g_state.adjustGrip >= 0 ? kMoveAdjust : kMoveNothing;
    default: return kMoveNothing;
  }
}

// A press over a candidate is a click until the pointer leaves it by more than this.
bool BeyondClickSlop(Point32 p) {
  const int32_t kSlop = 2;
  return p.x - g_state.pressPoint.x > kSlop || g_state.pressPoint.x - p.x > kSlop ||
         p.y - g_state.pressPoint.y > kSlop || g_state.pressPoint.y - p.y > kSlop;
}

// Where a drag to p (client coordinates) ends: the pointer, or with ASPECT the corner its
// shape gives.
Point32 DragEnd(Point32 p) {
  const Point32 end = ToSelection(p);
  if (g_state.settings.aspect.width == 0) return end;
  return AspectCorner(g_state.selection.start, end, g_state.settings.aspect, CoveredLimits());
}

// The band follows the drag to p: END, RECT, WIDTH and HEIGHT with it.
void FollowDrag(HDC dc, Point32 p) {
  SelectionRecord& s = g_state.selection;
  s.end = DragEnd(p);
  Point32 a = s.start;
  Point32 b = s.end;
  OrderCorners(&a, &b);
  s.rect = PixelRect{a.x, a.y, b.x, b.y};
  WipeBand(dc);
  s.width = s.rect.right - s.rect.left;
  s.height = s.rect.bottom - s.rect.top;
  DrawBand(dc, BandOnOverlay(s.rect), s.width, s.height);
}

// SET SIZE's frame centred on p (client coordinates), kept on what the overlay covers.
PixelRect FrameAt(Point32 p) { return SizedFrame(ToSelection(p), g_state.settings.size, CoveredLimits()); }

// The frame follows the pointer; the Selection stays as it was.
void FollowFrame(HDC dc, Point32 p) {
  const PixelRect frame = FrameAt(p);
  WipeBand(dc);
  // The band is the frame now, not a window: hovering draws the window afresh.
  g_state.hovered = -1;
  DrawBand(dc, BandOnOverlay(frame), frame.right - frame.left, frame.bottom - frame.top);
}

// The Selection is what a drag, or SET SIZE's frame, gave it; with ADJUST it waits, with
// handles, for Enter or a double-click, else the gesture is done.
void Finish(HWND window, Point32 p) {
  g_state.pickedWindow = nullptr;
  if (g_state.settings.adjust) {
    g_state.mode = kModeAdjusting;
    g_state.adjustGrip = kGripNone;
    RedrawBand(window);
    ShowGripCursor(p);
    return;
  }
  g_state.mode = kModeIdle;
  ConfirmSelection();
}

void PressAt(HWND window, Point32 p) {
  if (TakeGrip(window, p)) return;
  if (g_state.mode == kModeDragging || g_state.mode == kModeKeyDragging) return;
  if (FrameSized()) {
    PlaceFrame(window, p);
    return;
  }
  const int32_t candidate = CandidateUnder(p);
  if (candidate < 0) {
    StartDrag(p, kModeDragging);
    return;
  }
  g_state.mode = kModePressPending;
  g_state.pressPoint = p;
  g_state.pressCandidate = candidate;
}

}  // namespace

Point32 CursorPosition(LPARAM lParam) {
  return OnOverlay(Point32{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
}

void StartDrag(Point32 p, OverlayMode mode) {
  g_state.selection.start = ToSelection(p);
  g_state.mode = mode;
  g_state.hovered = -1;
}

void EndDrag(HWND window, Point32 p) {
  SelectionRecord& s = g_state.selection;
  const Point32 end = DragEnd(p);
  // A release on the start's row or column would give an empty rectangle: keep dragging.
  if (end.x == s.start.x || end.y == s.start.y) return;
  // Enter can end a mouse drag whose button is up, which moves no longer followed: the band
  // catches up with the pointer first, as at a release.
  Point32 a = s.start, b = end;
  OrderCorners(&a, &b);
  if (s.rect.left != a.x || s.rect.top != a.y || s.rect.right != b.x || s.rect.bottom != b.y) {
    HDC dc = GetDC(window);
    WipeLoupe(dc);
    FollowDrag(dc, p);
    if (g_state.settings.magnifier) DrawLoupe(dc, p);
    ReleaseDC(window, dc);
  }
  s.end = end;
  Finish(window, p);
}

void PlaceFrame(HWND window, Point32 p) {
  g_state.selection = SelectionOf(FrameAt(p));
  HDC dc = GetDC(window);
  WipeLoupe(dc);
  WipeBand(dc);
  DrawBand(dc, BandOnOverlay(g_state.selection.rect), g_state.selection.width, g_state.selection.height);
  if (g_state.settings.magnifier) DrawLoupe(dc, p);
  ReleaseDC(window, dc);
  Finish(window, p);
}

// The pointer at p (client coordinates): a press over a window, or outside a waiting
// selection, becomes a drag once it leaves its spot; then the band follows what the mode
// says, and the loupe the pointer.
void OnMouseMove(HWND window, bool buttonHeld, Point32 p) {
  if (g_state.mode == kModePressPending && buttonHeld && BeyondClickSlop(p)) StartDrag(g_state.pressPoint, kModeDragging);
  if (g_state.mode == kModeAdjusting && g_state.adjustGrip == kGripOutside && buttonHeld && BeyondClickSlop(p)) {
    g_state.adjustGrip = kGripNone;
    StartDrag(g_state.pressPoint, kModeDragging);
  }
  const MoveAction action = MoveActionFor(buttonHeld);
  if (g_state.mode == kModeAdjusting && action != kMoveAdjust) ShowGripCursor(p);
  const bool magnifier = g_state.settings.magnifier != 0;
  if (action == kMoveNothing && !magnifier && !g_state.picture.loupeShown) return;
  HDC dc = GetDC(window);
  WipeLoupe(dc);
  switch (action) {
    case kMoveHover: Hover(dc, CandidateUnder(p)); break;
    case kMoveFrame: FollowFrame(dc, p); break;
    case kMoveDrag: FollowDrag(dc, p); break;
    case kMoveAdjust: AdjustSelection(dc, HandleDragged(ToSelection(p))); break;
    default: break;
  }
  if (magnifier) DrawLoupe(dc, p);
  ReleaseDC(window, dc);
}

void OnLButtonDown(HWND window, Point32 p, bool doubleClick) {
  if (doubleClick && g_state.mode == kModeAdjusting &&
      GripAt(g_state.picture.lastDrawnRect, HandleSize(), p) == kGripMove) {
    ConfirmAdjusted(window);
    return;
  }
  // The first click of a double-click on a window picked it already, or placed the frame.
  if (doubleClick && (g_state.mode == kModeIdle || g_state.mode == kModeHovering) &&
      (FrameSized() || CandidateUnder(p) >= 0))
    return;
  PressAt(window, p);
}

void OnLButtonUp(HWND window, Point32 p) {
  switch (g_state.mode) {
    case kModeAdjusting: g_state.adjustGrip = kGripNone; break;
    case kModePressPending: Pick(window, g_state.pressCandidate); break;
    case kModeDragging:
    case kModeKeyDragging: EndDrag(window, p); break;
    default: break;
  }
}
