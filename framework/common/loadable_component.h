#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// Base of every framework component. The host creates components in an order
// nobody controls; instead of relying on it, a component that needs another
// one asks for it through a load operation and gets it loaded on the spot.
// The host's creation, first start and destruction only drive the same
// cycle: Awake -> AwakeComponent, Start -> LoadComponent,
// OnDestroy -> DestroyComponent.
//
// Load results are raw pointers, valid for the current call; keep them in a
// host::Ref and pass that back as `lastValue` so the search runs once.
class LoadableComponent : public host::Component {
 public:
  enum class LoadingStates : std::int32_t {
    Processing = 0,  // one of this component's steps is running right now
    Awake = 1,
    LoadAndStart = 2,
    Ready = 3,
    Destroyed = 4,
  };

  // The activity the object is given when the component loads.
  bool IsActiveByStart = true;

  LoadingStates LoadingState() const { return mLoadingState; }
  // "$ROOT$" then "/" and each object name from the root down.
  std::string HierarchyPath() const;

  void AwakeComponent();
  void LoadComponent();
  void DestroyComponent();
  // Own object and its active descendants, parents before children.
  void LoadAllComponents();
  // The whole tree, inactive parts included, children before parents.
  static void LoadAllComponents(host::GameObject* sourceObject);

  // ---- generic load operations ----
  template <class T> T* LoadComponent() { return LoadFirstOn<T>(&gameObject()); }
  template <class T> T* LoadComponent(const host::Ref<T>& lastValue) {
    if (T* last = lastValue.get()) return last;
    return LoadComponent<T>();
  }
  template <class T> static T* LoadComponent(const host::Component* source) {
    return source ? LoadFirstOn<T>(&source->gameObject()) : nullptr;
  }
  template <class T> static T* LoadComponent(const host::Component* source, const host::Ref<T>& lastValue) {
    if (!source || lastValue) return lastValue.get();
    return LoadFirstOn<T>(&source->gameObject());
  }
  template <class T> static T* LoadComponent(host::GameObject* sourceObject) { return LoadFirstOn<T>(sourceObject); }
  template <class T> static T* LoadComponent(host::GameObject* sourceObject, const host::Ref<T>& lastValue) {
    if (!sourceObject || lastValue) return lastValue.get();
    return LoadFirstOn<T>(sourceObject);
  }

  // Every T on the own object, each loaded; nullopt (not an empty list) when there is none.
  template <class T> std::optional<std::vector<T*>> LoadComponents() {
    std::vector<T*> found = LoadEach(gameObject().GetComponents<T>());
    if (found.empty()) return std::nullopt;
    return found;
  }

  // The direct parent object only.
  template <class T> T* LoadParent() {
    host::Transform* parent = transform().parent();
    return parent ? LoadFirstOn<T>(&parent->gameObject()) : nullptr;
  }
  template <class T> T* LoadParent(const host::Ref<T>& lastValue) {
    if (T* last = lastValue.get()) return last;
    return LoadParent<T>();
  }

  // The ancestors, nearest first, never the object itself.
  template <class T> T* LoadAnyParent() { return LoadAnyParent<T>(&gameObject()); }
  template <class T> T* LoadAnyParent(const host::Ref<T>& lastValue) {
    if (T* last = lastValue.get()) return last;
    return LoadAnyParent<T>();
  }
  template <class T> static T* LoadAnyParent(host::GameObject* sourceObject) {
    if (!sourceObject) return nullptr;
    for (host::Transform* t = sourceObject->transform().parent(); t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return LoadOne(found);
    }
    return nullptr;
  }

  // The object itself, then its descendants depth-first, inactive ones included.
  template <class T> T* LoadChild() { return LoadChild<T>(&gameObject()); }
  template <class T> static T* LoadChild(host::GameObject* sourceObject) {
    if (!sourceObject) return nullptr;
    T* found = sourceObject->GetComponentInChildren<T>(true);
    return found ? LoadOne(found) : nullptr;
  }
  // Every T of the tree, inactive ones included, each loaded; an empty list
  // when there is none or the object is missing.
  template <class T> std::vector<T*> LoadChildren() { return LoadChildren<T>(&gameObject()); }
  template <class T> static std::vector<T*> LoadChildren(host::GameObject* sourceObject) {
    if (!sourceObject) return {};
    return LoadEach(sourceObject->GetComponentsInChildren<T>(true));
  }
  template <class T> std::vector<T*> LoadChildrenList() { return LoadChildren<T>(); }
  template <class T> std::vector<T*>& LoadChildrenList(std::vector<T*>& children) {
    return LoadChildrenList<T>(&gameObject(), children);
  }
  template <class T> static std::vector<T*>& LoadChildrenList(host::GameObject* sourceObject, std::vector<T*>& children) {
    for (T* found : LoadChildren<T>(sourceObject)) children.push_back(found);
    return children;
  }

  // Loads this component and gives it as a T; std::bad_cast when it is none.
  template <class T> T& LoadIt() {
    LoadComponent();
    return dynamic_cast<T&>(*this);
  }

  // Host hooks; they only drive the life cycle.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  LoadableComponent() = default;

  // Subclasses call the base first when awaking and loading, last when destroying.
  virtual void OnComponentIsAwaking() {}
  virtual void OnComponentIsLoading() {}
  virtual void OnComponentIsLoaded() {}
  virtual void OnComponentIsDestroying() {}

 private:
  // Loads the component when it is a loadable one; gives it back.
  template <class T> static T* LoadOne(T* found) {
    if (auto* loadable = dynamic_cast<LoadableComponent*>(found)) {
      host::Ref<T> keep(found);
      loadable->LoadComponent();
      return keep.get();
    }
    return found;
  }
  template <class T> static T* LoadFirstOn(host::GameObject* object) {
    if (!object) return nullptr;
    T* found = object->GetComponent<T>();
    return found ? LoadOne(found) : nullptr;
  }
  template <class T> static std::vector<T*> LoadEach(const std::vector<T*>& found) {
    // Hooks may destroy what was found: hold them by Ref while loading.
    std::vector<host::Ref<T>> refs(found.begin(), found.end());
    std::vector<T*> loaded;
    for (const auto& ref : refs) {
      if (T* t = ref.get()) LoadOne(t);
    }
    for (const auto& ref : refs) {
      if (T* t = ref.get()) loaded.push_back(t);
    }
    return loaded;
  }

  LoadingStates mLoadingState = LoadingStates::Awake;
};

}  // namespace Zelvo::Common
