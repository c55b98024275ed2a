/*
 * Keeps a list of items in step with the parent links of their objects, plus a plain pointer copy
 * of that list for quick reads. A change to the list marks the copy stale, the next request
 * rebuilds it, and item hooks run once list and parent agree.
 */
#include "framework/common/item_container.h"

#include <algorithm>

#include "core/errors.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/transform.h"

namespace Zelvo::Common {

void ItemContainer::AddItem(Item& item) {
  // Adding an item to the container it is already in thus moves it to the end of the list.
  if (ItemContainer* current = item.Container()) current->RemoveItem(item);
  item.transform().SetParent(&transform());
  items.emplace_back(&item);
  ClearItemsLast();
  item.OnItemIsAddedToContainer(*this);
}

// The last item fills the gap, so order is not kept: removing a from a, b, c leaves c, b.
void ItemContainer::RemoveItem(Item& item) {
  auto it = std::find(items.begin(), items.end(), &item);
  if (item.Container() != this || it == items.end()) {
    throw Kestav::GameCore::InvalidOperationError("The item was not under this container:" + ToString() +
                                                  ", item:" + item.ToString());
  }
  *it = items.back();
  items.pop_back();
  item.transform().SetParent(nullptr);
  ClearItemsLast();
  item.OnItemIsRemovedFromContainer(*this);
}

void ItemContainer::RemoveAllItems() { RemoveAll(false); }

// Items of the destroy protocol go through it; every other item has its
// object destroyed, as the scene does with its own items, so that one item
// that cannot take part does not stop the rest from going.
void ItemContainer::DestroyAllItems() { RemoveAll(true); }

void ItemContainer::RemoveAll(bool destroying) {
  if (items.empty()) return;
  ClearItemsLast();
  std::vector<host::Ref<Item>> copy = items;
  while (!items.empty()) {
    host::Ref<Item> last = items.back();
    items.pop_back();
    if (Item* item = last.get()) item->transform().SetParent(nullptr);
  }
  // Hooks start only after the whole list is emptied and detached, so a hook that changes items
  // does not disturb this loop over the copy.
  for (const auto& ref : copy) {
    Item* item = ref.get();
    if (!item) continue;
    item->OnItemIsRemovedFromContainer(*this);
    // The hook may have destroyed the item, so the ref is tested again.
    if (!destroying || !ref) continue;
    if (dynamic_cast<IDestroyableItem*>(item)) {
      item->DestroyIt(false);
    } else {
      Toolkit::Destroy(&item->gameObject());
    }
  }
}

const std::vector<Item*>& ItemContainer::GetItemsLast(int& length) {
  RefreshItemsLast();
  length = itemsLastSize;
  return itemsLast;
}

void ItemContainer::RefreshItemsLast() {
  if (itemsLastSize >= 0) return;
  itemsLastSize = static_cast<int>(items.size());
  // For 4 items a buffer that is too short becomes (500 + 625) / 100 = 11 entries.
  if (static_cast<int>(itemsLast.size()) < itemsLastSize) itemsLast.assign(GrownSize(itemsLastSize), nullptr);
  for (int i = 0; i < itemsLastSize; ++i) itemsLast[i] = items[i].get();
}

void ItemContainer::ClearItemsLast() {
  for (int i = 0; i < itemsLastSize; ++i) itemsLast[i] = nullptr;
  itemsLastSize = -1;
}

}  // namespace Zelvo::Common
