// Another program (tests/focus_taker.cpp) that takes the keyboard from the overlay.
#include "tvhost/host.h"
#include "tests/tvhost/probes.h"

#include <stdlib.h>

namespace {

PROCESS_INFORMATION g_taker;

HWND TakerWindow() { return FindWindowA("TvFocusTaker", nullptr); }

std::string StopTaker() {
  if (!g_taker.hProcess) return "ok";
  if (HWND window = TakerWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
  const bool ended = PumpUntil(60000, [] { return WaitForSingleObject(g_taker.hProcess, 0) == WAIT_OBJECT_0; });
  CloseHandle(g_taker.hProcess);
  g_taker = PROCESS_INFORMATION{};
  return ended ? "ok" : "still running";
}

}  // namespace

// "taker NAME X Y W H": another program (TVTAKER_EXE) with a window there that takes the
// keyboard once the overlay is shown; "taker again": it takes it once more; "taker none": it
// ends. Each take is done when the program says it made its calls.
std::string Taker(const std::vector<std::string>& words) {
  const char usage[] = "usage: taker NAME X Y W H | taker again | taker none (TVTAKER_EXE set)";
  if (words.size() == 2 && words[1] == "none") return StopTaker();
  const bool again = words.size() == 2 && words[1] == "again";
  const char* program = getenv("TVTAKER_EXE");
  if (!again && (words.size() != 6 || !program)) return usage;
  if (again && !TakerWindow()) return "no taker";
  HANDLE took = CreateEventA(nullptr, TRUE, FALSE, "tvhost-taker-took");
  if (!took) return "no event";
  ResetEvent(took);
  if (again) {
    PostMessageA(TakerWindow(), WM_APP, 0, 0);
  } else {
    StopTaker();
    std::string commandLine = std::string("\"") + program + "\"";
    for (size_t i = 2; i < 6; ++i) commandLine += " " + words[i];
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &g_taker)) {
      CloseHandle(took);
      return "cannot start (" + std::to_string(GetLastError()) + ")";
    }
    CloseHandle(g_taker.hThread);
  }
  const bool taken = PumpUntil(60000, [&] { return WaitForSingleObject(took, 0) == WAIT_OBJECT_0; });
  CloseHandle(took);
  if (!taken) return "never took";
  if (!again) PublishWindow(words[1], TakerWindow());
  return "ok";
}
