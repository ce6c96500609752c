#include "overlay/selection_mode.h"

#include "script/error_text.h"
#include "overlay/handles.h"
#include "overlay/opened_selection.h"
#include "overlay/overlay_events.h"
#include "overlay/overlay_focus.h"
#include "overlay/overlay_names.h"
#include "overlay/window_snap.h"
#include "screen/cursor.h"
#include "screen/dpi.h"
#include "screen/frozen_picture.h"
#include "screen/grab.h"
#include "screen/late_call.h"
#include "screen/monitors.h"
#include "screen/scale.h"
#include "screen/uncovered.h"
#include "state.h"

namespace {

const DWORD kSettleMilliseconds = 250;
const DWORD kOverlayExStyle = WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW;
const DWORD kOverlayStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The thread must not dispatch messages before the picture is taken, so no message wait.
void WaitForScreenToSettle() { Sleep(kSettleMilliseconds); }

// The Snapshot in a memory DC of its own, made once, so each move copies from it at once.
bool TakeSnapshot() {
  const Rect32& a = g_state.overlayArea;
  const PixelRect area = {a.left, a.top, a.right - 1, a.bottom - 1};
  GrabFailure failure;
  g_state.snapshot = GrabScreen(&area, &failure);
  if (!g_state.snapshot) return false;
  g_state.snapshotDc = CreateCompatibleDC(nullptr);
  if (!g_state.snapshotDc) {
    DeleteObject(g_state.snapshot);
    g_state.snapshot = nullptr;
    return false;
  }
  g_state.snapshotDcOld = SelectObject(g_state.snapshotDc, g_state.snapshot);
  // The pointer as it was, in the frozen picture.
  DrawCursorRecord(g_state.snapshotDc, g_state.recordedCursor, Point32{a.left, a.top});
  return true;
}

// The Snapshot's handles, taken out of the record, which no longer holds one.
HeldPicture TakeOutSnapshot() {
  const HeldPicture held = {g_state.snapshot,    g_state.snapshotDc,   g_state.snapshotDcOld,
                            g_state.overlayArea, g_state.overlayUnits, g_state.overlayPrimary};
  g_state.snapshot = nullptr;
  g_state.snapshotDc = nullptr;
  g_state.snapshotDcOld = nullptr;
  return held;
}

typedef HRESULT(WINAPI* CompositionEnabledCall)(BOOL*);
typedef HRESULT(WINAPI* CompositorFlushCall)();

// With a desktop compositor the screen can show the overlay for a frame after it is
// destroyed; a capture right after UNINIT must not catch it.
void WaitForCompositor() {
  CompositionEnabledCall enabled = reinterpret_cast<CompositionEnabledCall>(
      LateCallAddress(&g_state.compositionEnabled, "dwmapi.dll", "DwmIsCompositionEnabled"));
  CompositorFlushCall flush =
      reinterpret_cast<CompositorFlushCall>(LateCallAddress(&g_state.compositorFlush, "dwmapi.dll", "DwmFlush"));
  BOOL on = FALSE;
  if (enabled && flush && enabled(&on) == S_OK && on) flush();
}

// What SET DISPLAY chose, in virtual-screen coordinates.
Rect32 ChosenArea() {
  if (g_state.settings.display == kDisplayAll) return VirtualScreen();
  if (g_state.settings.display == kDisplayPointer) {
    POINT p;
    GetCursorPos(&p);
    return MonitorAt(Point32{p.x, p.y});
  }
  return PrimaryDisplay();
}

bool SameRect(const Rect32& a, const Rect32& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameMonitor(const ScaledMonitor& a, const ScaledMonitor& b) {
  return SameRect(a.physical, b.physical) && SameRect(a.logical, b.logical);
}

// Every monitor of one map that meets the area is in the other, with the same rectangles.
bool MonitorsKept(const ScaleMap& from, const ScaleMap& in, const Rect32& area) {
  for (int i = 0; i < from.count; ++i) {
    if (IsEmptyRect(Intersection(from.monitors[i].physical, area))) continue;
    bool found = false;
    for (int k = 0; k < in.count && !found; ++k) found = SameMonitor(from.monitors[i], in.monitors[k]);
    if (!found) return false;
  }
  return true;
}

// What the overlay covers is still what INIT chose (the whole desktop, the primary monitor, or
// the one monitor), and the monitors there have the units they had. Both units are read
// whatever SET COORDINATES says now: a handler may change it while the overlay is up.
bool DisplayUnchanged() {
  const Rect32& a = g_state.overlayArea;
  const Rect32 now = g_state.overlayDisplay == kDisplayAll     ? VirtualScreen()
                     : g_state.overlayDisplay == kDisplayPrimary ? PrimaryDisplay()
                                                                 : MonitorAt(Point32{a.left + (a.right - a.left) / 2,
                                                                                     a.top + (a.bottom - a.top) / 2});
  if (!SameRect(now, a)) return false;
  ScaleMap map;
  ReadMonitorUnits(&map, g_state.hostDpi);
  return MonitorsKept(map, g_state.overlayUnits, a) && MonitorsKept(g_state.overlayUnits, map, a);
}

HWND CreateOverlayWindow() {
  const Rect32& a = g_state.overlayArea;
  return CreateWindowExA(kOverlayExStyle, kOverlayClassName, kOverlayWindowName, kOverlayStyle, a.left, a.top,
                         a.right - a.left, a.bottom - a.top, nullptr, nullptr, g_state.moduleInstance, nullptr);
}

// The label's font at the overlay's DPI: the stock one at 100 %, so nothing changes there.
void MakeLabelFont() {
  g_state.overlayDpi = MonitorDpiIn(g_state.overlayArea);
  g_state.labelFont = nullptr;
  if (g_state.overlayDpi == kBaseDpi) return;
  LOGFONTA font = {};
  if (!GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof font, &font)) return;
  font.lfHeight = MulDiv(font.lfHeight, g_state.overlayDpi, kBaseDpi);
  font.lfWidth = MulDiv(font.lfWidth, g_state.overlayDpi, kBaseDpi);
  g_state.labelFont = CreateFontIndirectA(&font);
}

// The host's windows get the focus back as INIT found it, if they are still there.
void GiveBackFocus() {
  if (g_state.hostActive && IsWindow(g_state.hostActive)) SetActiveWindow(g_state.hostActive);
  if (g_state.hostFocus && IsWindow(g_state.hostFocus)) SetFocus(g_state.hostFocus);
  g_state.hostActive = g_state.hostFocus = nullptr;
}

}  // namespace

// The handles are cleared before the window goes, so an INIT that runs while it is destroyed
// (from a window of the host's that gets the focus) keeps what it makes.
void EndSelectionMode() {
  HWND overlay = g_state.overlayWindow;
  const Rect32 covered = g_state.overlayArea;
  const HeldPicture snapshot = TakeOutSnapshot();
  HFONT labelFont = g_state.labelFont;
  HCURSOR savedCursor = g_state.savedCursor;
  g_state.overlayWindow = nullptr;
  g_state.labelFont = nullptr;
  g_state.savedCursor = nullptr;
  g_state.yieldedTo = nullptr;
  g_state.mode = kModeClosing;
  StopWatchingHostWindows();
  // A capture the host holds is none of the library's business.
  if (overlay && GetCapture() == overlay) ReleaseCapture();
  // With no overlay up there is no cursor to give back; an empty one would hide the pointer.
  if (overlay) SetCursor(savedCursor);
  DestroyWindow(overlay);
  if (g_state.mode == kModeClosing) g_state.mode = kModeIdle;
  // Under FROZEN ON captures go on reading it; not when an INIT made a new one meanwhile,
  // nor when an INIT and UNINIT meanwhile kept theirs: the later selection's picture stays.
  if (g_state.settings.frozen && snapshot.bitmap && !g_state.snapshot && !g_state.frozen.bitmap)
    g_state.frozen = snapshot;
  else
    ReleasePicture(snapshot);
  if (labelFont) DeleteObject(labelFont);
  // A capture straight after UNINIT reads the screen: where no compositor keeps the windows'
  // pictures, what was beneath must be painted again first.
  if (overlay && !g_state.overlayWindow) {
    PaintUncovered(covered);
    WaitForCompositor();
    GiveBackFocus();
  }
  POINT p = {};
  GetCursorPos(&p);
  g_state.pointerAtUninit = Point32{p.x, p.y};
}

int32_t EnterSelectionMode() {
  if (g_state.overlayWindow || g_state.snapshot) EndSelectionMode();
  // Before the grab, so the two are never held at once.
  ReleaseFrozenPicture();
  g_state.selection = SelectionRecord{};
  g_state.mode = kModeIdle;
  g_state.picture.bandDrawn = false;
  g_state.picture.handlesDrawn = false;
  g_state.picture.loupeShown = false;
  g_state.hovered = -1;
  g_state.pickedWindow = nullptr;
  g_state.adjustGrip = kGripNone;
  WaitForScreenToSettle();
  g_state.overlayArea = ChosenArea();
  g_state.overlayDisplay = g_state.settings.display;
  // Before the overlay appears: windows may close when they lose the focus, and the pointer
  // changes its shape.
  ReadScaleMap(&g_state.overlayScale, g_state.callerDpi);
  ReadMonitorUnits(&g_state.overlayUnits, g_state.callerDpi);
  g_state.overlayPrimary = PrimaryDisplay();
  ListSnapCandidates();
  ReleaseCursorRecord(&g_state.recordedCursor);
  if (g_state.settings.cursor) RecordCursor(&g_state.recordedCursor);
  g_state.hostFocus = GetFocus();
  g_state.hostActive = GetActiveWindow();
  g_state.hostDpi = g_state.callerDpi;
  if (!TakeSnapshot()) return Fail(kStatusNoSnapshot, "cannot take the picture of the screen");
  // Before the window: it sets the cross as soon as it has the focus.
  g_state.savedCursor = GetCursor();
  g_state.overlayWindow = CreateOverlayWindow();
  if (!g_state.overlayWindow) {
    g_state.savedCursor = nullptr;
    ReleasePicture(TakeOutSnapshot());
    return Fail(kStatusNoSnapshot, "cannot create the overlay window");
  }
  MakeLabelFont();
  OpenSetSelection(g_state.overlayWindow);
  SetTimer(g_state.overlayWindow, kDisplayCheckTimer, kDisplayCheckMs, nullptr);
  WatchHostWindows();
  // The focus alone is the thread's: the keys follow the foreground, which the platform gives
  // to the process that had the user's input last (the host, which just ran INIT for them).
  SetForegroundWindow(g_state.overlayWindow);
  SetFocus(g_state.overlayWindow);
  PostMessageA(g_state.overlayWindow, kRefocus, 0, 0);
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  SetCapture(g_state.overlayWindow);
  return kStatusOk;
}

// The picture is of the screen as it was: over a new layout, resolution or scale the overlay
// would cover the wrong part of a monitor, or leave part of one uncovered, and its numbers
// would be in the wrong units. Selection mode ends as with the cancel key, the overlay gone.
void OnDisplayChanged() {
  if (!g_state.overlayWindow || g_state.mode == kModeClosing || DisplayUnchanged()) return;
  EndSelectionMode();
  RaiseEvent(g_state.settings.cancelEvent);
}

void ReleaseSelectionModeCalls(bool processEnding) {
  ReleaseLateCall(&g_state.compositionEnabled, processEnding);
  ReleaseLateCall(&g_state.compositorFlush, processEnding);
}

int32_t LeaveSelectionMode() {
  EndSelectionMode();
  return kStatusOk;
}
