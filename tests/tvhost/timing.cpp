// The lines that time other lines, for the benchmarks and the tests' bounds.
#include "tvhost/host.h"
#include "tests/tvhost/probes.h"

#include <stdio.h>

#include <algorithm>

// Runs lines (separated by " ;; ") n times without printing them; gives the median and
// fastest time per round and, for lines with their own "=> expected", how many results
// differed (any is a mismatch of the script's).
std::string Repeat(int n, const std::string& text) {
  static const char usage[] = "usage: repeat N LINE [=> EXPECTED] [;; LINE [=> EXPECTED]]...";
  std::vector<std::string> lines;
  std::vector<Words> parsed;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(" ;; ", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    parsed.push_back(Words{});
    SplitWords(lines.back(), &parsed.back());
    if (parsed.back().words.empty()) return usage;
    start = end + 4;
  }
  if (n < 1) return usage;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  std::string last, firstDiffered;
  int checked = 0, differed = 0;
  for (int i = 0; i < n; ++i) {
    QueryPerformanceCounter(&before);
    for (size_t k = 0; k < lines.size(); ++k) {
      last = RunWords(parsed[k], lines[k]);
      if (!parsed[k].hasExpected) continue;
      ++checked;
      if (last == parsed[k].expected || differed++) continue;
      firstDiffered = "run " + std::to_string(i + 1) + ", line " + std::to_string(k + 1) + " gave " + last +
                      ", want " + parsed[k].expected;
    }
    QueryPerformanceCounter(&after);
    ms.push_back(1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
  }
  std::sort(ms.begin(), ms.end());
  char summary[160];
  snprintf(summary, sizeof summary, "%d runs, median %.2f ms, fastest %.2f ms, last result %s", n,
           ms[ms.size() / 2], ms[0], last.c_str());
  if (!checked) return summary;
  if (!differed) return summary + (", 0 of " + std::to_string(checked) + " results differed");
  ++g_host.mismatches;
  return summary + (", MISMATCH: " + std::to_string(differed) + " of " + std::to_string(checked) +
                    " results differed, the first in " + firstDiffered);
}

namespace {

// Runs a line unprinted: how long it took, in ms, and what it gave.
double TimeLine(const Words& parsed, const std::string& text, std::string* result) {
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  *result = RunWords(parsed, text);
  QueryPerformanceCounter(&after);
  return 1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart;
}

}  // namespace

// Runs a line unprinted; "at least N ms" if it took that long, else how long it took.
std::string Timed(int minimumMs, const std::string& text) {
  Words parsed = {};
  SplitWords(text, &parsed);
  if (parsed.words.empty()) return "usage: timed MIN_MS LINE";
  std::string result;
  const double ms = TimeLine(parsed, text, &result);
  char said[64];
  if (ms >= minimumMs)
    snprintf(said, sizeof said, "at least %d ms", minimumMs);
  else
    snprintf(said, sizeof said, "only %.1f ms", ms);
  return said;
}

// Runs a line unprinted; "within N ms: RESULT" if it took less, else how long it took and
// what it gave: a bound on a wait, and what the wait ended with.
std::string Within(int maximumMs, const std::string& text) {
  Words parsed = {};
  SplitWords(text, &parsed);
  if (parsed.words.empty()) return "usage: within MAX_MS LINE";
  std::string result;
  const double ms = TimeLine(parsed, text, &result);
  char took[64];
  if (ms < maximumMs)
    snprintf(took, sizeof took, "within %d ms: ", maximumMs);
  else
    snprintf(took, sizeof took, "%.1f ms: ", ms);
  return took + result;
}

// Runs a line unprinted; "off the processor for at least N ms" if the thread's processor
// time fell short of the line's wall time by that much, else both times. A wait that spins
// keeps the processor for all of it, however fast or slow the machine (or its emulator).
std::string IdleTime(int minimumMs, const std::string& text) {
  Words parsed = {};
  SplitWords(text, &parsed);
  if (parsed.words.empty()) return "usage: idle MIN_MS LINE";
  FILETIME created, ended, kernelBefore, userBefore, kernelAfter, userAfter;
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernelBefore, &userBefore);
  QueryPerformanceCounter(&before);
  RunWords(parsed, text);
  QueryPerformanceCounter(&after);
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernelAfter, &userAfter);
  auto ticks = [](const FILETIME& t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  const double cpuMs = (ticks(kernelAfter) - ticks(kernelBefore) + ticks(userAfter) - ticks(userBefore)) / 10000.0;
  const double wallMs = 1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart;
  char result[96];
  if (wallMs - cpuMs >= minimumMs)
    snprintf(result, sizeof result, "off the processor for at least %d ms", minimumMs);
  else
    snprintf(result, sizeof result, "%.1f ms of processor time in %.1f ms", cpuMs, wallMs);
  return result;
}
