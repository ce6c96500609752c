// The host's own windows that take the input while the overlay is up, and what the overlay
// holds meanwhile.
#include "tests/tvhost/probes.h"

#include <string.h>

namespace {

const char kActivatorClass[] = "TvhostActivator";
HWND g_activator;
std::string g_onActivate;

HWND Overlay() { return FindWindowA("TARVEXWORKERCLASS", nullptr); }

// Runs its line once, the first time it is activated after it was armed.
LRESULT CALLBACK ActivatorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !g_onActivate.empty()) {
    const std::string line = g_onActivate;
    g_onActivate.clear();
    ++g_host.depth;
    RunLine(line);
    --g_host.depth;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// "msgbox TITLE TEXT": a plain MessageBoxA of the host's, with no owner, as a script's own
// message box is; gives what it returned.
std::string HostMessageBox(const std::vector<std::string>& words) {
  if (words.size() != 3) return "usage: msgbox TITLE TEXT";
  return std::to_string(MessageBoxA(nullptr, words[2].c_str(), words[1].c_str(), MB_OK));
}

// "overlayholds": what the overlay has of the input: "focus capture cross top" when all of it,
// a "-" in place of each thing it lacks.
std::string OverlayHolds() {
  HWND overlay = Overlay();
  if (!overlay) return "no overlay";
  const bool top = (GetWindowLongA(overlay, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  return std::string(GetFocus() == overlay ? "focus" : "-") + (GetCapture() == overlay ? " capture" : " -") +
         (GetCursor() == LoadCursorA(nullptr, IDC_CROSS) ? " cross" : " -") + (top ? " top" : " -");
}

// The class of the foreground window, of any program, or none: where the keys go.
std::string Foreground() {
  char name[64];
  HWND window = GetForegroundWindow();
  return window && GetClassNameA(window, name, sizeof name) ? name : "none";
}

// "topat X Y": the class of the top-level window the platform finds at that point.
std::string TopAt(const std::vector<std::string>& words) {
  if (words.size() != 3) return "usage: topat X Y";
  const POINT p = {atoi(words[1].c_str()), atoi(words[2].c_str())};
  HWND top = GetAncestor(WindowFromPoint(p), GA_ROOT);
  char name[64];
  return top && GetClassNameA(top, name, sizeof name) ? name : "none";
}

// "activator LINE": a window of the host's, shown and active, that runs LINE the next time it
// is activated; "activator none" takes it away.
std::string Activator(const std::vector<std::string>& words, const std::string& rest) {
  if (g_activator) DestroyWindow(g_activator);
  g_activator = nullptr;
  g_onActivate.clear();
  if (words.size() == 2 && words[1] == "none") return "ok";
  if (words.size() < 2) return "usage: activator LINE | activator none";
  static const bool registered = RegisterWindowClass(kActivatorClass, ActivatorProc, WindowColor());
  if (!registered) return "cannot register the window class";
  g_activator = CreateWindowExA(0, kActivatorClass, "tvhost activator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 500,
                                200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!g_activator) return "cannot create window";
  SetActiveWindow(g_activator);
  SetFocus(g_activator);
  g_onActivate = rest;
  return "ok";
}
