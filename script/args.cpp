#include "script/args.h"

#include "state.h"

namespace {

const char kCaret = '^';
const int kBlockScanLimit = 260;
const size_t kLengthScanLimit = 65536;

#ifdef _WIN32
bool Readable(const void* p, const char** regionEnd) {
  const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                         PAGE_EXECUTE_WRITECOPY;
  MEMORY_BASIC_INFORMATION m = {};
  if (!VirtualQuery(p, &m, sizeof m) || m.State != MEM_COMMIT || !(m.Protect & readable) || (m.Protect & PAGE_GUARD))
    return false;
  *regionEnd = static_cast<const char*>(m.BaseAddress) + m.RegionSize;
  return true;
}
#else
// Native builds (fuzzing) know nothing of the memory beyond the bytes read.
bool Readable(const void*, const char**) { return false; }
#endif

// Where a list that did not end within the bytes read ends (its length, as the block's
// bytes up to the NUL that ends it), for the refusal's text; 0 when that is not found. The
// interpreter's block holds the whole list, so this reads only the block; a host's block
// without an end is read only as far as the memory can be read.
size_t ListLength(const char* block, char last) {
  char previous = last;
  const char* regionEnd = block;
  for (size_t i = kBlockScanLimit; i < kLengthScanLimit; ++i) {
    if (block + i >= regionEnd && !Readable(block + i, &regionEnd)) return 0;
    const char c = block[i];
    if (c == 0 && (previous == 0 || previous == kCaret)) return i;
    previous = c;
  }
  return 0;
}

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
  g_state.argsLength = stop >= 0 ? static_cast<size_t>(stop) : ListLength(block, block[kBlockScanLimit - 1]);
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
