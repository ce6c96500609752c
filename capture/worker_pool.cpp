#include "capture/worker_pool.h"

#include <windows.h>

namespace {

struct BandJob {
  BandTask task;
  void* context;
  int32_t bands;
  volatile LONG next;
  volatile LONG failed;
};

// Bands are handed out one at a time, so a slow band holds up only its own thread.
void TakeBands(BandJob* job) {
  while (!job->failed) {
    const LONG band = InterlockedIncrement(&job->next) - 1;
    if (band >= job->bands) return;
    if (!job->task(job->context, band)) InterlockedExchange(&job->failed, 1);
  }
}

DWORD WINAPI Worker(void* job) {
  TakeBands(static_cast<BandJob*>(job));
  return 0;
}

}  // namespace

int32_t WorkerCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const int32_t processors = static_cast<int32_t>(info.dwNumberOfProcessors);
  return processors < 1 ? 1 : processors > kMaxWorkers ? kMaxWorkers : processors;
}

bool RunBands(int32_t bands, int32_t workers, BandTask task, void* context) {
  BandJob job = {task, context, bands, 0, 0};
  HANDLE threads[kMaxWorkers];
  int32_t made = 0;
  const int32_t wanted = (workers < bands ? workers : bands) - 1;
  for (; made < wanted && made < kMaxWorkers - 1; ++made) {
    threads[made] = CreateThread(nullptr, 0, Worker, &job, 0, nullptr);
    if (!threads[made]) break;
  }
  TakeBands(&job);
  if (made > 0) WaitForMultipleObjects(static_cast<DWORD>(made), threads, TRUE, INFINITE);
  for (int32_t i = 0; i < made; ++i) CloseHandle(threads[i]);
  return !job.failed;
}
