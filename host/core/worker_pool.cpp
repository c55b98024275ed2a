/*
 * Runs one function on the caller and on kept threads at once. Run() publishes the work with a
 * number of tickets, and threads waiting in Serve() take one each; mutex_ guards all of this
 * shared state.
 */
#include "host/core/worker_pool.h"

namespace host {

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool;
  return pool;
}

void WorkerPool::Reserve(int count) {
  std::lock_guard lock(mutex_);
  while (static_cast<int>(threads_.size()) < count) threads_.emplace_back([this] { Serve(); });
}

int WorkerPool::size() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(threads_.size());
}

void WorkerPool::Run(int helpers, const std::function<void()>& work) {
  if (helpers > 0) {
    Reserve(helpers);
    {
      std::lock_guard lock(mutex_);
      work_ = &work;
      tickets_ = helpers;
      ++run_;
    }
    if (helpers == 1)
      wake_.notify_one();
    else
      wake_.notify_all();
  }
  work();
  if (helpers <= 0) return;
  std::unique_lock lock(mutex_);
  // Whoever has not joined by now finds nothing left to do.
  tickets_ = 0;
  // Helpers call the caller's own function through a pointer, so Run() must not return while one
  // is inside it.
  done_.wait(lock, [this] { return running_ == 0; });
  work_ = nullptr;
}

void WorkerPool::Serve() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Comparing run numbers lets a helper join each run at most once, even with tickets left.
    wake_.wait(lock, [&] { return stopping_ || (run_ != seen && tickets_ > 0); });
    if (stopping_) return;
    seen = run_;
    --tickets_;
    ++running_;
    const std::function<void()>* work = work_;
    // Unlocked so that helpers work side by side.
    lock.unlock();
    (*work)();
    lock.lock();
    if (--running_ == 0) done_.notify_one();
  }
}

}  // namespace host
