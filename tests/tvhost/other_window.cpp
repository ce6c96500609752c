// Another program's window (tests/painter.cpp), for captures of a window the host does not own.
#include "tvhost/host.h"
#include "tests/tvhost/probes.h"

#include <stdlib.h>

namespace {

PROCESS_INFORMATION g_painter;

HWND PainterWindow() { return FindWindowA("TvPainterWindow", nullptr); }

std::string StopPainter() {
  if (!g_painter.hProcess) return "ok";
  if (HWND window = PainterWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
  const bool ended = PumpUntil(60000, [] { return WaitForSingleObject(g_painter.hProcess, 0) == WAIT_OBJECT_0; });
  CloseHandle(g_painter.hProcess);
  g_painter = PROCESS_INFORMATION{};
  return ended ? "ok" : "still running";
}

}  // namespace

// "otherwindow NAME X Y W H MS [BUTTONS]": another program's window there (TVPAINTER_EXE), painted in
// the pattern's blocks on WM_PAINT alone, its program looking at its messages every MS ms;
// "otherwindow none" closes it.
std::string OtherWindow(const std::vector<std::string>& words) {
  if (words.size() == 2 && words[1] == "none") return StopPainter();
  const char* program = getenv("TVPAINTER_EXE");
  if ((words.size() != 7 && words.size() != 8) || !program)
    return "usage: otherwindow NAME X Y W H MS [BUTTONS] | otherwindow none (TVPAINTER_EXE set)";
  StopPainter();
  std::string commandLine = std::string("\"") + program + "\"";
  for (size_t i = 2; i < words.size(); ++i) commandLine += " " + words[i];
  HANDLE up = CreateEventA(nullptr, TRUE, FALSE, "tvhost-painter-up");
  if (!up) return "no event";
  ResetEvent(up);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &g_painter)) {
    CloseHandle(up);
    return "cannot start (" + std::to_string(GetLastError()) + ")";
  }
  CloseHandle(g_painter.hThread);
  const bool painted = PumpUntil(60000, [&] { return WaitForSingleObject(up, 0) == WAIT_OBJECT_0; });
  CloseHandle(up);
  if (!painted) return "never painted";
  PublishWindow(words[1], PainterWindow());
  return "ok";
}
