// A scrolled window simulated in memory for the join: content rows, each one colour given
// by the case, seen through a viewport with a fixed header and footer, moved `stepRows` at a
// time and stopped at the end as a scroll bar stops. The join runs over its frames as the
// capture runs it.
#pragma once

#include <stdint.h>
#include <string.h>

#include <vector>

#include "capture/scroll_join.h"

struct SimCase {
  std::vector<uint32_t> content;  // one colour per content row
  std::vector<uint32_t> header, footer;
  int32_t view;                   // content rows visible
  int32_t stepRows;
  bool positionKnown;
  int32_t lieAtStep;              // from this step on the position reported is one more; 0: never
};

struct SimResult {
  int32_t outcome;  // the last step's JoinOutcome; kJoinUnmoved at the end
  std::vector<uint32_t> rows;  // the joined picture's colours, column 0 of each row
  int32_t frames;
};

inline void SimFrame(const SimCase& c, int32_t top, int32_t width, std::vector<uint8_t>* pixels) {
  const int32_t height = static_cast<int32_t>(c.header.size() + c.footer.size()) + c.view;
  pixels->assign(static_cast<size_t>(width) * 4 * height, 0);
  for (int32_t y = 0; y < height; ++y) {
    const int32_t h = static_cast<int32_t>(c.header.size());
    const uint32_t colour = y < h ? c.header[y] : y < h + c.view ? c.content[top + y - h] : c.footer[y - h - c.view];
    for (int32_t x = 0; x < width; ++x) memcpy(&(*pixels)[(static_cast<size_t>(y) * width + x) * 4], &colour, 4);
  }
}

inline SimResult Simulate(const SimCase& c) {
  const int32_t width = 8;
  const int32_t height = static_cast<int32_t>(c.header.size() + c.footer.size()) + c.view;
  const int32_t last = static_cast<int32_t>(c.content.size()) - c.view;
  std::vector<uint8_t> before, after;
  std::vector<uint64_t> bh(height), ah(height);
  int32_t top = 0;
  SimFrame(c, top, width, &before);
  JoinFrame b = {before.data(), width * 4, width, height};
  HashRows(b, 0, width, bh.data());
  JoinState state = {};
  state.right = width;
  StripPicture picture;
  StartStrips(&picture, width);
  SimResult result = {kJoinUnmoved, {}, 1};
  // Until a frame shows nothing new, as where the position is unknown; one that is known
  // stops the capture at the end before that frame.
  for (int32_t step = 1;; ++step) {
    const int32_t next = top + c.stepRows < last ? top + c.stepRows : last > top ? last : top;
    if (next == top && c.positionKnown) {
      result.outcome = kJoinUnmoved;  // the end, as the capture sees it
      break;
    }
    SimFrame(c, next, width, &after);
    ++result.frames;
    JoinFrame a = {after.data(), width * 4, width, height};
    HashRows(a, 0, width, ah.data());
    const int32_t units = !c.positionKnown ? -1 : next - top + (c.lieAtStep && step >= c.lieAtStep ? 1 : 0);
    JoinStep js;
    MatchFrames(b, bh.data(), a, ah.data(), units, &state, &js);
    result.outcome = js.outcome;
    if (js.outcome != kJoinMoved) break;
    TakeStep(&picture, b, a, state, js, 1 << 30);
    top = next;
    before.swap(after);
    bh.swap(ah);
    b.top = before.data();
  }
  if (result.outcome == kJoinMoved || result.outcome == kJoinUnmoved) {
    FinishJoin(&picture, b, state);
    const Picture p = StripsAsPicture(picture);
    for (int32_t y = 0; y < p.height; ++y) {
      uint32_t colour;
      memcpy(&colour, TopDownRow(p, y), 4);
      result.rows.push_back(colour);
    }
  }
  FreeStrips(&picture);
  return result;
}

// What the joined picture must be: header, every content row once, footer.
inline std::vector<uint32_t> SimExpected(const SimCase& c) {
  std::vector<uint32_t> rows(c.header);
  rows.insert(rows.end(), c.content.begin(), c.content.end());
  rows.insert(rows.end(), c.footer.begin(), c.footer.end());
  return rows;
}
