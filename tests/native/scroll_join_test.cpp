// The join of scrolled frames over simulated windows: each case's picture holds every
// content row exactly once, the header and footer once, or the join refuses to glue.
#include <stdio.h>

#include "scroll_sim.h"

namespace {

std::vector<uint32_t> Rows(int32_t count, uint32_t base) {
  std::vector<uint32_t> rows;
  for (int32_t i = 0; i < count; ++i) rows.push_back(base + static_cast<uint32_t>(i));
  return rows;
}

// Content rows 0 .. count - 1, with rows from..to - 1 all one colour.
std::vector<uint32_t> WithRun(int32_t count, int32_t from, int32_t to) {
  std::vector<uint32_t> rows = Rows(count, 0x100000);
  for (int32_t i = from; i < to; ++i) rows[i] = 0xEEEEEE;
  return rows;
}

struct Case {
  const char* name;
  SimCase sim;
  int32_t outcome;  // JoinOutcome of the last step
  bool whole;       // the picture is SimExpected
};

}  // namespace

int main() {
  const Case cases[] = {
      {"plain list", {Rows(500, 0x100000), {}, {}, 100, 30, true, 0}, kJoinUnmoved, true},
      {"position unknown", {Rows(500, 0x100000), {}, {}, 100, 30, false, 0}, kJoinUnmoved, true},
      {"header and footer", {Rows(500, 0x100000), Rows(12, 0xA00000), Rows(9, 0xC00000), 100, 30, true, 0},
       kJoinUnmoved, true},
      {"height no multiple of the step", {Rows(517, 0x100000), Rows(3, 0xA00000), {}, 100, 30, false, 0},
       kJoinUnmoved, true},
      {"already at the end", {Rows(100, 0x100000), Rows(5, 0xA00000), Rows(5, 0xC00000), 100, 30, true, 0},
       kJoinUnmoved, true},
      {"step of the whole view", {Rows(500, 0x100000), {}, {}, 100, 100, true, 0}, kJoinNoMatch, false},
      {"step beyond the view", {Rows(500, 0x100000), {}, {}, 100, 130, false, 0}, kJoinNoMatch, false},
      {"run longer than the overlap, position known", {WithRun(600, 200, 350), {}, {}, 100, 30, true, 0},
       kJoinUnmoved, true},
      {"run longer than the overlap, position unknown", {WithRun(600, 200, 350), {}, {}, 100, 30, false, 0},
       kJoinNoMatch, false},
      {"run at the bottom of the first frames", {WithRun(600, 60, 120), Rows(4, 0xA00000), {}, 100, 30, true, 0},
       kJoinUnmoved, true},
      {"position that disagrees", {Rows(500, 0x100000), {}, {}, 100, 30, true, 3}, kJoinDisagrees, false},
      {"last page shorter than a step", {Rows(119, 0x100000), Rows(2, 0xA00000), Rows(2, 0xC00000), 100, 50, true, 0},
       kJoinUnmoved, true},
  };
  int failures = 0;
  for (const Case& c : cases) {
    const SimResult r = Simulate(c.sim);
    const bool whole = r.rows == SimExpected(c.sim);
    const bool ok = r.outcome == c.outcome && whole == c.whole;
    if (!ok) ++failures;
    printf("%s: %s: outcome %d (expected %d), %zu rows (expected %zu), %s\n", ok ? "ok" : "FAIL", c.name, r.outcome,
           c.outcome, r.rows.size(), c.whole ? SimExpected(c.sim).size() : size_t{0}, whole ? "every row once" : "not whole");
  }
  return failures ? 1 : 0;
}
