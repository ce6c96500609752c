#include "overlay/window_snap.h"

#include <string.h>

#include "overlay/overlay_names.h"
#include "screen/dpi.h"
#include "screen/scale.h"
#include "screen/window_frame.h"

namespace {

const int kCloaked = 14;             // DWMWA_CLOAKED
const DWORD kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
// A desktop of thousands of windows must not hold INIT up.
const DWORD kWalkMilliseconds = 100;

struct Walk {
  DWORD start;
  bool controls;
  HWND shell;          // GetShellWindow's, or null
  DWORD shellProcess;  // its process; 0 with none
};

bool Full(const Walk& walk) {
  return g_state.snap.count >= kMaxSnapCandidates || GetTickCount() - walk.start > kWalkMilliseconds;
}

// A pick's RECT runs from the frame's first pixel to its last, in the script's units: where
// they share a column or a row (a frame one pixel wide, or two pixels wide that map to one
// logical column) it would be empty, and a capture of it the whole display.
bool MakesRect(const Rect32& frame) {
  const PixelRect r = ScriptPixels(g_state.overlayScale, frame);
  return r.left != r.right && r.top != r.bottom;
}

void Add(HWND window, const Rect32& frame) {
  if (MakesRect(frame)) g_state.snap.candidates[g_state.snap.count++] = SnapCandidate{frame, window};
}

// The shell's desktop: its window and its process's WorkerW windows, each as big as the
// screen, cover the bare desktop, where a click must pick nothing.
bool IsShellDesktop(HWND window, const char* className, const Walk& walk) {
  if (!walk.shell) return false;
  if (window == walk.shell) return true;
  DWORD process = 0;
  return strcmp(className, "WorkerW") == 0 && GetWindowThreadProcessId(window, &process) &&
         process == walk.shellProcess;
}

bool IsCandidate(HWND window, const Walk& walk) {
  if (!IsWindowVisible(window) || IsIconic(window)) return false;
  // WS_EX_TRANSPARENT alone is about painting; a layered window with it passes the mouse on.
  if ((GetWindowLongA(window, GWL_EXSTYLE) & kClickThrough) == kClickThrough) return false;
  char name[64];
  if (!GetClassNameA(window, name, sizeof name)) name[0] = 0;
  if (strcmp(name, kOverlayClassName) == 0 || IsShellDesktop(window, name, walk)) return false;
  DWORD cloaked = 0;
  return !ReadWindowAttribute(window, kCloaked, &cloaked, sizeof cloaked) || !cloaked;
}

// A window's visible children, each clipped to its parents, before the window itself.
void AddChildren(HWND parent, const Rect32& clip, const Walk& walk) {
  for (HWND child = GetWindow(parent, GW_CHILD); child && !Full(walk); child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const Rect32 frame = Intersection(PhysicalWindowRect(child), clip);
    if (IsEmptyRect(frame)) continue;
    AddChildren(child, frame, walk);
    if (!Full(walk)) Add(child, frame);
  }
}

}  // namespace

void ListSnapCandidates() {
  g_state.snap.count = 0;
  if (g_state.settings.snap == kSnapOff) return;
  Walk walk = {GetTickCount(), g_state.settings.snap == kSnapControls, GetShellWindow(), 0};
  if (walk.shell) GetWindowThreadProcessId(walk.shell, &walk.shellProcess);
  // Top-level windows in z-order, the top-most first.
  for (HWND window = GetTopWindow(nullptr); window && !Full(walk); window = GetWindow(window, GW_HWNDNEXT)) {
    if (!IsCandidate(window, walk)) continue;
    const Rect32 frame = Intersection(VisibleFrame(window), g_state.overlayArea);
    if (IsEmptyRect(frame)) continue;
    if (walk.controls) AddChildren(window, frame, walk);
    if (!Full(walk)) Add(window, frame);
  }
}

void ReleaseSnapCalls(bool processEnding) {
  ReleaseWindowFrameCalls(processEnding);
  g_state.snap.count = 0;
}

int32_t SnapCandidateAt(Point32 p) {
  for (int32_t i = 0; i < g_state.snap.count; ++i) {
    const Rect32& f = g_state.snap.candidates[i].frame;
    if (p.x >= f.left && p.x < f.right && p.y >= f.top && p.y < f.bottom) return i;
  }
  return -1;
}
