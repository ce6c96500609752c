#include "capture/worker_pool.h"

#include <windows.h>

namespace {

// The encoders keep their buffers on the heap; their deepest calls take a few KB.
const SIZE_T kStackBytes = 256 * 1024;

struct BandJob;

struct WorkerStart {
  BandJob* job;
  int32_t slot;
};

struct BandJob {
  BandTask task;
  void* context;
  int32_t bands, workers;
  volatile LONG next;
  volatile LONG failed;
  HANDLE threads[kMaxWorkers];  // slot 0 is the calling thread's
  WorkerStart starts[kMaxWorkers];
};

// Bands are handed out one at a time, so a slow band holds up only its own thread.
void TakeBands(BandJob* job) {
  while (!job->failed) {
    const LONG band = InterlockedIncrement(&job->next) - 1;
    if (band >= job->bands) return;
    if (!job->task(job->context, band)) InterlockedExchange(&job->failed, 1);
  }
}

DWORD WINAPI Worker(void* start);

// Making a thread costs about a millisecond under Wine: each thread makes its two children of
// a binary tree of slots first, so 8 threads start in three rounds, not in seven one after
// another, and none is made once every band is taken. A thread exits only after it made its
// children, so their handles are in place when the caller has waited for it.
void StartChildren(BandJob* job, int32_t slot) {
  for (int32_t child = 2 * slot + 1; child <= 2 * slot + 2 && child < job->workers; ++child) {
    if (job->next >= job->bands || job->failed) return;
    job->threads[child] = CreateThread(nullptr, kStackBytes, Worker, &job->starts[child],
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  }
}

DWORD WINAPI Worker(void* start) {
  const WorkerStart* s = static_cast<const WorkerStart*>(start);
  StartChildren(s->job, s->slot);
  TakeBands(s->job);
  return 0;
}

}  // namespace

// The processors the process may run on: fewer than the machine has under an affinity mask
// (taskset, a job object, "start /affinity").
int32_t WorkerCount() {
  DWORD_PTR process = 0, system = 0;
  int32_t processors = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
    for (; process; process &= process - 1) ++processors;
  if (processors < 1) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    processors = static_cast<int32_t>(info.dwNumberOfProcessors);
  }
  return processors < 1 ? 1 : processors > kMaxWorkers ? kMaxWorkers : processors;
}

bool RunBands(int32_t bands, int32_t workers, BandTask task, void* context) {
  // No band is no work, and no rounds to share it in.
  if (bands < 1) return true;
  BandJob job = {};
  job.task = task;
  job.context = context;
  job.bands = bands;
  // The bands are alike: no more threads than the same number of rounds of bands needs (10
  // bands on 8 threads take two rounds, as on 5).
  const int32_t most = workers < 1 ? 1 : workers > kMaxWorkers ? kMaxWorkers : workers;
  const int32_t rounds = (bands + most - 1) / most;
  job.workers = (bands + rounds - 1) / rounds;
  for (int32_t i = 0; i < job.workers; ++i) job.starts[i] = WorkerStart{&job, i};
  StartChildren(&job, 0);
  TakeBands(&job);
  // In slot order: a slot's parent comes before it, so its handle is set or never will be.
  for (int32_t i = 1; i < job.workers; ++i) {
    if (!job.threads[i]) continue;
    WaitForSingleObject(job.threads[i], INFINITE);
    CloseHandle(job.threads[i]);
  }
  return !job.failed;
}
