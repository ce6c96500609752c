#include "capture/scroll_join.h"

#include <stdlib.h>
#include <string.h>

namespace {

// 32-bit arithmetic: the library runs as 32-bit code, where a 64-bit multiply is three.
const uint32_t kFnvBasis = 0x811C9DC5u, kFnvPrime = 0x01000193u;
const size_t kStripBytes = 1024 * 1024;
// Fewer rows in common than this are not taken as an overlap: one row alike is too often chance.
const int32_t kMinOverlap = 4;

struct Slot {
  uint64_t hash;
  int32_t row;   // -1: empty
  bool repeated;
};

// An open-addressed table of the rows lo .. hi - 1 by their hashes.
struct RowTable {
  Slot* slots;
  size_t mask;
};

bool MakeTable(const uint64_t* hashes, int32_t lo, int32_t hi, RowTable* table) {
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(hi - lo)) size *= 2;
  table->slots = static_cast<Slot*>(malloc(size * sizeof(Slot)));
  if (!table->slots) return false;
  table->mask = size - 1;
  for (size_t i = 0; i < size; ++i) table->slots[i].row = -1;
  for (int32_t y = lo; y < hi; ++y) {
    size_t i = static_cast<size_t>(hashes[y] ^ (hashes[y] >> 29)) & table->mask;
    while (table->slots[i].row >= 0 && table->slots[i].hash != hashes[y]) i = (i + 1) & table->mask;
    Slot& slot = table->slots[i];
    if (slot.row >= 0) {
      slot.repeated = true;
    } else {
      slot = Slot{hashes[y], y, false};
    }
  }
  return true;
}

// The row of that hash, -2 when several have it, -1 when none does.
int32_t Find(const RowTable& table, uint64_t hash) {
  size_t i = static_cast<size_t>(hash ^ (hash >> 29)) & table.mask;
  while (table.slots[i].row >= 0) {
    if (table.slots[i].hash == hash) return table.slots[i].repeated ? -2 : table.slots[i].row;
    i = (i + 1) & table.mask;
  }
  return -1;
}

// The colours of the compared columns, pixel for pixel (the unused byte aside, as hashed).
bool SameRow(const JoinFrame& a, int32_t ya, const JoinFrame& b, int32_t yb, const JoinState& s) {
  const uint8_t* p = FrameRow(a, ya) + static_cast<size_t>(s.left) * 4;
  const uint8_t* q = FrameRow(b, yb) + static_cast<size_t>(s.left) * 4;
  uint32_t differ = 0;
  for (int32_t x = s.left; x < s.right; ++x, p += 4, q += 4) {
    uint32_t u, v;
    memcpy(&u, p, 4);
    memcpy(&v, q, 4);
    differ |= (u ^ v) & 0xFFFFFFu;
  }
  return differ == 0;
}

// Rows lo .. hi - offset - 1 of `after` are rows lo + offset .. hi - 1 of `before`.
bool LinesUp(const JoinFrame& before, const uint64_t* bh, const JoinFrame& after, const uint64_t* ah, int32_t lo,
             int32_t hi, int32_t offset, const JoinState& s) {
  if (offset <= 0 || hi - lo - offset < kMinOverlap) return false;
  for (int32_t y = lo; y < hi - offset; ++y)
    if (ah[y] != bh[y + offset]) return false;
  for (int32_t y = lo; y < hi - offset; ++y)
    if (!SameRow(after, y, before, y + offset, s)) return false;
  return true;
}

bool SameAt(const JoinFrame& before, const uint64_t* bh, const JoinFrame& after, const uint64_t* ah, int32_t y,
            const JoinState& s) {
  return bh[y] == ah[y] && SameRow(before, y, after, y, s);
}

}  // namespace

void HashRows(const JoinFrame& frame, int32_t left, int32_t right, uint64_t* hashes) {
  for (int32_t y = 0; y < frame.height; ++y) {
    const uint8_t* p = FrameRow(frame, y) + static_cast<size_t>(left) * 4;
    // FNV-1a over the colours in four lanes of every fourth pixel: the lanes' multiplies do
    // not wait on each other. Rows are compared pixel for pixel after, so this needs no more.
    uint32_t lane[4] = {kFnvBasis, kFnvBasis ^ 1, kFnvBasis ^ 2, kFnvBasis ^ 3};
    int32_t x = left;
    for (; x + 4 <= right; x += 4, p += 16) {
      uint32_t pixels[4];
      memcpy(pixels, p, 16);
      for (int i = 0; i < 4; ++i) lane[i] = (lane[i] ^ (pixels[i] & 0xFFFFFFu)) * kFnvPrime;
    }
    for (int i = 0; x < right; ++x, ++i, p += 4) {
      uint32_t pixel;
      memcpy(&pixel, p, 4);
      lane[i] = (lane[i] ^ (pixel & 0xFFFFFFu)) * kFnvPrime;
    }
    hashes[y] = (uint64_t{lane[0] ^ (lane[2] * kFnvPrime)} << 32) | (lane[1] ^ (lane[3] * 0x9E3779B1u));
  }
}

bool MatchFrames(const JoinFrame& before, const uint64_t* bh, const JoinFrame& after, const uint64_t* ah,
                 int32_t units, JoinState* state, JoinStep* step) {
  const int32_t height = after.height;
  *step = JoinStep{kJoinNoMatch, 0, 0};
  // Until the content has moved once, what stays in place at the top and the bottom may be
  // a fixed header and footer; from then on they are kept as found.
  int32_t header = state->header, footer = state->footer;
  if (!state->moved) {
    header = 0;
    while (header < height && SameAt(before, bh, after, ah, header, *state)) ++header;
    footer = 0;
    while (footer < height - header && SameAt(before, bh, after, ah, height - 1 - footer, *state)) ++footer;
  }
  const int32_t lo = header, hi = height - footer;
  bool unmoved = true;
  for (int32_t y = lo; y < hi && unmoved; ++y) unmoved = SameAt(before, bh, after, ah, y, *state);
  const bool learned = state->learnedUnits > 0;
  // Rows all alike can have moved: the scroll position says so once its scale is known.
  if (unmoved && !(learned && units > 0)) {
    step->outcome = kJoinUnmoved;
    return true;
  }
  RowTable table;
  if (!MakeTable(bh, lo, hi, &table)) return false;
  int32_t anchor = -1;
  for (int32_t y = lo; y < hi && anchor < 0; ++y) {
    const int32_t at = Find(table, ah[y]);
    if (at >= 0) anchor = at - y;
  }
  free(table.slots);
  const int64_t scaled = learned ? int64_t{units} * state->learnedRows : 0;
  int32_t offset = anchor;
  // No row is unique: only the scroll position can say where the frames meet.
  if (anchor < 0 && learned && units > 0 && scaled % state->learnedUnits == 0)
    offset = static_cast<int32_t>(scaled / state->learnedUnits);
  if (offset <= 0 || !LinesUp(before, bh, after, ah, lo, hi, offset, *state)) return true;
  step->offset = offset;
  if (learned && units >= 0) {
    const int64_t off = int64_t{offset} * state->learnedUnits - scaled;
    if (off >= state->learnedUnits || -off >= state->learnedUnits) {
      step->outcome = kJoinDisagrees;
      step->expected = static_cast<int32_t>(scaled / state->learnedUnits);
      return true;
    }
  }
  if (!learned && units > 0) {
    state->learnedRows = offset;
    state->learnedUnits = units;
  }
  if (!state->moved) {
    state->moved = true;
    state->header = header;
    state->footer = footer;
  }
  step->outcome = kJoinMoved;
  return true;
}

void StartStrips(StripPicture* picture, int32_t width) {
  const size_t stride = static_cast<size_t>(width) * 4;
  *picture = StripPicture{nullptr, 0, 0, width, 0, stride >= kStripBytes ? 1 : static_cast<int32_t>(kStripBytes / stride)};
}

bool AppendRows(StripPicture* picture, const JoinFrame& frame, int32_t first, int32_t count) {
  const size_t stride = static_cast<size_t>(picture->width) * 4;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t at = picture->rows % picture->stripRows;
    if (at == 0) {
      if (picture->count == picture->capacity) {
        const int32_t capacity = picture->capacity ? picture->capacity * 2 : 64;
        uint8_t** grown = static_cast<uint8_t**>(realloc(picture->strips, capacity * sizeof(uint8_t*)));
        if (!grown) return false;
        picture->strips = grown;
        picture->capacity = capacity;
      }
      uint8_t* strip = static_cast<uint8_t*>(malloc(stride * picture->stripRows));
      if (!strip) return false;
      picture->strips[picture->count++] = strip;
    }
    memcpy(picture->strips[picture->count - 1] + at * stride, FrameRow(frame, first + i), stride);
    ++picture->rows;
  }
  return true;
}

bool TakeStep(StripPicture* picture, const JoinFrame& before, const JoinFrame& after, const JoinState& state,
              const JoinStep& step, int32_t most) {
  const int32_t height = after.height, room = most - state.footer;
  if (picture->rows == 0) {
    const int32_t first = height - state.footer;
    if (!AppendRows(picture, before, 0, first < room ? first : room)) return false;
  }
  const int32_t left = room - picture->rows;
  const int32_t count = step.offset < left ? step.offset : left;
  return count <= 0 || AppendRows(picture, after, height - state.footer - step.offset, count);
}

bool FinishJoin(StripPicture* picture, const JoinFrame& last, const JoinState& state) {
  if (!state.moved) return AppendRows(picture, last, 0, last.height);
  return AppendRows(picture, last, last.height - state.footer, state.footer);
}

Picture StripsAsPicture(const StripPicture& p) {
  return Picture{p.width, p.rows, 32, nullptr, p.strips, p.stripRows};
}

void FreeStrips(StripPicture* picture) {
  for (int32_t i = 0; i < picture->count; ++i) free(picture->strips[i]);
  free(picture->strips);
  StartStrips(picture, picture->width);
}
