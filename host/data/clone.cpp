/*
 * Copies an object tree in two passes. CloneObject first builds the objects and components and
 * records source and copy pairs in a CloneMap; BuildTree then copies the fields, using the map to
 * redirect references. Place joins the finished tree to a parent or a scene as the last step,
 * which is when its hooks can run.
 */
#include "host/data/clone.h"

#include <utility>
#include <vector>

#include "host/core/log.h"

namespace host {

namespace {

struct ClonedComponent {
  // Pairs wait here until the whole tree exists, because a field may refer to an object cloned
  // later.
  const TypeInfo* type;
  Component* source;
  Component* copy;
};

GameObject& CloneObject(GameObject& source, CloneMap& map, std::vector<ClonedComponent>& components) {
  GameObject& copy = GameObject::CreateInScene(source.name(), GameObject::kNoScene);
  copy.SetTag(source.tag());
  copy.SetLayer(source.layer());
  copy.SetActive(source.activeSelf());
  const Transform& from = source.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());
  map.Add(&source, &copy);

  for (Component* c : source.GetComponents<Component>()) {
    const TypeInfo* type = map.registry.Find(typeid(*c));
    // A registered type without a factory is left out too, with the same log line.
    if (!type || !type->create) {
      Log::Error("Object: Instantiate: type " + TypeNameOf(typeid(*c)) + " is not registered");
      continue;
    }
    Component* made = type->create(copy);
    made->SetEnabled(c->enabled());
    map.Add(c, made);
    components.push_back({type, c, made});
  }
  for (int i = 0; i < source.transform().childCount(); ++i) {
    GameObject& child = CloneObject(source.transform().GetChild(i).gameObject(), map, components);
    // False keeps the local placement copied above; the parent's own values are already set.
    child.transform().SetParent(&copy.transform(), false);
  }
  return copy;
}

// The filled copy, still in no scene.
GameObject& BuildTree(GameObject& source, CloneMap& map) {
  std::vector<ClonedComponent> components;
  GameObject& root = CloneObject(source, map, components);
  // All pairs are in the map by now; no Add may follow.
  map.Seal();
  root.SetName(source.name() + " (Clone)");
  for (const ClonedComponent& c : components) CopyAllFields(*c.type, *c.source, *c.copy, map);
  return root;
}

void Place(GameObject& source, GameObject& root, Transform* parent, bool worldPositionStays) {
  Transform& t = root.transform();
  // The root has no parent yet, so world values can be written as local ones. SetParent with
  // worldPositionStays then keeps them; with false, the copied local values stand.
  if (!parent || worldPositionStays) {
    t.SetLocalPosition(source.transform().position());
    t.SetLocalRotation(source.transform().rotation());
    t.SetLocalScale(source.transform().lossyScale());
  }
  // Only now does the clone join a scene, so its hooks see every field.
  if (parent)
    t.SetParent(parent, worldPositionStays);
  else
    root.MoveToScene(GameObject::CreationScene());
}

}  // namespace

GameObject& Instantiate(GameObject& source, Transform* parent, bool worldPositionStays,
                        const TypeRegistry& registry) {
  CloneMap map{registry, {}};
  GameObject& root = BuildTree(source, map);
  Place(source, root, parent, worldPositionStays);
  return root;
}

namespace detail {

Component* InstantiateComponent(Component& source, Transform* parent, bool worldPositionStays,
                                const TypeRegistry& registry) {
  CloneMap map{registry, {}};
  GameObject& root = BuildTree(source.gameObject(), map);
  // The hooks that run on placing may destroy what they like.
  Ref<Component> copy(static_cast<Component*>(map.Find(&source)));
  Place(source.gameObject(), root, parent, worldPositionStays);
  // Null if the component was left out or a hook destroyed it.
  return copy.get();
}

}  // namespace detail

}  // namespace host
