#include "screen/dpi.h"

#include "screen/late_call.h"

namespace {

const int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

typedef DPI_AWARENESS_CONTEXT(WINAPI* SetContextCall)(DPI_AWARENESS_CONTEXT);
typedef HRESULT(WINAPI* MonitorDpiCall)(HMONITOR, int, UINT*, UINT*);

SetContextCall SetContext() { return reinterpret_cast<SetContextCall>(g_state.dpi.setThreadContext); }

MonitorDpiCall MonitorDpi() {
  return reinterpret_cast<MonitorDpiCall>(LateCallAddress(&g_state.dpi.dpiForMonitor, "shcore.dll", "GetDpiForMonitor"));
}

}  // namespace

void LoadDpiCalls() {
  g_state.dpi = DpiCalls{};
  HMODULE user32 = GetModuleHandleA("user32.dll");
  g_state.dpi.setThreadContext = reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext"));
  g_state.dpi.windowContext = reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext"));
  g_state.dpi.toPhysicalPoint =
      reinterpret_cast<void*>(GetProcAddress(user32, "LogicalToPhysicalPointForPerMonitorDPI"));
}

void ReleaseDpiCalls(bool processEnding) {
  ReleaseLateCall(&g_state.dpi.dpiForMonitor, processEnding);
  g_state.dpi = DpiCalls{};
}

bool HasThreadDpi() { return g_state.dpi.setThreadContext != nullptr; }

DpiContext EnterScreenDpi() {
  if (!HasThreadDpi()) return nullptr;
  // Version 1607 of Windows 10 knows per-monitor awareness, not its second version.
  DPI_AWARENESS_CONTEXT previous = SetContext()(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (!previous) previous = SetContext()(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
  return previous;
}

void RestoreDpi(DpiContext context) {
  if (context && HasThreadDpi()) SetContext()(static_cast<DPI_AWARENESS_CONTEXT>(context));
}

int32_t MonitorDpiAt(Point32 p) {
  if (!HasThreadDpi()) return kBaseDpi;
  UINT x = 0, y = 0;
  if (MonitorDpiCall call = MonitorDpi()) {
    if (call(MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y) == S_OK && x > 0)
      return static_cast<int32_t>(x);
  }
  // The system's DPI, as a per-monitor aware thread sees it.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

ScreenCall EnterScreenCall() {
  const ScreenCall call = {EnterScreenDpi(), g_state.callerDpi};
  g_state.callerDpi = call.caller;
  return call;
}

void LeaveScreenCall(const ScreenCall& call) {
  g_state.callerDpi = call.outer;
  RestoreDpi(call.caller);
}

DpiContext EnterDpi(DpiContext context) {
  if (!context || !HasThreadDpi()) return nullptr;
  return SetContext()(static_cast<DPI_AWARENESS_CONTEXT>(context));
}

DpiContext EnterWindowDpi(HWND window) {
  typedef DPI_AWARENESS_CONTEXT(WINAPI * WindowContextCall)(HWND);
  WindowContextCall windowContext = reinterpret_cast<WindowContextCall>(g_state.dpi.windowContext);
  return windowContext ? EnterDpi(windowContext(window)) : nullptr;
}

Rect32 PhysicalWindowRect(HWND window) {
  typedef BOOL(WINAPI * ToPhysicalCall)(HWND, POINT*);
  RECT r = {};
  ToPhysicalCall toPhysical = reinterpret_cast<ToPhysicalCall>(g_state.dpi.toPhysicalPoint);
  if (!HasThreadDpi() || !g_state.dpi.windowContext || !toPhysical) {
    GetWindowRect(window, &r);
    return Rect32{r.left, r.top, r.right, r.bottom};
  }
  // In the window's own units, which every platform gives alike, then to the display's.
  const DpiContext screen = EnterWindowDpi(window);
  GetWindowRect(window, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  bool converted = true;
  for (POINT& corner : corners) converted = toPhysical(window, &corner) && converted;
  RestoreDpi(screen);
  // A corner left unconverted would put the frame in two units at once.
  if (!converted) return Rect32{};
  return Rect32{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
