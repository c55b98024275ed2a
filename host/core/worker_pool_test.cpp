#include "host/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace host {
namespace {

// Work shared out the way bands are: each caller takes the next piece.
struct Pieces {
  explicit Pieces(int n) : done(static_cast<std::size_t>(n)) {}
  std::atomic<int> next{0};
  std::vector<std::atomic<int>> done;
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::function<void()> Work() {
    return [this] {
      {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      for (int i = next++; i < static_cast<int>(done.size()); i = next++) ++done[static_cast<std::size_t>(i)];
    };
  }
};

TEST(WorkerPoolTest, EveryPieceIsDoneOnceAndTheThreadsAreKeptBetweenRuns) {
  WorkerPool pool;
  for (const int helpers : {0, 1, 3, 3, 2, 5}) {
    SCOPED_TRACE(helpers);
    Pieces pieces(2000);
    pool.Run(helpers, pieces.Work());
    for (const std::atomic<int>& d : pieces.done) ASSERT_EQ(d.load(), 1);
    EXPECT_LE(static_cast<int>(pieces.threads.size()), helpers + 1);
    EXPECT_TRUE(pieces.threads.count(std::this_thread::get_id()));
  }
  // Made as the largest run asked, never again for a smaller one.
  EXPECT_EQ(pool.size(), 5);
  pool.Reserve(2);
  EXPECT_EQ(pool.size(), 5);
}

// Helpers that wake late find nothing left and are not waited for; a run
// after a run returns with its own work, never the last one's.
TEST(WorkerPoolTest, ManyShortRunsInARowEachFinishBeforeReturning) {
  WorkerPool pool;
  pool.Reserve(4);
  for (int run = 0; run < 500; ++run) {
    Pieces pieces(run % 7);
    pool.Run(4, pieces.Work());
    for (const std::atomic<int>& d : pieces.done) ASSERT_EQ(d.load(), 1) << run;
  }
}

}  // namespace
}  // namespace host
