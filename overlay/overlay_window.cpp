#include "overlay/overlay_window.h"

#include "overlay/band.h"

const char kOverlayClassName[] = "TARVEXWORKERCLASS";
const char kOverlayWindowName[] = "TarvexWorker";

namespace {

Point32 CursorPosition(LPARAM lParam) {
  return Point32{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The pixels a band at r touches: columns r.left-1 .. r.right-1, rows r.top-1 .. r.bottom-1.
RECT BandBlock(const Rect32& r) { return RECT{r.left - 1, r.top - 1, r.right, r.bottom}; }

void RaiseEvent(const char* name) {
  if (name && g_state.hostEventCallback) g_state.hostEventCallback(name);
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC paintDc = BeginPaint(window, &ps);
  HDC snapshotDc = CreateCompatibleDC(paintDc);
  HGDIOBJ previous = SelectObject(snapshotDc, g_state.snapshot);
  // Copy what the platform asks for as well as the last band's block: an unpainted
  // window shows black, not the screen beneath it. Painting clips to the update region.
  RECT area = BandBlock(g_state.lastDrawnRect);
  UnionRect(&area, &area, &ps.rcPaint);
  BitBlt(paintDc, area.left, area.top, area.right - area.left, area.bottom - area.top, snapshotDc,
         area.left, area.top, SRCCOPY);
  SelectObject(snapshotDc, previous);
  DeleteDC(snapshotDc);
  EndPaint(window, &ps);
}

void DrawSizeLabel(HDC dc, RECT* band) {
  const OverlaySettings& settings = g_state.settings;
  char label[kLabelSize];
  FormatSizeLabel(label, settings.text, g_state.selection.width, g_state.selection.height);
  if (settings.backgrnd == 1) SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, settings.textColor);
  const COLORREF oldBack = SetBkColor(dc, settings.backColor);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  if (settings.osd) DrawTextA(dc, label, -1, band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (settings.backgrnd == 1) SetBkMode(dc, OPAQUE);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

void OnMouseMove(HWND window, WPARAM keys, LPARAM lParam) {
  if (!g_state.dragging || !(keys & MK_LBUTTON)) return;
  SelectionRecord& s = g_state.selection;
  HDC dc = GetDC(window);
  const Point32 p = CursorPosition(lParam);
  s.end = p;
  Point32 a = s.start;
  Point32 b = p;
  OrderCorners(&a, &b);
  s.rect = Rect32{a.x, a.y, b.x, b.y};
  // Only the previous band's block needs the Snapshot back; never the whole screen.
  const RECT previous = BandBlock(g_state.lastDrawnRect);
  InvalidateRect(window, &previous, TRUE);
  UpdateWindow(window);
  s.width = s.rect.right - s.rect.left;
  s.height = s.rect.bottom - s.rect.top;
  RECT band = {s.rect.left, s.rect.top, s.rect.right, s.rect.bottom};
  DrawFocusRect(dc, &band);
  DrawSizeLabel(dc, &band);
  ReleaseDC(window, dc);
  g_state.lastDrawnRect = s.rect;
}

void OnLButtonDown(LPARAM lParam) {
  if (g_state.dragging) return;
  g_state.selection.start = CursorPosition(lParam);
  g_state.dragging = true;
}

void OnLButtonUp(LPARAM lParam) {
  if (!g_state.dragging) return;
  const Point32 p = CursorPosition(lParam);
  // A release on the start's row or column would give an empty rectangle: keep dragging.
  if (p.x == g_state.selection.start.x || p.y == g_state.selection.start.y) return;
  g_state.selection.end = p;
  g_state.dragging = false;
  RaiseEvent(g_state.settings.doneEvent);
}

void OnKeyDown(WPARAM key) {
  if (static_cast<int32_t>(key) != g_state.settings.cancelKey) return;
  g_state.dragging = false;
  RaiseEvent(g_state.settings.cancelEvent);
}

void OnKillFocus(HWND window) {
  SetFocus(window);
  SetCapture(window);
}

LRESULT CALLBACK OverlayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(window); return 0;
    case WM_KILLFOCUS: OnKillFocus(window); return 0;
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(window, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnLButtonDown(lParam); return 0;
    case WM_LBUTTONUP: OnLButtonUp(lParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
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
