// Other programs the host starts for a line (the clipboard's holder, the tests' programs), and
// the named events by which they say they are ready.
#include "tvhost/host.h"

HANDLE ReadyEvent(const char* name) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
  // Left set by a program of an earlier line.
  if (event) ResetEvent(event);
  return event;
}

std::string StartProgram(const std::string& program, const std::vector<std::string>& words, size_t first,
                         PROCESS_INFORMATION* process) {
  std::string commandLine = "\"" + program + "\"";
  for (size_t i = first; i < words.size(); ++i) commandLine += " " + words[i];
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, process))
    return "cannot start (" + std::to_string(GetLastError()) + ")";
  CloseHandle(process->hThread);
  return "";
}

bool AwaitReady(HANDLE event) {
  const bool ready = PumpUntil(60000, [&] { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; });
  CloseHandle(event);
  return ready;
}

bool AwaitEnd(PROCESS_INFORMATION* process, HWND window) {
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  const bool ended = PumpUntil(60000, [&] { return WaitForSingleObject(process->hProcess, 0) == WAIT_OBJECT_0; });
  CloseHandle(process->hProcess);
  *process = PROCESS_INFORMATION{};
  return ended;
}
