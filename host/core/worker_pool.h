#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

// Threads made once and kept, waiting for work: a frame drawn in bands
// hands them its bands without starting a thread. Run from one thread at a
// time (the main thread).
class WorkerPool {
 public:
  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The process's pool.
  static WorkerPool& Shared();

  // Makes kept threads until there are `count`.
  void Reserve(int count);
  // Runs `work` on the calling thread and on up to `helpers` kept threads at
  // once (made first when fewer are kept); returns when every call of it
  // has returned. A helper that has not woken by the time the calling
  // thread's own call returns is not waited for and does not call it, so
  // `work` must share itself out (take the next piece until none is left).
  void Run(int helpers, const std::function<void()>& work);
  // Threads kept.
  int size() const;

 private:
  void Serve();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
  const std::function<void()>* work_ = nullptr;
  // Helpers still to join the current run, and those in it now.
  int tickets_ = 0;
  int running_ = 0;
  std::uint64_t run_ = 0;
  bool stopping_ = false;
};

}  // namespace host
