#include "framework/toolkit/toolkit_objects.h"

#include <cstdint>

#include "framework/toolkit/toolkit_values.h"
#include "host/core/log.h"
#include "host/data/clone.h"
#include "host/data/scene_manager.h"
#include "host/data/type_registry.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "host/ui/rect_transform.h"

namespace Zelvo::Common::Toolkit {

namespace {

using detail::TrimView;

// Splits off the first "/"-separated segment (trimmed); rest is what follows
// the "/", empty when there is none.
std::string_view SplitSegment(std::string_view path, std::string_view& rest) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return TrimView(path);
  }
  rest = path.substr(slash + 1);
  return TrimView(path.substr(0, slash));
}

bool NameMatches(const host::GameObject& o, std::string_view name, bool isPrefix) {
  const std::string_view own = TrimView(o.name());
  return isPrefix ? own.starts_with(name) : own == name;
}

host::Transform* FindByName(const host::Transform& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    host::Transform& child = parent.GetChild(i);
    if (NameMatches(child.gameObject(), name, false)) return &child;
  }
  return nullptr;
}

host::Transform* FindInAnyDepth(const host::Transform& parent, std::string_view name, bool isPrefix) {
  for (int i = 0; i < parent.childCount(); ++i) {
    host::Transform& child = parent.GetChild(i);
    if (NameMatches(child.gameObject(), name, isPrefix)) return &child;
    if (host::Transform* below = FindInAnyDepth(child, name, isPrefix)) return below;
  }
  return nullptr;
}

// "X (Clone)" style path of an object for the creation log: ancestors, then
// the object with its instance number.
std::string LogPath(const host::GameObject* o) {
  if (!o) return "null";
  std::string path;
  std::vector<const host::Transform*> chain;
  for (const host::Transform* t = o->transform().parent(); t; t = t->parent()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (*it)->gameObject().name() + "/";
  return path + o->name() + " (" + host::text::ToString(o->GetInstanceID()) + ")";
}

}  // namespace

namespace detail {

void ActivateBriefly(host::GameObject& o) {
  if (o.activeSelf()) return;
  host::Ref<host::GameObject> keep(o);
  o.SetActive(true);
  if (keep) o.SetActive(false);
}

host::Component* InstantiateComponent(host::Component& comp, host::Transform* parentT, bool isKeepingWorldPos,
                                      bool isKeepingName, std::string_view nameIndexing) {
  // The match is the clone root's component of the same class at the same
  // place among that class's components (the clone keeps their order).
  host::GameObject& source = comp.gameObject();
  int place = 0;
  for (host::Component* c : source.GetComponents<host::Component>()) {
    if (c == &comp) break;
    if (typeid(*c) == typeid(comp)) ++place;
  }
  host::Ref<host::GameObject> clone(Instantiate(&source, parentT, isKeepingWorldPos, isKeepingName, nameIndexing));
  if (!clone) return nullptr;
  for (host::Component* c : clone->GetComponents<host::Component>()) {
    if (typeid(*c) == typeid(comp) && place-- == 0) return c;
  }
  return nullptr;
}

void LoadOnce(host::GameObject& o, LoadableComponent& c) {
  host::Ref<host::GameObject> keepObject(o);
  host::Ref<LoadableComponent> keep(c);
  const bool wasActive = o.activeSelf();
  o.SetActive(true);
  if (LoadableComponent* alive = keep.get()) alive->LoadComponent();
  if (!wasActive && keepObject) o.SetActive(false);
}

host::Component* GetCopyOf(host::Component& source, host::GameObject& destObject) {
  const host::TypeRegistry& registry = host::TypeRegistry::Main();
  const host::TypeInfo* type = registry.Find(typeid(source));
  if (!type || !type->isComponent) {
    host::Log::Error("Toolkit: GetCopyOf: type " + host::TypeNameOf(typeid(source)) + " is not registered");
    return nullptr;
  }
  host::Component* copy = nullptr;
  for (host::Component* c : destObject.GetComponents<host::Component>()) {
    if (type->fromComponent(*c)) {
      copy = c;
      break;
    }
  }
  if (!copy) {
    if (!type->create) {
      host::Log::Error("Toolkit: GetCopyOf: type " + type->name + " cannot be created");
      return nullptr;
    }
    host::Ref<host::Component> added(type->create(destObject));
    copy = added.get();
    if (!copy) return nullptr;
  }
  if (copy != &source) host::CopyDeclaredFields(source, *copy, registry);
  return copy;
}

std::string CreationLogText(const host::GameObject* copyObject, const host::GameObject* sourceObject,
                            bool sourceIsTemplate) {
  return "Created:" + LogPath(copyObject) + " source:" + (sourceIsTemplate ? "template " : "") +
         LogPath(sourceObject);
}

std::string DestructionLogText(const host::GameObject* obj) { return "Destroys:" + LogPath(obj); }

void FindPathMatches(const host::Transform& parent, std::string_view path, bool isPathPrefix,
                     std::vector<host::GameObject*>& matches) {
  std::string_view rest;
  const bool isLast = path.find('/') == std::string_view::npos;
  std::string_view segment = SplitSegment(path, rest);
  if (segment.ends_with('*')) {
    segment.remove_suffix(1);
    isPathPrefix = true;
  }
  for (int i = 0; i < parent.childCount(); ++i) {
    host::Transform& child = parent.GetChild(i);
    if (!NameMatches(child.gameObject(), segment, isPathPrefix)) continue;
    if (isLast) {
      matches.push_back(&child.gameObject());
    } else {
      FindPathMatches(child, rest, isPathPrefix, matches);
    }
  }
}

}  // namespace detail

// ---- creating ----

host::GameObject* CreateObject(std::string_view name, host::Transform* parentT, bool isRectTransform) {
  host::GameObject& o = name.empty() ? host::GameObject::Create() : host::GameObject::Create(std::string(name));
  if (parentT) o.transform().SetParent(parentT, false);
  ResetTransform(&o);
  // After the reset: the rectangle places the object in its parent's.
  if (isRectTransform) o.AddComponent<host::ui::RectTransform>();
  return &o;
}

host::GameObject* CreateObjectAndReset(host::GameObject* lastObject, std::string_view name,
                                       host::Transform* parentT, bool isRectTransform) {
  if (lastObject) {
    ResetTransform(lastObject);
    return lastObject;
  }
  return CreateObject(name, parentT, isRectTransform);
}

// ---- cloning ----

std::string GetIndexedName(std::string_view name, std::string_view nameIndexing) {
  if (name.empty()) return std::string(name);
  std::string_view base = TrimView(name);
  std::int64_t index = 1;
  const std::size_t open = base.find('(');
  if (open != std::string_view::npos) {
    const std::size_t close = base.find(')', open + 1);
    if (close != std::string_view::npos) {
      std::int32_t n = 0;
      // 64 bits so that "X (2147483647)" moves on instead of overflowing.
      if (host::text::TryParseInt(base.substr(open + 1, close - open - 1), n)) index = std::int64_t{n} + 1;
    }
    base = TrimView(base.substr(0, open));
  }
  return std::string(base) + " (" + (nameIndexing.empty() ? host::text::ToString(index) : std::string(nameIndexing)) +
         ")";
}

host::GameObject* Instantiate(host::GameObject* sourceObject, host::Transform* parentT, bool isKeepingWorldPos,
                              bool isKeepingName, std::string_view nameIndexing) {
  if (!sourceObject) return nullptr;
  host::Ref<host::GameObject> clone(host::Instantiate(*sourceObject, parentT, isKeepingWorldPos));
  if (!clone) return nullptr;
  clone->SetName(isKeepingName ? sourceObject->name() : GetIndexedName(clone->name(), nameIndexing));
  detail::ActivateBriefly(*clone);
  return clone.get();
}

// ---- destroying ----

std::nullptr_t Destroy(host::GameObject* obj) {
  if (!obj) return nullptr;
  host::Ref<host::GameObject> target(obj);
  std::vector<host::Ref<LoadableComponent>> loadables;
  for (LoadableComponent* c : obj->GetComponentsInChildren<LoadableComponent>(true)) loadables.emplace_back(c);
  for (const auto& ref : loadables) {
    if (LoadableComponent* c = ref.get()) c->DestroyComponent();
  }
  if (!target) return nullptr;
  obj->SetActive(false);
  obj->transform().SetParent(nullptr);
  host::Object::Destroy(obj);
  return nullptr;
}

std::nullptr_t DestroyLoadableComponent(LoadableComponent* c) {
  if (!c) return nullptr;
  host::Ref<LoadableComponent> keep(c);
  c->DestroyComponent();
  host::Object::Destroy(keep.get());
  return nullptr;
}

void DestroyChildren(const host::GameObject* obj) {
  if (!obj) return;
  // Destroying a child takes its whole tree, so the direct children cover
  // every descendant; the list is taken first as Destroy detaches them.
  std::vector<host::Ref<host::GameObject>> children;
  const host::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) children.emplace_back(&t.GetChild(i).gameObject());
  for (const auto& child : children) Destroy(child.get());
}
void DestroyChildren(const host::Transform* transform) { DestroyChildren(detail::ObjectOf(transform)); }
void DestroyChildren(const host::Component* component) { DestroyChildren(detail::ObjectOf(component)); }

// ---- parenting ----

void MoveToChildOf(host::GameObject* sourceObject, host::Transform* parentT, bool isKeepingWorldPos) {
  if (!sourceObject) return;
  host::Transform& t = sourceObject->transform();
  if (parentT && parentT->IsChildOf(t)) return;  // no cycles
  const host::Vector3 position = isKeepingWorldPos ? t.position() : t.localPosition();
  const host::Quaternion rotation = isKeepingWorldPos ? t.rotation() : t.localRotation();
  const host::Vector3 scale = isKeepingWorldPos ? t.lossyScale() : t.localScale();
  t.SetParent(parentT, isKeepingWorldPos);
  if (isKeepingWorldPos) {
    t.SetPosition(position);
    t.SetRotation(rotation);
  } else {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  }
  t.SetLocalScale(scale);
}

void MoveChildrenToChildOf(host::GameObject* sourceObject, host::Transform* parentT, bool isKeepingWorldPos) {
  if (!sourceObject || parentT == &sourceObject->transform()) return;
  std::vector<host::Ref<host::GameObject>> children;
  const host::Transform& t = sourceObject->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    host::Transform& child = t.GetChild(i);
    // parentT itself, a child holding it, or a child below it stays.
    if (parentT && (parentT->IsChildOf(child) || child.IsChildOf(*parentT))) continue;
    children.emplace_back(&child.gameObject());
  }
  for (const auto& child : children) MoveToChildOf(child.get(), parentT, isKeepingWorldPos);
}

// ---- finding ----

host::Transform* FindChild(const host::Transform* parent, std::string_view path, bool includeInactives,
                           bool isPathPrefix) {
  (void)includeInactives;
  (void)isPathPrefix;
  const host::Transform* at = parent;
  while (at) {
    if (path.empty()) return const_cast<host::Transform*>(at);
    const std::string_view remaining = TrimView(path);
    if (remaining.empty()) return nullptr;
    if (remaining.front() == '/') return FindChildInAnyDepth(at, remaining.substr(1), false);
    std::string_view segment = SplitSegment(remaining, path);
    if (segment == "..") {
      at = at->parent();
      continue;
    }
    if (segment.ends_with('*')) segment.remove_suffix(1);
    at = FindByName(*at, segment);
  }
  return nullptr;
}

host::GameObject* FindChild(const host::GameObject* parentObject, std::string_view path, bool includeInactives,
                            bool isPathPrefix) {
  host::Transform* found = FindChild(detail::TransformOf(parentObject), path, includeInactives, isPathPrefix);
  return found ? &found->gameObject() : nullptr;
}

host::Transform* FindChildInAnyDepth(const host::Transform* parent, std::string_view path, bool isPathPrefix) {
  if (!parent || path.empty()) return nullptr;
  std::string_view name = TrimView(path);
  if (name.ends_with('*')) {
    name.remove_suffix(1);
    isPathPrefix = true;
  }
  return FindInAnyDepth(*parent, name, isPathPrefix);
}

host::GameObject* FindChildInAnyDepth(const host::GameObject* parentObject, std::string_view name,
                                      bool isPathPrefix) {
  host::Transform* found = FindChildInAnyDepth(detail::TransformOf(parentObject), name, isPathPrefix);
  return found ? &found->gameObject() : nullptr;
}

std::optional<std::string> GetPathOfChild(const host::Transform* parent, const host::Transform* child,
                                          std::string_view pathTag) {
  if (!parent || !child || parent == child || !child->IsChildOf(*parent)) return std::nullopt;
  std::vector<const host::Transform*> chain;
  for (const host::Transform* t = child; t != parent; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += pathTag;
    path += (*it)->gameObject().name();
  }
  return path;
}

std::vector<host::GameObject*> GetRootObjects() { return host::SceneManager::GetRootObjects(); }

std::string GetActiveSceneName() { return host::SceneManager::GetActiveSceneName(); }

bool IsTemplate(const host::GameObject* sceneObject) { return sceneObject && host::IsTemplate(*sceneObject); }

std::optional<std::string> GetTemplateFullPath(std::string_view templateFolder, std::string_view templateName) {
  if (templateName.empty()) return std::nullopt;
  std::string path(templateFolder);
  if (!path.empty()) path += '/';
  return path + std::string(templateName) + std::string(TemplateFileExtension);
}

// ---- debug logging ----

void xLogCreate(const host::GameObject* copyObject, const host::GameObject* sourceObject, bool sourceIsTemplate) {
  if constexpr (xLogCreationsAndDestroys) {
    host::Log::Info(detail::CreationLogText(copyObject, sourceObject, sourceIsTemplate));
  } else {
    (void)copyObject;
    (void)sourceObject;
    (void)sourceIsTemplate;
  }
}

void xLogDestroy(const host::GameObject* obj) {
  if constexpr (xLogCreationsAndDestroys) {
    host::Log::Info(detail::DestructionLogText(obj));
  } else {
    (void)obj;
  }
}

}  // namespace Zelvo::Common::Toolkit
