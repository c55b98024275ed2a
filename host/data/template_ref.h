#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace host {

struct TypeInfo;

// A reference to a template that reads the template's file only when
// something first asks for its root: a registry that names every template
// of the game then costs nothing for the ones a run never uses. Copies
// share one target, so the file is read (or found missing, with one log
// line) once for all of them.
class TemplateRef {
 public:
  TemplateRef() = default;
  // A root that exists already (made in code, or met in the same file).
  TemplateRef(GameObject* root);  // NOLINT(google-explicit-constructor): stands where a Ref stood
  TemplateRef(GameObject& root) : TemplateRef(&root) {}  // NOLINT(google-explicit-constructor)
  // The template of this name, read on first use.
  static TemplateRef Named(std::string name);

  // The root; reads the file the first time. nullptr, with one log line for
  // every copy together, when there is no such template or it is damaged.
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The name a registry files it under, without reading it: the template's
  // name, or the root's name for one made in code ("" once that is gone).
  std::string name() const;
  // Nothing to read and no root: an empty element, or a root destroyed.
  bool IsEmpty() const;
  // The root when it has been read (or was given), without reading.
  GameObject* Loaded() const;
  // Whether the root may carry a component `accepts` takes, told from the
  // types its file names while it is not read (see Templates::RootKinds);
  // true once it is read: the caller asks the root itself.
  // `asked` names the kind `accepts` tests for (see Templates::KindPasses).
  bool MayCarry(std::type_index asked, const std::function<bool(const Component&)>& accepts) const;
  template <class T>
  bool MayCarry() const {
    return MayCarry(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  }

 private:
  struct Target {
    std::string name;  // empty for a root given directly
    Ref<GameObject> root;
    bool failed = false;
    bool kindsAsked = false;
    std::shared_ptr<const std::vector<const TypeInfo*>> kinds;  // see Templates::RootKinds
  };
  std::shared_ptr<Target> target_;
};

}  // namespace host
