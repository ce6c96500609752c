// Another program's window (tests/painter.cpp), for captures of a window the host does not own.
#include "tvhost/host.h"
#include "tests/tvhost/probes.h"

#include <stdlib.h>

namespace {

PROCESS_INFORMATION g_painter;

HWND PainterWindow() { return FindWindowA("TvPainterWindow", nullptr); }

std::string StopPainter() {
  if (!g_painter.hProcess) return "ok";
  return AwaitEnd(&g_painter, PainterWindow()) ? "ok" : "still running";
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
  HANDLE up = ReadyEvent("tvhost-painter-up");
  if (!up) return "no event";
  const std::string failed = StartProgram(program, words, 2, &g_painter);
  if (!failed.empty()) {
    CloseHandle(up);
    return failed;
  }
  if (!AwaitReady(up)) return "never painted";
  PublishWindow(words[1], PainterWindow());
  return "ok";
}
