#pragma once

// Scene-object helpers: destroying with loadable components shut down first,
// parent and child lookups, shuffles.

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "framework/toolkit/random_list.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/core/transform.h"

namespace Zelvo::Common::Toolkit {

// Shuts down every loadable component of the tree (inactive parts included,
// the object's own first), deactivates the object, detaches it from its
// parent at once and hands it to the host for destruction. Returns null so a
// caller can clear its reference in the same statement.
std::nullptr_t Destroy(host::GameObject* obj);
template <class T>
std::nullptr_t Destroy(T* c) {
  return Destroy(c ? &c->gameObject() : nullptr);
}

// The parent's T, or null.
template <class T>
T* GetDirectParent(const host::GameObject* targetObject) {
  if (!targetObject) return nullptr;
  host::Transform* parent = targetObject->transform().parent();
  return parent ? parent->gameObject().GetComponent<T>() : nullptr;
}
template <class T>
T* GetDirectParent(const host::Component* target) {
  return GetDirectParent<T>(target ? &target->gameObject() : nullptr);
}

// The T of the nearest ancestor, the target itself excluded.
template <class T>
T* GetAnyParent(const host::GameObject* targetObject) {
  if (!targetObject) return nullptr;
  for (host::Transform* t = targetObject->transform().parent(); t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}
template <class T>
T* GetAnyParent(const host::Component* target) {
  return GetAnyParent<T>(target ? &target->gameObject() : nullptr);
}

// The T of the direct children that have one, in child order.
template <class T>
std::vector<T*> GetDirectChildren(const host::GameObject* targetObject, bool includeInactives,
                                  bool isOrderingBySiblingIndex = false) {
  (void)isOrderingBySiblingIndex;  // children are kept in sibling order anyway
  std::vector<T*> found;
  if (!targetObject) return found;
  const host::Transform& t = targetObject->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    host::GameObject& child = t.GetChild(i).gameObject();
    if (!includeInactives && !child.activeSelf()) continue;
    if (T* c = child.GetComponent<T>()) found.push_back(c);
  }
  return found;
}
template <class T>
std::vector<T*> GetDirectChildren(const host::Component* target, bool includeInactives,
                                  bool isOrderingBySiblingIndex = false) {
  return GetDirectChildren<T>(target ? &target->gameObject() : nullptr, includeInactives, isOrderingBySiblingIndex);
}

// The T of the only direct child that has one; two of them are a programming error.
template <class T>
T* GetDirectChild(const host::GameObject* targetObject, bool includeInactives) {
  std::vector<T*> found = GetDirectChildren<T>(targetObject, includeInactives);
  if (found.size() > 1) {
    throw Kestav::GameCore::InvalidOperationError(
        "GetChild only works when only one instance in children! parent:" + targetObject->name() +
        ", last result:" + found[0]->name() + ", next result:" + found[1]->name());
  }
  return found.empty() ? nullptr : found.front();
}
template <class T>
T* GetDirectChild(const host::Component* target, bool includeInactives) {
  return GetDirectChild<T>(target ? &target->gameObject() : nullptr, includeInactives);
}

// Shuffles the first itemsNumber items (all when out of range) in `deep`
// passes; the order of draws is fixed so a seeded random list repeats it.
template <class T>
void ShuffleArray(std::span<T> items, int deep, RandomList* randomList = nullptr, int itemsNumber = -1) {
  const int size = static_cast<int>(items.size());
  const int n = (itemsNumber >= 0 && itemsNumber <= size) ? itemsNumber : size;
  if (n < 2) return;
  auto draw = [randomList](int min, int max) {
    return randomList ? randomList->Range(min, max) : host::Random::Range(min, max);
  };
  for (int p = 0; p < deep; ++p) {
    for (int j = 0; j < n; ++j) {
      if (p % 2 == 0) {
        const int c = n == 2 ? 1 : draw(1, n - 1);
        std::swap(items[j], items[(j + c) % n]);
      } else {
        const int first = draw(0, n);
        const int second = draw(0, n);
        if (first != second) std::swap(items[first], items[second]);
      }
    }
  }
}
template <class T>
void ShuffleList(std::vector<T>& items, int deep, RandomList* randomList = nullptr, int itemsNumber = -1) {
  ShuffleArray(std::span<T>(items), deep, randomList, itemsNumber);
}

}  // namespace Zelvo::Common::Toolkit
