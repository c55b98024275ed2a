#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/core/transform.h"

namespace host {

namespace detail {
// Every live object and component in creation order. Entries of things
// destroyed during the current frame are nullptr until the frame ends.
const std::vector<GameObject*>& AllGameObjects();
const std::vector<Component*>& AllComponents();
// Set while GameObject::AddComponent constructs, read by Component's constructor.
GameObject*& ConstructingOwner();

// The per-type index behind the finds: an index is made for a type the first
// time it is looked for (from every live component), then kept up to date as
// components are added and destroyed, so a find never casts its way through
// every component.
std::uint32_t AddTypeIndex(TypeCast cast);
// The index's entries in creation order; entries of destroyed components
// have a null component. Valid until the next component is added or destroyed.
const std::vector<IndexedComponent>& TypeIndexEntries(std::uint32_t index);

template <class T>
void* CastTo(Component& c) {
  return static_cast<void*>(dynamic_cast<T*>(&c));
}
template <class T>
std::uint32_t TypeIndexOf() {
  static const std::uint32_t index = AddTypeIndex(&CastTo<T>);
  return index;
}

}  // namespace detail

// dynamic_cast<T*>(c), remembered per dynamic type. A cast that misses walks
// the component's whole class tree comparing type names, and the lookups of
// a frame ask the same few questions of the same few types again and again.
// Whether a component is a T, and where its T part sits, depend on its
// dynamic type alone (a complete object's subobjects sit at fixed offsets),
// so the answer for one type serves every component of that type. A table
// per thread and per T of two places per set, the set picked from the
// type's address: a lookup reads one or two entries; a type met anew takes
// the set's first place and moves the one there to the second.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    struct Known {
      const std::type_info* type;
      std::ptrdiff_t offset;  // kNotA: not a T
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static constexpr std::size_t kSets = 16;
    thread_local Known known[kSets][2];
    if (c == nullptr) return nullptr;
    const std::type_info* type = &typeid(*c);
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    Known* set = known[((address >> 4) ^ (address >> 9)) % kSets];
    const Known* k = set[0].type == type ? &set[0] : set[1].type == type ? &set[1] : nullptr;
    if (k == nullptr) {
      T* t = dynamic_cast<T*>(c);
      set[1] = set[0];
      set[0] = {type, t == nullptr ? kNotA : reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)};
      return t;
    }
    if (k->offset == kNotA) return nullptr;
    return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(c) + k->offset));
  }
}

// A scene object: name, tag, layer, activation, a transform with the
// hierarchy, and an ordered list of components it owns. Created with
// Create(); the host owns it until it is destroyed.
class GameObject final : public Object {
 public:
  // A new active root object in the creation scene (see SetCreationScene).
  static GameObject& Create(std::string name = "New Game Object");

  // Scenes are numbered by the scene manager; kNoScene holds object templates.
  // An object in no scene is never active in the hierarchy, whatever its own
  // flag says: it gets no hooks and lookups of active objects skip it, so a
  // template keeps the active flags its clones copy without ever running.
  static constexpr int kNoScene = 0;
  // A new root object in the given scene (kNoScene: a template object).
  static GameObject& CreateInScene(std::string name, int scene);
  // The scene new objects go to; 1, the scene present at start, until the
  // scene manager changes it.
  static int CreationScene();
  static void SetCreationScene(int scene);

  const std::string& name() const override { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    transform_.MarkShapeChanged();
  }
  // One tag per object; "Untagged" until set.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0..31; other values are refused with an error line.
  void SetLayer(int layer);
  // Marked as never moving (scene data); colliders of such objects skip
  // their quick shapes.
  bool isStatic() const { return isStatic_; }
  void SetIsStatic(bool value) { isStatic_ = value; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake/OnEnable or OnDisable on the object and its descendants
  // whose state in the hierarchy changes. Deactivating stops their routines.
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // The scene of the object's root.
  int scene() const;
  // Moves a root object with its tree to another scene; activation follows
  // (moving a template into a scene runs its Awake/OnEnable). Refused with
  // an error line for a child or an object being destroyed.
  void MoveToScene(int scene);

  // Whether DontDestroyOnLoad marked this object.
  bool survivesSceneLoads() const { return survivesSceneLoads_; }

  // Constructs T on this object. When the object is active in the hierarchy
  // Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // The first component that is a T (or derives from T), in order.
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first in child order.
  // Objects inactive in the hierarchy are skipped unless includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors upwards.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Delivers the message to every component of this object that receives it
  // (see Component::ReceiveMessage). Nothing happens on an inactive object or
  // where no component receives it; disabled components receive it.
  void SendMessage(std::string_view message, const std::any& arg = {}) const;
  // The same for this object and every active descendant, depth-first.
  void BroadcastMessage(std::string_view message, const std::any& arg = {}) const;

  // The first active object with the tag, in creation order; nullptr if none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Object;
  friend class Transform;
  friend class Component;
  friend class Host;
  friend struct SceneInternals;

  GameObject(std::string name, int scene);
  ~GameObject() override;
  void DestroyNow() override;
  void Attach(std::unique_ptr<Component> component);
  template <class F> void ForEachInChildren(bool includeInactive, F&& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::uint32_t listIndex_ = 0;  // place in the host's object list
  int layer_ = 0;
  bool isStatic_ = false;
  int scene_ = 1;  // meaningful on roots; a child reads its root's
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneLoads_ = false;
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  GameObject*& owner = detail::ConstructingOwner();
  GameObject* saved = owner;
  owner = this;
  std::unique_ptr<T> component;
  try {
    component = std::make_unique<T>(std::forward<Args>(args)...);
  } catch (...) {
    owner = saved;
    throw;
  }
  owner = saved;
  T& result = *component;
  result.hooks_ = detail::HooksOf<T>();
  Attach(std::move(component));
  return result;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) found.reserve(components_.size());
  for (const auto& c : components_) {
    if (T* t = ComponentCast<T>(c.get())) found.push_back(t);
  }
  return found;
}

// Visits objects depth-first in pre-order; the visitor returns true to stop.
template <class F>
void GameObject::ForEachInChildren(bool includeInactive, F&& visit) const {
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (visit(*go)) return;
    const auto& children = go->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInChildren(includeInactive, [&](const GameObject& go) {
    found = go.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  ForEachInChildren(includeInactive, [&](const GameObject& go) {
    for (T* t : go.GetComponents<T>()) found.push_back(t);
    return false;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy_) continue;
    if (T* found = go.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> found;
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy_) continue;
    for (T* c : go.GetComponents<T>()) found.push_back(c);
  }
  return found;
}

inline bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Read on almost every call the game makes, many times a frame.
inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
  return gameObject_->GetComponentsInParent<T>(includeInactive);
}

template <class T>
std::vector<T*> Object::FindOfType(bool activeOnly, bool firstOnly) {
  std::vector<T*> found;
  if constexpr (std::is_same_v<T, GameObject>) {
    for (GameObject* go : detail::AllGameObjects()) {
      if (!go || go->destroying_ || (activeOnly && !go->activeInHierarchy())) continue;
      found.push_back(go);
      if (firstOnly) break;
    }
  } else {
    static_assert(std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>,
                  "find needs GameObject, a Component type or a polymorphic interface");
    for (const detail::IndexedComponent& entry : detail::TypeIndexEntries(detail::TypeIndexOf<T>())) {
      const Component* c = entry.component;
      if (!c || c->destroying_ || (activeOnly && !c->gameObject().activeInHierarchy())) continue;
      found.push_back(static_cast<T*>(entry.typed));
      if (firstOnly) break;
    }
  }
  return found;
}

template <class T>
T* Object::FindObjectOfType() {
  auto found = FindOfType<T>(true, true);
  return found.empty() ? nullptr : found.front();
}
template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  return FindOfType<T>(true, false);
}
template <class T>
std::vector<T*> Object::FindObjectsOfTypeAll() {
  return FindOfType<T>(false, false);
}

}  // namespace host
