// Running the bands of one picture on several threads, made and joined inside the call.
#pragma once

#include <stdint.h>

enum { kMaxWorkers = 8 };

// Encodes band `band` of the job in `context`; false on failure.
typedef bool (*BandTask)(void* context, int32_t band);

// The threads a capture uses: one per processor the process may run on, at most kMaxWorkers.
int32_t WorkerCount();
// Runs task for bands 0 .. bands - 1 on up to `workers` threads, the calling one among them,
// each band once; no thread is left running when it returns. A thread that cannot be made
// leaves its share to the others. False when a task failed; the bands not yet begun then are
// not run. No band (0 or fewer) runs nothing and gives true.
bool RunBands(int32_t bands, int32_t workers, BandTask task, void* context);
