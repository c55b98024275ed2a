#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/common/loadable_component.h"
#include "host/core/ref.h"
#include "host/text/number_format.h"

namespace Zelvo::Visuals::detail {

// The life of a pool: built while loading, released while destroying, its
// bookkeeping once per frame once it is ready.
class PoolingComponent : public Common::LoadableComponent {
 public:
  virtual void LoadPooling() = 0;
  virtual void DestroyPooling() = 0;
  virtual void UpdatePooling() = 0;

  void Update() override {
    if (LoadingState() == LoadingStates::Ready) UpdatePooling();
  }

 protected:
  void OnComponentIsLoading() override {
    LoadableComponent::OnComponentIsLoading();
    LoadPooling();
  }
  void OnComponentIsDestroying() override {
    DestroyPooling();
    LoadableComponent::OnComponentIsDestroying();
  }
};

// The shared moves of the audio and particle pools: a free item is handed
// out from the end of the free list (last freed, first out) into the used
// list; a handed-back one waits in the reusing list until it is finished.
template <class T>
T* TakeLast(std::vector<host::Ref<T>>& from, std::vector<host::Ref<T>>& to) {
  while (!from.empty()) {
    host::Ref<T> item = from.back();
    from.pop_back();
    if (T* alive = item.get()) {
      to.push_back(item);
      return alive;
    }
  }
  return nullptr;
}

// Moves item from one list to another; false when it is not in the first.
template <class T>
bool MoveTo(T* item, std::vector<host::Ref<T>>& from, std::vector<host::Ref<T>>& to) {
  auto it = std::find_if(from.begin(), from.end(), [item](const host::Ref<T>& r) { return r.get() == item; });
  if (it == from.end()) return false;
  to.push_back(*it);
  from.erase(it);
  return true;
}

// From the end of the reusing list, every item that isFinished says is done
// moves to the free list and is handed to release.
template <class T, class IsFinished, class Release>
void ReturnFinished(std::vector<host::Ref<T>>& reusing, std::vector<host::Ref<T>>& free, IsFinished isFinished,
                    Release release) {
  for (std::size_t i = reusing.size(); i-- > 0;) {
    T* item = reusing[i].get();
    if (!item) {
      reusing.erase(reusing.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!isFinished(*item)) continue;
    free.push_back(reusing[i]);
    reusing.erase(reusing.begin() + static_cast<std::ptrdiff_t>(i));
    release(*item);
  }
}

// The text of the log line of an exhausted pool.
template <class T>
std::string ExhaustedText(const std::string& what, const std::string& pool, const std::vector<host::Ref<T>>& reusing,
                          const std::vector<host::Ref<T>>& used) {
  std::string list = "[";
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (i) list += ", ";
    list += used[i] ? used[i]->ToString() : std::string("null");
  }
  list += "]";
  return "There is no free " + what + ":" + pool + ", reused:" + host::text::ToString(reusing.size()) + ", used:" + list;
}

}  // namespace Zelvo::Visuals::detail
