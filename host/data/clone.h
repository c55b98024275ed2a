#pragma once

#include "host/core/game_object.h"
#include "host/data/type_registry.h"

namespace host {

// Clones the object with its whole tree: every object's name, tag, layer,
// own active flag and local placement, every component whose type is
// registered (created through its factory; any other is left out with the
// line "Object: Instantiate: type X is not registered"), and every reflected
// field, bases first. References that point into the source tree point to
// the matching copies; all others are kept. The clone is named
// "<source name> (Clone)"; its children keep their names.
//
// Placement: under `parent` keeping the source's world placement when
// `worldPositionStays`, else its local values; without a parent, at the
// source's world placement as a root of the creation scene (the active one).
// The tree is built and filled in no scene, so the creation hooks of an
// active clone (Awake, OnEnable) run once, after every field is copied.
GameObject& Instantiate(GameObject& source, Transform* parent = nullptr, bool worldPositionStays = false,
                        const TypeRegistry& registry = TypeRegistry::Main());

namespace detail {
Component* InstantiateComponent(Component& source, Transform* parent, bool worldPositionStays,
                                const TypeRegistry& registry);
}  // namespace detail

// Clones the component's object; returns the clone's matching component
// (nullptr when the component's type is not registered).
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(T& source, Transform* parent = nullptr, bool worldPositionStays = false,
               const TypeRegistry& registry = TypeRegistry::Main()) {
  return dynamic_cast<T*>(detail::InstantiateComponent(source, parent, worldPositionStays, registry));
}

// An object template: an object that belongs to no loaded scene.
inline bool IsTemplate(const GameObject& object) { return object.scene() == GameObject::kNoScene; }
inline bool IsTemplate(const Component& component) { return IsTemplate(component.gameObject()); }

}  // namespace host
