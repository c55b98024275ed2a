#pragma once

#include <optional>
#include <vector>

#include "framework/common/item.h"
#include "framework/common/loadable_component.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// Holds items as child objects: membership and parenting are the same thing.
// Hands out cached or caller-supplied arrays without allocating each time.
class ItemContainer : public LoadableComponent {
 public:
  void AddItem(Item& item);
  void RemoveItem(Item& item);
  void RemoveAllItems();
  void DestroyAllItems();

  bool HasItems() const { return !items.empty(); }
  template <class T> bool HasItemsOf() const {
    for (const auto& ref : items) {
      if (dynamic_cast<T*>(ref.get())) return true;
    }
    return false;
  }
  template <class T> void GetItemsOf(std::vector<T*>& result) const {
    result.clear();
    for (const auto& ref : items) {
      if (T* t = dynamic_cast<T*>(ref.get())) result.push_back(t);
    }
  }
  template <class T> std::vector<T*> GetItemsOf() const {
    std::vector<T*> result;
    GetItemsOf<T>(result);
    return result;
  }
  // Buffer-reusing forms: pass the last result back in (nullopt the first
  // time); entries behind `length` keep whatever they held.
  template <class T> std::vector<T*> GetItemsOf(int& length, std::optional<std::vector<T*>> lastResults) const {
    std::vector<T*> buffer = Buffer(std::move(lastResults));
    length = 0;
    for (const auto& ref : items) {
      if (T* t = dynamic_cast<T*>(ref.get())) buffer[length++] = t;
    }
    return buffer;
  }
  std::vector<Item*> GetItems(int& length, std::optional<std::vector<Item*>> lastResults) const {
    return GetItemsOf<Item>(length, std::move(lastResults));
  }
  // The cached copy itself, valid until the container changes.
  const std::vector<Item*>& GetItemsLast(int& length);
  void RefreshItemsLast();
  void ClearItemsLast();

  int Count() const { return static_cast<int>(items.size()); }
  Item* At(int index) const { return items.at(index).get(); }

  static int GrownSize(int n) { return (n * 125 + 625) / 100; }

 private:
  template <class T> std::vector<T*> Buffer(std::optional<std::vector<T*>> lastResults) const {
    const auto n = items.size();
    if (!lastResults) return std::vector<T*>(n, nullptr);
    if (lastResults->size() < n) return std::vector<T*>(GrownSize(static_cast<int>(n)), nullptr);
    return std::move(*lastResults);
  }
  // Removes every item; destroys each right after its removal hook when asked.
  void RemoveAll(bool destroying);

  std::vector<host::Ref<Item>> items;
  std::vector<Item*> itemsLast;
  int itemsLastSize = -1;
};

}  // namespace Zelvo::Common
