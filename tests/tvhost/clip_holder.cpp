// Another program (tests/clip_holder.cpp) that holds the clipboard open.
#include "tests/tvhost/probes.h"

#include <stdlib.h>

namespace {

PROCESS_INFORMATION g_holder;

// Open by anyone, with a window or without: then no one else can open it.
bool IsHeld() {
  if (GetOpenClipboardWindow()) return true;
  if (!OpenClipboard(nullptr)) return true;
  CloseClipboard();
  return false;
}

// Starts PROGRAM ARGS (the holder: MS [nowindow]) and waits until it says it holds the
// clipboard. TVHOLDER is then its process id.
std::string Hold(const std::vector<std::string>& words) {
  HANDLE held = ReadyEvent("tvhost-clipboard-held");
  if (!held) return "no event";
  const std::string failed = StartProgram(words[2], words, 3, &g_holder);
  if (!failed.empty()) {
    CloseHandle(held);
    return failed;
  }
  if (!AwaitReady(held)) return "not held";
  const std::string pid = std::to_string(g_holder.dwProcessId);
  SetEnvironmentVariableA("TVHOLDER", pid.c_str());
  _putenv(("TVHOLDER=" + pid).c_str());
  return "held";
}

// Waits until the holder has ended.
std::string Released() {
  if (!g_holder.hProcess) return "no holder";
  return AwaitEnd(&g_holder, nullptr) ? "released" : "still held";
}

}  // namespace

// "clipholder hold PROGRAM ARG...", "clipholder held", "clipholder released".
std::string ClipHolder(const std::vector<std::string>& words) {
  const std::string what = words.size() > 1 ? words[1] : "";
  if (what == "hold" && words.size() >= 4) return Hold(words);
  if (what == "held") return IsHeld() ? "held" : "free";
  if (what == "released") return Released();
  return "usage: clipholder hold PROGRAM ARG...|held|released";
}
