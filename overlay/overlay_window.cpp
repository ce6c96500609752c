#include "overlay/overlay_window.h"

#include "overlay/band_drawing.h"
#include "overlay/key_input.h"
#include "overlay/loupe.h"
#include "overlay/mouse_input.h"
#include "overlay/overlay_names.h"
#include "overlay/overlay_focus.h"
#include "overlay/selection_mode.h"
#include "screen/dpi.h"

namespace {

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC paintDc = BeginPaint(window, &ps);
  // The frozen screen where the platform asks for it (an unpainted window shows black,
  // not the screen beneath), then the band, label and loupe over it. Painting clips to the
  // update region, where every pixel was just restored, so all of it comes out as it was.
  CopyFromSnapshot(paintDc, ps.rcPaint);
  const OverlayPicture& picture = g_state.picture;
  if (picture.bandDrawn) DrawBand(paintDc, picture.lastDrawnRect, picture.bandWidth, picture.bandHeight);
  if (picture.loupeShown) DrawLoupe(paintDc, picture.loupePointer);
  EndPaint(window, &ps);
}

// Messages while the window is being destroyed, and to a window that is no longer the overlay of
// the moment (an INIT ran while it was destroyed), get the platform's handling alone.
bool Current(HWND window) {
  return g_state.mode != kModeClosing && (!g_state.overlayWindow || g_state.overlayWindow == window);
}

LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Current(window)) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: OnPaint(window); return 0;
    case WM_KILLFOCUS: OnKillFocus(window, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_SETFOCUS: Reclaim(window); return 0;
    case WM_MOUSEACTIVATE: return OnMouseActivate(window, wParam, lParam);
    case WM_ACTIVATEAPP:
      if (!wParam && static_cast<DWORD>(lParam) != GetCurrentThreadId()) OnOtherProgramActive(window);
      return 0;
    case kHostWindowGone:
      if (g_state.eventDepth == 0 && reinterpret_cast<HWND>(wParam) == g_state.yieldedTo) Reclaim(window);
      return 0;
    case WM_CANCELMODE: OnCaptureLost(); break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window) OnCaptureLost();
      if (!lParam) PostMessageA(window, kCaptureReleased, 0, 0);
      return 0;
    case kCaptureReleased: OnCaptureReleased(window); return 0;
    case kTakenBack: OnTakenBack(window); return 0;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED: OnDisplayChanged(); return 0;
    case WM_TIMER:
      if (wParam == kDisplayCheckTimer) OnDisplayChanged();
      if (wParam == kTakeForegroundTimer) TakeForeground(window);
      return 0;
    case kRefocus: Refocus(window); return 0;
    // Alt+F4 and any other close: the user is done with it, as with the cancel key; the
    // window stays up until UNINIT.
    case WM_CLOSE: Cancel(window); return 0;
    case WM_KEYDOWN: OnKeyDown(window, wParam, lParam); return 0;
    case WM_SYSKEYDOWN: return OnSysKeyDown(window, wParam, lParam);
    case WM_MOUSEMOVE: OnMouseMove(window, (wParam & MK_LBUTTON) != 0, CursorPosition(lParam)); return 0;
    case WM_LBUTTONDOWN:
      if (!EatsPress(window, false)) OnLButtonDown(window, CursorPosition(lParam), false);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (!EatsPress(window, true)) OnLButtonDown(window, CursorPosition(lParam), true);
      return 0;
    case WM_LBUTTONUP: OnLButtonUp(window, CursorPosition(lParam)); return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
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
