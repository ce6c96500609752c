// Another program (tests/focus_taker.cpp) that takes the keyboard from the overlay.
#include "tvhost/host.h"
#include "tests/tvhost/probes.h"

#include <stdlib.h>

namespace {

PROCESS_INFORMATION g_taker;

HWND TakerWindow() { return FindWindowA("TvFocusTaker", nullptr); }

std::string StopTaker() {
  if (!g_taker.hProcess) return "ok";
  return AwaitEnd(&g_taker, TakerWindow()) ? "ok" : "still running";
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
  HANDLE took = ReadyEvent("tvhost-taker-took");
  if (!took) return "no event";
  if (again) {
    PostMessageA(TakerWindow(), WM_APP, 0, 0);
  } else {
    StopTaker();
    const std::string failed = StartProgram(program, words, 2, &g_taker);
    if (!failed.empty()) {
      CloseHandle(took);
      return failed;
    }
  }
  if (!AwaitReady(took)) return "never took";
  if (!again) PublishWindow(words[1], TakerWindow());
  return "ok";
}
