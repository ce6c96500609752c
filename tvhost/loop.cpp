// The message loop, and Linux programs started from it.
#include "tvhost/host.h"

#include <stdio.h>
#include <string.h>

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Wine starts a Linux program without a process handle to wait on, so the program
// leaves its exit code in a marker file that the loop polls for (Z: is the Unix root).
std::string RunProgram(const std::vector<std::string>& words) {
  static int runs = 0;
  char marker[128];
  // Wine numbers processes alike in every session, so the name also takes the time: a
  // marker that a killed run left behind must not end a later run's wait.
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  snprintf(marker, sizeof marker, "/tmp/tvhost-run-%lu-%d-%llx", GetCurrentProcessId(), ++runs,
           static_cast<unsigned long long>(now.QuadPart));
  const std::string windowsMarker = std::string("Z:") + marker;
  // Each word single-quoted for sh; the whole one Windows argument, its quotes escaped.
  std::string script;
  for (size_t i = 1; i < words.size(); ++i) {
    script += '\'';
    for (char c : words[i]) script += c == '\'' ? std::string("'\\''") : std::string(1, c);
    script += "' ";
  }
  script += std::string("; echo $? > ") + marker + ".tmp && mv " + marker + ".tmp " + marker;
  std::string commandLine = "/bin/sh -c \"";
  for (char c : script) commandLine += c == '"' ? std::string("\\\"") : std::string(1, c);
  commandLine += '"';
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return "cannot start (" + std::to_string(GetLastError()) + ")";
  const bool ended = PumpUntil(120000, [&] {
    return GetFileAttributesA(windowsMarker.c_str()) != INVALID_FILE_ATTRIBUTES;
  });
  if (!ended) return "no exit after 120 s";
  char code[32] = "?";
  if (FILE* f = fopen(windowsMarker.c_str(), "r")) {
    if (!fgets(code, sizeof code, f)) strcpy(code, "?");
    fclose(f);
  }
  DeleteFileA(windowsMarker.c_str());
  code[strcspn(code, "\r\n")] = 0;
  return code;
}
