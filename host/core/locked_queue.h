#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace host {

// Items any thread may add and one thread takes all at once, in the order
// they were added.
template <class T>
class LockedQueue {
 public:
  void Push(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  std::vector<T> TakeAll() {
    std::vector<T> taken;
    std::lock_guard lock(mutex_);
    taken.swap(items_);
    return taken;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<T> items_;
};

}  // namespace host
