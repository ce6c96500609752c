// Joining the frames of a scrolled window into one tall picture: which rows of a new frame
// are new, and the picture that grows from them in strips. No platform calls, so the native
// fuzz build runs it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "capture/picture.h"

// One frame of the area, 32-bit pixels; row y at top + y * step (step < 0 for a DIB).
struct JoinFrame {
  const uint8_t* top;
  ptrdiff_t step;
  int32_t width, height;
};

inline const uint8_t* FrameRow(const JoinFrame& f, int32_t y) { return f.top + y * f.step; }

// Each row's hash over columns left .. right - 1 (the scroll bar and a margin left out).
void HashRows(const JoinFrame& frame, int32_t left, int32_t right, uint64_t* hashes);

// What the capture learned so far and keeps from frame to frame.
struct JoinState {
  int32_t left, right;      // the columns compared, as hashed
  bool moved;               // a step has moved the content: header and footer are known
  int32_t header, footer;   // rows that stayed in place at the top and the bottom
  int32_t learnedRows, learnedUnits;  // the first move: rows for scroll units; 0: not yet
};

enum JoinOutcome {
  kJoinMoved,      // offset rows moved up; the new rows are height - footer - offset .. height - footer - 1
  kJoinUnmoved,    // the frame is the one before: nothing new
  kJoinNoMatch,    // no offset lines the frames up for certain
  kJoinDisagrees,  // the frames line up at an offset the scroll position says is wrong
};

struct JoinStep {
  int32_t outcome;  // JoinOutcome
  int32_t offset;   // kJoinMoved, kJoinDisagrees: rows the content moved up
  int32_t expected; // kJoinDisagrees: what the scroll position said
};

// Where the content of `after` lies in `before`, their row hashes given. units: how far the
// scroll position moved, or -1 where it is unknown. Linear in the rows: the first row of the
// content that occurs exactly once in `before` fixes the offset, which every overlapping row
// must then confirm, pixel for pixel; where none is unique, only the offset the scroll
// position gives is tried. false when memory for the table runs out.
bool MatchFrames(const JoinFrame& before, const uint64_t* beforeHashes, const JoinFrame& after,
                 const uint64_t* afterHashes, int32_t units, JoinState* state, JoinStep* step);

// The joined picture: top-down 32-bit rows in strips of about a megabyte, so no block grows
// with the picture.
struct StripPicture {
  uint8_t** strips;
  int32_t count, capacity;  // strips made, and room for their pointers
  int32_t width, rows, stripRows;
};

// An empty picture of that width.
void StartStrips(StripPicture* picture, int32_t width);
// Appends rows first .. first + count - 1 of the frame; false when memory runs out (the rows
// before stay).
bool AppendRows(StripPicture* picture, const JoinFrame& frame, int32_t first, int32_t count);
// A step's new rows into the picture, the first move's with the first frame's rows before
// them (all but its footer), as far as `most` rows, the footer still to come, allow; false when
// memory runs out.
bool TakeStep(StripPicture* picture, const JoinFrame& before, const JoinFrame& after, const JoinState& state,
              const JoinStep& step, int32_t most);
// The end: the last frame's footer; or, when nothing ever moved, the one frame whole.
bool FinishJoin(StripPicture* picture, const JoinFrame& last, const JoinState& state);
// The rows as the writers read them; height 0 when there are none.
Picture StripsAsPicture(const StripPicture& picture);
void FreeStrips(StripPicture* picture);
