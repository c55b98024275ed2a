#pragma once

#include <string>
#include <type_traits>

#include "framework/common/item.h"
#include "framework/common/scene.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// A counted reference to a framework item: the item knows how many hold it.
class ItemRefBase {
 public:
  virtual ~ItemRefBase() = default;
  virtual Item* GetItem() const = 0;
  // Where the reference was set, when its scene traces by stack trace.
  const std::string& GetStackTraceToReferenced() const { return traceToReferenced; }

 protected:
  // The current call stack without the innermost frame.
  static std::string CaptureStackTrace();

  std::string traceToReferenced;
};

template <class T>
class ItemRef final : public ItemRefBase {
  static_assert(std::is_base_of_v<Common::Item, T>, "ItemRef needs an Item type");

 public:
  ItemRef() = default;
  explicit ItemRef(T* item) { Set(item); }
  // A copy is a reference of its own and counts as one.
  ItemRef(const ItemRef& other) : ItemRefBase() { Set(other.Item()); }
  ItemRef& operator=(const ItemRef& other) {
    if (this != &other) Set(other.Item());
    return *this;
  }
  ~ItemRef() override { Clear(); }

  // The held item; none once its object is gone.
  T* Item() const { return mItem.get(); }
  void SetItem(T* item) { item ? Set(item) : Clear(); }
  Common::Item* GetItem() const override { return mItem.get(); }

  void Set(T* item) {
    if (mItem) Clear();
    mItem = item;
    if (!item) return;
    Common::Scene* scene = item->GetScene();
    if (scene && scene->xIsTracingReferencesByStackTrace()) traceToReferenced = CaptureStackTrace();
    item->OnItemIsReferenced(*this);
  }
  void Clear() {
    T* former = mItem.get();
    mItem.reset();
    if (former) former->OnItemIsNotReferenced(*this);
  }

 private:
  host::Ref<T> mItem;
};

}  // namespace Zelvo::Common
