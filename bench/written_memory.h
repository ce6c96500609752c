// The process's written memory, the figure the benchmarks' peaks are taken of (under Wine
// PagefileUsage follows written anonymous memory; PrivateUsage stays 0).
#pragma once

#include <windows.h>
#include <psapi.h>

inline SIZE_T WrittenMemory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}
