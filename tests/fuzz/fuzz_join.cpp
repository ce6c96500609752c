// Feeds the join simulated windows of arbitrary content, header, footer, view and step, and
// checks what every joined picture must be: where the content's rows are all different, the
// header, each content row once and the footer; and never a picture where it refused.
#include <stdlib.h>

#include <set>

#include "tests/scroll_sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  SimCase c;
  const int32_t headerRows = data[0] % 8, footerRows = data[1] % 8;
  c.view = 8 + data[2] % 64;
  c.stepRows = 1 + data[3] % 80;
  c.positionKnown = data[4] & 1;
  c.lieAtStep = (data[4] >> 1) % 4;
  // A small alphabet of colours repeats rows; a large one keeps them apart.
  const uint32_t alphabet = data[5] & 1 ? 4 : 1u << 20;
  for (int32_t i = 0; i < headerRows; ++i) c.header.push_back(0xA00000 + i);
  for (int32_t i = 0; i < footerRows; ++i) c.footer.push_back(0xC00000 + i);
  for (size_t i = 6; i < size && c.content.size() < 4000; ++i)
    c.content.push_back(alphabet == 4 ? data[i] % 4 : static_cast<uint32_t>(c.content.size()));
  if (static_cast<int32_t>(c.content.size()) < c.view) return 0;
  const SimResult r = Simulate(c);
  const bool refused = r.outcome == kJoinNoMatch || r.outcome == kJoinDisagrees;
  if (refused && !r.rows.empty()) abort();
  const std::set<uint32_t> distinct(c.content.begin(), c.content.end());
  if (!refused && distinct.size() == c.content.size() && r.rows != SimExpected(c)) abort();
  return 0;
}
