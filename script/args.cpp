#include "script/args.h"

#include "state.h"

namespace {

const char kCaret = '^';
const int kBlockScanLimit = 260;

// Joins the block's texts in place, inner NULs becoming carets, and ends the text; false
// when the list has no end within the bytes read.
bool JoinBlock(char* block) {
  int stop = -1;
  for (int i = 0; i < kBlockScanLimit; ++i) {
    if (block[i] != 0) continue;
    block[i] = kCaret;
    if (i > 0 && block[i - 1] == kCaret) {
      stop = i;
      break;
    }
  }
  block[stop >= 0 ? stop - 1 : kBlockScanLimit - 1] = 0;
  return stop >= 0;
}

}  // namespace

bool SplitArgs(char* block) {
  const bool ended = JoinBlock(block);
  for (ArgSlot& slot : g_state.argSlots) {
    slot.absent = false;
    slot.text[0] = 0;
  }
  int slot = 0;
  int pos = 0;
  for (const char* p = block;; ++p) {
    ArgSlot& current = g_state.argSlots[slot];
    if (*p == kCaret) {
      if (pos == 0)
        current.absent = true;
      else
        current.text[pos] = 0;
      pos = 0;
      if (++slot == kArgSlotCount) break;
      continue;
    }
    current.text[pos++] = *p;
    if (*p == 0) break;
  }
  g_state.argCursor = 0;
  return ended;
}

char* NextArg() {
  if (g_state.argCursor >= kArgSlotCount) return nullptr;
  ArgSlot& slot = g_state.argSlots[g_state.argCursor++];
  return slot.absent ? nullptr : slot.text;
}
