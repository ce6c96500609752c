#include "capture/worker_pool.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

bool CountBand(void* context, int32_t) {
  InterlockedIncrement(static_cast<volatile LONG*>(context));
  return true;
}

TEST(WorkerPoolTest, EachBandRunsOnce) {
  const struct {
    int32_t bands, workers;
  } cases[] = {{0, 4}, {-3, 4}, {0, 0}, {1, 4}, {10, 8}, {3, 0}};
  for (const auto& c : cases) {
    volatile LONG ran = 0;
    EXPECT_TRUE(RunBands(c.bands, c.workers, CountBand, const_cast<LONG*>(&ran))) << c.bands << " bands on " << c.workers;
    EXPECT_EQ(ran, c.bands > 0 ? c.bands : 0) << c.bands << " bands on " << c.workers;
  }
}

}  // namespace
