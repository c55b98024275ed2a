#pragma once

// Scene-object helpers: the framework's one way to create, clone, find, move
// and destroy scene objects and their components, plus shuffles and small
// list helpers.
//
// Conventions the rest of the framework relies on:
// - a clone is named "<base> (<index>)" (see GetIndexedName) unless the
//   caller keeps the source's name, and is activated once at creation so its
//   creation hooks run at once, then given back its own active flag;
// - destroying shuts down every loadable component of the tree first, then
//   detaches the object so it leaves its parent's children at once;
// - path searches trim names and know ".." and a leading "/";
// - destroy operations return null so a caller can clear its reference in
//   the same statement (`ref = Toolkit::Destroy(ref.get());`).
//
// Every function accepts null and then does nothing and returns null, false
// or an empty result. Scene arguments may be a host::GameObject, a
// host::Transform or any component; a transform or a component stands for
// its object.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "framework/common/loadable_component.h"
#include "framework/toolkit/random_list.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/data/application.h"

namespace Zelvo::Common::Toolkit {

// A scene object, its transform, or a component: what the helpers take.
template <class S>
concept SceneThing = std::is_same_v<std::remove_const_t<S>, host::GameObject> ||
                     std::is_same_v<std::remove_const_t<S>, host::Transform> ||
                     std::is_base_of_v<host::Component, S>;

namespace detail {

inline host::GameObject* ObjectOf(const host::GameObject* o) { return const_cast<host::GameObject*>(o); }
inline host::GameObject* ObjectOf(const host::Transform* t) { return t ? &t->gameObject() : nullptr; }
inline host::GameObject* ObjectOf(const host::Component* c) { return c ? &c->gameObject() : nullptr; }
template <SceneThing S>
host::Transform* TransformOf(const S* s) {
  host::GameObject* o = ObjectOf(s);
  return o ? &o->transform() : nullptr;
}

// The object's T; the transform and the object itself count as components here.
template <class T>
T* Get(host::GameObject& o) {
  if constexpr (std::is_same_v<T, host::Transform>) {
    return &o.transform();
  } else if constexpr (std::is_same_v<T, host::GameObject>) {
    return &o;
  } else {
    return o.GetComponent<T>();
  }
}

// Activates an inactive object and deactivates it again, so that the
// creation hooks of its components have run when this returns.
void ActivateBriefly(host::GameObject& o);

// Clones the component's object with the naming rule; the clone's matching
// component (same class, same place among that class's components), or null.
host::Component* InstantiateComponent(host::Component& comp, host::Transform* parentT, bool isKeepingWorldPos,
                                      bool isKeepingName, std::string_view nameIndexing);
void LoadOnce(host::GameObject& o, LoadableComponent& c);
host::Component* GetCopyOf(host::Component& source, host::GameObject& destObject);
// What xLogCreate and xLogDestroy write.
std::string CreationLogText(const host::GameObject* copyObject, const host::GameObject* sourceObject,
                            bool sourceIsTemplate);
std::string DestructionLogText(const host::GameObject* obj);

}  // namespace detail

// ---- creating and copying ----

// A new object named `name` (the host's default name when empty), placed
// under parentT (the root when null) without keeping its world placement,
// its transform then reset; with isRectTransform it is an interface element
// with a host::ui::RectTransform.
host::GameObject* CreateObject(std::string_view name, host::Transform* parentT = nullptr,
                               bool isRectTransform = false);
template <class T>
T* CreateObject(std::string_view name, host::Transform* parentT = nullptr, bool isRectTransform = false) {
  return &CreateObject(name, parentT, isRectTransform)->template AddComponent<T>();
}

// Reuses lastObject (only its transform reset, no re-parenting) or creates one.
host::GameObject* CreateObjectAndReset(host::GameObject* lastObject, std::string_view name,
                                       host::Transform* parentT = nullptr, bool isRectTransform = false);
// The same on lastC's object; a new T is added in both cases.
template <class T>
T* CreateObjectAndReset(T* lastC, std::string_view name, host::Transform* parentT = nullptr,
                        bool isRectTransform = false) {
  host::GameObject* o = CreateObjectAndReset(detail::ObjectOf(lastC), name, parentT, isRectTransform);
  return &o->template AddComponent<T>();
}

// The object's T, added when it has none.
template <class T, SceneThing S>
T* AddOneComponent(S* target) {
  host::GameObject* o = detail::ObjectOf(target);
  if (!o) return nullptr;
  if (T* found = o->GetComponent<T>()) return found;
  return &o->template AddComponent<T>();
}

// Finds on destObject a component of source's class (or derived from it), or
// adds one of that class, and copies into it the fields and then the
// writable properties that source's class declares itself, through the type
// registry. Null when either is null or the class is not registered.
template <class T>
  requires std::is_base_of_v<host::Component, T>
T* GetCopyOf(T* source, host::GameObject* destObject) {
  if (!source || !destObject) return nullptr;
  return dynamic_cast<T*>(detail::GetCopyOf(*source, *destObject));
}

// Saving assets exists only in a scene editor; the game has none.
template <class T>
std::nullptr_t CreateOrReplaceAsset(T* asset, std::string_view path) {
  (void)asset;
  (void)path;
  return nullptr;
}

// ---- cloning ----

// An empty name stays empty. Otherwise the trimmed name's part before its
// first "(" (trimmed) is the base, and the index is n + 1 when a ")" follows
// with an integer n between them, else 1: "Panel" and "Panel (Clone)" give
// "Panel (1)", "X (3)" gives "X (4)". nameIndexing, when not empty, stands in
// for the index.
std::string GetIndexedName(std::string_view name, std::string_view nameIndexing = {});

// Clones the object (under parentT, keeping the world placement when
// isKeepingWorldPos, else the local one), names the clone like the source
// when isKeepingName, else by GetIndexedName, and activates it briefly.
host::GameObject* Instantiate(host::GameObject* sourceObject, host::Transform* parentT = nullptr,
                              bool isKeepingWorldPos = false, bool isKeepingName = false,
                              std::string_view nameIndexing = {});
// The same on comp's object; the clone's T.
template <class T>
  requires(std::is_base_of_v<host::Component, T> || std::is_same_v<T, host::Transform>)
T* Instantiate(T* comp, host::Transform* parentT = nullptr, bool isKeepingWorldPos = false,
               bool isKeepingName = false, std::string_view nameIndexing = {}) {
  if (!comp) return nullptr;
  if constexpr (std::is_same_v<T, host::Transform>) {
    host::GameObject* clone =
        Instantiate(&comp->gameObject(), parentT, isKeepingWorldPos, isKeepingName, nameIndexing);
    return clone ? &clone->transform() : nullptr;
  } else {
    return dynamic_cast<T*>(
        detail::InstantiateComponent(*comp, parentT, isKeepingWorldPos, isKeepingName, nameIndexing));
  }
}

// Instantiate, then, while the game is playing, the clone is activated, its
// T loaded and the clone deactivated again when it was inactive.
template <class T>
  requires std::is_base_of_v<LoadableComponent, T>
T* InstantiateAndLoad(T* comp, host::Transform* parentT = nullptr, bool isKeepingWorldPos = false,
                      bool isKeepingName = false, std::string_view nameIndexing = {}) {
  T* clone = Instantiate(comp, parentT, isKeepingWorldPos, isKeepingName, nameIndexing);
  if (!clone || !host::Application::IsPlaying()) return clone;
  host::Ref<T> keep(clone);
  detail::LoadOnce(clone->gameObject(), *clone);
  return keep.get();
}

// True when `ancestor` lies above `target` at any depth (never for itself).
template <SceneThing A, SceneThing B>
bool IsAnyParent(const A* target, const B* ancestor) {
  host::Transform* t = detail::TransformOf(target);
  host::Transform* a = detail::TransformOf(ancestor);
  return t && a && t != a && t->IsChildOf(*a);
}

// comp itself (activated briefly) when it already lies below parentT or
// parentT is null; otherwise a clone.
template <class T>
  requires std::is_base_of_v<host::Component, T>
T* InstantiateIfNotInHiearachy(T* comp, host::Transform* parentT = nullptr, bool isKeepingWorldPos = false,
                               bool isKeepingName = false, std::string_view nameIndexing = {}) {
  if (!comp) return nullptr;
  if (!parentT || IsAnyParent(comp, parentT)) {
    host::Ref<T> keep(comp);
    detail::ActivateBriefly(comp->gameObject());
    return keep.get();
  }
  return Instantiate(comp, parentT, isKeepingWorldPos, isKeepingName, nameIndexing);
}
// The same, loading comp (or the clone) while the game is playing.
template <class T>
  requires std::is_base_of_v<LoadableComponent, T>
T* InstantiateIfNotInHiearachyAndLoad(T* comp, host::Transform* parentT = nullptr, bool isKeepingWorldPos = false,
                                      bool isKeepingName = false, std::string_view nameIndexing = {}) {
  if (!comp) return nullptr;
  if (!parentT || IsAnyParent(comp, parentT)) {
    host::Ref<T> keep(comp);
    if (host::Application::IsPlaying()) {
      detail::LoadOnce(comp->gameObject(), *comp);
    } else {
      detail::ActivateBriefly(comp->gameObject());
    }
    return keep.get();
  }
  return InstantiateAndLoad(comp, parentT, isKeepingWorldPos, isKeepingName, nameIndexing);
}

// ---- destroying (all return null) ----

// Shuts down every loadable component of the tree (inactive parts included,
// the object's own first, then its children depth-first), deactivates the
// object, detaches it from its parent at once and hands it to the host for
// destruction at the end of the frame.
std::nullptr_t Destroy(host::GameObject* obj);
template <SceneThing S>
std::nullptr_t Destroy(S* c) {
  return Destroy(detail::ObjectOf(c));
}

// The loadable component's shutdown, then the host destroys the component.
std::nullptr_t DestroyLoadableComponent(LoadableComponent* c);

// A transform takes its whole object; a loadable component is shut down
// first; any other component goes alone.
template <SceneThing S>
std::nullptr_t DestroyComponent(S* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<std::remove_const_t<S>, host::Transform>) {
    return Destroy(c);
  } else if constexpr (std::is_same_v<std::remove_const_t<S>, host::GameObject>) {
    static_assert(!sizeof(S), "DestroyComponent takes a component or a transform");
  } else {
    auto* component = const_cast<host::Component*>(static_cast<const host::Component*>(c));
    if (auto* loadable = dynamic_cast<LoadableComponent*>(component)) return DestroyLoadableComponent(loadable);
    host::Object::Destroy(component);
    return nullptr;
  }
}

// The host destroys the engine object (a component or a scene object).
template <class T>
  requires std::is_base_of_v<host::Object, T>
std::nullptr_t DestroyObject(T* obj) {
  host::Object::Destroy(obj);
  return nullptr;
}

// Destroy of every descendant, never the object itself.
void DestroyChildren(const host::GameObject* obj);
void DestroyChildren(const host::Transform* transform);
void DestroyChildren(const host::Component* component);
// Destroy of every descendant that has a T (with everything below it).
template <class T, SceneThing S>
void DestroyChildren(S* target) {
  host::GameObject* root = detail::ObjectOf(target);
  if (!root) return;
  std::vector<host::Ref<host::GameObject>> found;
  std::vector<host::GameObject*> stack;
  const host::Transform& rt = root->transform();
  for (int i = rt.childCount() - 1; i >= 0; --i) stack.push_back(&rt.GetChild(i).gameObject());
  while (!stack.empty()) {
    host::GameObject* o = stack.back();
    stack.pop_back();
    if (detail::Get<T>(*o)) {
      found.emplace_back(o);  // its own descendants go with it
      continue;
    }
    const host::Transform& t = o->transform();
    for (int i = t.childCount() - 1; i >= 0; --i) stack.push_back(&t.GetChild(i).gameObject());
  }
  for (const auto& ref : found) Destroy(ref.get());
}

// ---- parenting and transforms ----

// Local position zero, local rotation none, local scale one.
template <SceneThing S>
void ResetTransform(S* target) {
  host::Transform* t = detail::TransformOf(target);
  if (!t) return;
  t->SetLocalPosition(host::Vector3::Zero());
  t->SetLocalRotation(host::Quaternion::Identity());
  t->SetLocalScale(host::Vector3::One());
}

// Re-parents (parentT null: to the root), then resets the transform when asked.
template <SceneThing S>
void SetParent(S* target, host::Transform* parentT, bool worldPositionStays, bool isResetingTransform) {
  host::Transform* t = detail::TransformOf(target);
  if (!t) return;
  t->SetParent(parentT, worldPositionStays);
  if (isResetingTransform) ResetTransform(t);
}
template <SceneThing S>
void SetParentAndReset(S* target, host::Transform* parentT) {
  SetParent(target, parentT, false, true);
}

// Re-parents keeping the world (isKeepingWorldPos) or the local placement;
// nothing when parentT lies below the source.
void MoveToChildOf(host::GameObject* sourceObject, host::Transform* parentT, bool isKeepingWorldPos);
// Moves the direct children of the source, in child order, leaving out
// parentT itself, the children above it and the children below it.
void MoveChildrenToChildOf(host::GameObject* sourceObject, host::Transform* parentT, bool isKeepingWorldPos);

// ---- finding ----
// Direct children are searched in their order, inactive ones included;
// names are compared after trimming, letter case significant.

// Follows a "/"-separated path of names: ".." goes up; a remaining path
// starting with "/" searches the rest as one name at any depth; a trailing
// "*" on a segment is dropped (the rest must still match exactly); the first
// child of a matching name is taken; an empty remaining path gives the
// object reached. includeInactives and isPathPrefix have no effect.
host::Transform* FindChild(const host::Transform* parent, std::string_view path, bool includeInactives = true,
                           bool isPathPrefix = false);
host::GameObject* FindChild(const host::GameObject* parentObject, std::string_view path,
                            bool includeInactives = true, bool isPathPrefix = false);
template <class T, SceneThing S>
T* FindChild(const S* parent, std::string_view path, bool includeInactives = true, bool isPathPrefix = false) {
  host::Transform* found = FindChild(detail::TransformOf(parent), path, includeInactives, isPathPrefix);
  return found ? detail::Get<T>(found->gameObject()) : nullptr;
}

// Depth-first (a child before its own children, those before its next
// sibling) for the first descendant whose trimmed name equals the trimmed
// path, or starts with it in prefix mode; a trailing "*" turns prefix mode on.
host::Transform* FindChildInAnyDepth(const host::Transform* parent, std::string_view path,
                                     bool isPathPrefix = false);
host::GameObject* FindChildInAnyDepth(const host::GameObject* parentObject, std::string_view name,
                                      bool isPathPrefix = false);
template <class T, SceneThing S>
T* FindChildInAnyDepth(const S* parent, std::string_view name, bool isPathPrefix = false) {
  host::Transform* found = FindChildInAnyDepth(detail::TransformOf(parent), name, isPathPrefix);
  return found ? detail::Get<T>(found->gameObject()) : nullptr;
}

namespace detail {
// The objects matching the whole path, in search order.
void FindPathMatches(const host::Transform& parent, std::string_view path, bool isPathPrefix,
                     std::vector<host::GameObject*>& matches);
}  // namespace detail

// Adds the T of every object matching the whole path: each segment is
// matched against every child, exactly or, in prefix mode, as a prefix; a
// trailing "*" turns prefix mode on for that segment and all deeper ones.
// ".." has no meaning here; includeInactives has no effect. Returns children.
template <class T, SceneThing S>
std::vector<T*>& FindChildren(const S* parent, std::string_view path, bool includeInactives,
                              std::vector<T*>& children, bool isPathPrefix = false) {
  (void)includeInactives;
  host::Transform* t = detail::TransformOf(parent);
  if (!t) return children;
  std::vector<host::GameObject*> matches;
  detail::FindPathMatches(*t, path, isPathPrefix, matches);
  for (host::GameObject* o : matches) {
    if (T* c = detail::Get<T>(*o)) children.push_back(c);
  }
  return children;
}
template <class T, SceneThing S>
std::vector<T*> FindChildren(const S* parent, std::string_view path, bool includeInactives = true,
                             bool isPathPrefix = false) {
  std::vector<T*> children;
  FindChildren<T>(parent, path, includeInactives, children, isPathPrefix);
  return children;
}

// The names from parent's child down to child itself joined with pathTag;
// nullopt when either is null, they are the same, or parent is not above child.
std::optional<std::string> GetPathOfChild(const host::Transform* parent, const host::Transform* child,
                                          std::string_view pathTag = "/");

// The T of the direct children that have one, in child order, inactive
// children left out unless includeInactives. Children are always kept in
// sibling order, so isOrderingBySiblingIndex changes nothing.
// Hands each of them to `each` instead of listing them (for callers that fill
// a list they keep).
template <class T, SceneThing S, class Each>
void ForEachDirectChild(const S* target, bool includeInactives, Each&& each) {
  const host::Transform* t = detail::TransformOf(target);
  if (!t) return;
  for (int i = 0; i < t->childCount(); ++i) {
    host::GameObject& child = t->GetChild(i).gameObject();
    if (!includeInactives && !child.activeSelf()) continue;
    if (T* c = detail::Get<T>(child)) each(c);
  }
}

template <class T, SceneThing S>
std::vector<T*> GetDirectChildren(const S* target, bool includeInactives, bool isOrderingBySiblingIndex = false) {
  (void)isOrderingBySiblingIndex;
  std::vector<T*> found;
  ForEachDirectChild<T>(target, includeInactives, [&found](T* c) { found.push_back(c); });
  return found;
}

// The T of the only direct child that has one; two of them are a programming error.
template <class T, SceneThing S>
T* GetDirectChild(const S* target, bool includeInactives) {
  std::vector<T*> found = GetDirectChildren<T>(target, includeInactives);
  if (found.size() > 1) {
    throw Kestav::GameCore::InvalidOperationError(
        "GetChild only works when only one instance in children! parent:" + detail::ObjectOf(target)->name() +
        ", last result:" + detail::ObjectOf(found[0])->name() +
        ", next result:" + detail::ObjectOf(found[1])->name());
  }
  return found.empty() ? nullptr : found.front();
}

// The parent's T, or null.
template <class T, SceneThing S>
T* GetDirectParent(const S* target) {
  const host::Transform* t = detail::TransformOf(target);
  host::Transform* parent = t ? t->parent() : nullptr;
  return parent ? detail::Get<T>(parent->gameObject()) : nullptr;
}

// The T of the nearest ancestor, the target itself excluded.
template <class T, SceneThing S>
T* GetAnyParent(const S* target) {
  const host::Transform* t = detail::TransformOf(target);
  if (!t) return nullptr;
  for (host::Transform* p = t->parent(); p; p = p->parent()) {
    if (T* found = detail::Get<T>(p->gameObject())) return found;
  }
  return nullptr;
}

// The same, starting with the target itself.
template <class T, SceneThing S>
T* GetHereOrAnyParent(const S* target) {
  host::GameObject* o = detail::ObjectOf(target);
  if (!o) return nullptr;
  if (T* here = detail::Get<T>(*o)) return here;
  return GetAnyParent<T>(o);
}

// The root objects of the active scene, in the scene's order.
std::vector<host::GameObject*> GetRootObjects();
template <class T>
T* GetRootComponent() {
  for (host::GameObject* o : GetRootObjects()) {
    if (T* c = detail::Get<T>(*o)) return c;
  }
  return nullptr;
}
template <class T>
std::vector<T*> GetRootComponents() {
  std::vector<T*> found;
  for (host::GameObject* o : GetRootObjects()) {
    if (T* c = detail::Get<T>(*o)) found.push_back(c);
  }
  return found;
}
std::string GetActiveSceneName();

// An object template (in no loaded scene) rather than a scene instance.
bool IsTemplate(const host::GameObject* sceneObject);
template <SceneThing S>
bool IsTemplate(const S* comp) {
  return IsTemplate(static_cast<const host::GameObject*>(detail::ObjectOf(comp)));
}

// The file extension of object templates.
inline constexpr std::string_view TemplateFileExtension = ".template.xml";
// folder + "/" (when the folder is not empty) + name + the template extension;
// nullopt for an empty name.
std::optional<std::string> GetTemplateFullPath(std::string_view templateFolder, std::string_view templateName);

// ---- collections ----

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

// Sorts in place by the world z of each transform (null counts as 0),
// ascending or descending; equal z keep their order.
template <class T>
void OrderComponentsInZ(std::span<T*> sources, bool isAscendant) {
  const std::size_t n = sources.size();
  if (n < 2) return;
  auto key = [isAscendant](const T* c) {
    const host::Transform* t = detail::TransformOf(c);
    const float z = t ? t->position().z : 0.0f;
    return isAscendant ? z : -z;
  };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (key(sources[i]) > key(sources[i + 1])) {
        std::swap(sources[i], sources[i + 1]);
        swapped = true;
      }
    }
  }
}
template <class T>
void OrderComponentsInZ(std::vector<T*>& sources, bool isAscendant) {
  OrderComponentsInZ(std::span<T*>(sources), isAscendant);
}

// Removes and returns the last item; defaultValue for a null or empty list.
template <class T>
T RemoveLastFromList(std::vector<T>* items, T defaultValue) {
  if (!items || items->empty()) return defaultValue;
  T last = std::move(items->back());
  items->pop_back();
  return last;
}

// Appends the source's items (none for a null source) to the target; returns the target.
template <class T>
std::vector<T>& CopyTo(const std::vector<T>* sourceList, std::vector<T>& targetList) {
  if (sourceList) targetList.insert(targetList.end(), sourceList->begin(), sourceList->end());
  return targetList;
}
// The same into a new list.
template <class T>
std::vector<T> CopyTo(const std::vector<T>* sourceList) {
  std::vector<T> targetList;
  CopyTo(sourceList, targetList);
  return targetList;
}

// ---- debug logging of creations and destructions ----

// Off: nothing calls these in the game; switch on when hunting leaks.
inline constexpr bool xLogCreationsAndDestroys = false;
void xLogCreate(const host::GameObject* copyObject, const host::GameObject* sourceObject, bool sourceIsTemplate);
void xLogDestroy(const host::GameObject* obj);

}  // namespace Zelvo::Common::Toolkit
