#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/live_content.h"
#include "core/ordered_map.h"
#include "core/singleton_assistant.h"
#include "core/tree_folder.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/data/template_ref.h"
#include "host/math/quaternion.h"
#include "host/math/vector3.h"

namespace Kestav::GameCore {

// The registry of object templates by name. A template is a host GameObject
// kept inactive outside play, registered under its name; the registry makes
// copies of it (plain ones with GetItem, registered live objects with Emit).
class Content : public SingletonAssistant<Content> {
 public:
  static constexpr const char* kWrongReference =
      "This is a wrong reference. Use only original references from Content manager or instances "
      "which was created by original reference.";
  static constexpr const char* kWrongName =
      "This is a wrong name. Content manager dosn't contain anything like this.";
  static constexpr const char* kWrongRefType = "The ref type must be assignable from ILiveContent";

  // One registered template. A template named in a scene is read when
  // something first asks for it.
  struct Item {
    host::TemplateRef item;  // its name is its registry name
    std::string path;                  // the authoring folder
    Item() = default;
    explicit Item(host::GameObject& _item) : item(&_item) {}
  };

  // A component kind named at run time (the refType of Emit).
  struct Kind {
    const std::type_info* type = nullptr;
    bool isLiveContent = false;
    std::function<host::Component*(host::GameObject&)> find;
    // Whether one component is of the kind; a template not read yet is
    // read only when its root may carry one.
    std::function<bool(const host::Component&)> is;

    template <class T>
    static Kind Of() {
      Kind kind;
      kind.type = &typeid(T);
      kind.isLiveContent = std::is_base_of_v<ILiveContent, T>;
      kind.find = [](host::GameObject& object) -> host::Component* { return object.GetComponent<T>(); };
      kind.is = [](const host::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      return kind;
    }
  };

  std::vector<Item> cItems;
  std::vector<TreeFolder> categories;
  OrderedMap<std::string, host::TemplateRef> content;
  std::vector<std::string> SDSymbols;

  void Awake() override { Initialize(); }

  // Sets the main thread to the invariant culture, so every number is written
  // and read the same way on every device. Run once at application start.
  static void StartRuntime();

  // Drops missing templates from cItems and builds the name table.
  void Initialize();
  bool IsInitialized() const { return initialized; }

  // ---- Copies that are not registered as live content -----------------------

  static host::GameObject* GetItem(std::string_view key);
  static host::GameObject* GetItem(std::string_view key, const host::Vector3& position);
  static host::GameObject* GetItem(std::string_view key, const host::Vector3& position,
                                   const host::Quaternion& rotation);
  template <class T>
  static T* GetItem(std::string_view key) {
    host::GameObject* copy = GetItem(key);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetItem(std::string_view key, const host::Vector3& position) {
    host::GameObject* copy = GetItem(key, position);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  // A copy of the first template that carries a T.
  template <class T>
  static T* GetItem() {
    Content* registry = main();
    if (registry == nullptr) return nullptr;
    for (const auto& entry : registry->cItems) {
      if (!entry.item.template MayCarry<T>()) continue;
      host::GameObject* t = entry.item.get();
      if (t != nullptr && t->GetComponent<T>() != nullptr) return GetItem<T>(t->name());
    }
    return nullptr;
  }

  // ---- Templates themselves -------------------------------------------------

  static host::GameObject* GetTemplate(std::string_view key);
  template <class T>
  static T* GetTemplate(std::string_view key) {
    host::GameObject* t = GetTemplate(key);
    return t ? t->GetComponent<T>() : nullptr;
  }
  // The components T of every template carrying one, in registry order,
  // keeping those the condition accepts.
  template <class T>
  static std::vector<T*> GetTemplateList(const std::function<bool(T*)>& condition = nullptr) {
    std::vector<T*> result;
    Content* registry = Ready();
    if (registry == nullptr) return result;
    // Only the templates that can carry a T are read.
    for (const auto& entry : registry->cItems) {
      if (!entry.item.template MayCarry<T>()) continue;
      host::GameObject* t = entry.item.get();
      if (t == nullptr) continue;
      if (T* c = t->GetComponent<T>(); c != nullptr && (!condition || condition(c))) result.push_back(c);
    }
    return result;
  }
  template <class T>
  static T* GetTemplate(const std::function<bool(T*)>& condition) {
    auto list = GetTemplateList<T>(condition);
    return list.empty() ? nullptr : list.front();
  }
  template <class T>
  static T* GetTemplate() {
    return GetTemplate<T>(std::function<bool(T*)>());
  }

  // ---- Registered live copies -----------------------------------------------

  // From a template, from a live copy (a copy of its template), or with no
  // reference from the first template carrying L. Throws InvalidOperationError
  // (kWrongReference) for a reference that is neither.
  template <class L>
    requires std::is_base_of_v<ILiveContent, L>
  static L* Emit(L* reference = nullptr) {
    Content* registry = Ready();
    if (registry == nullptr) return nullptr;
    host::GameObject* source = nullptr;
    if (reference == nullptr) {
      L* first = GetTemplate<L>();
      source = first ? &first->gameObject() : nullptr;
    } else if (reference->original() != nullptr) {
      source = reference->original();
    } else {
      source = &reference->gameObject();
      if (!registry->IsRegistered(*source)) throw InvalidOperationError(kWrongReference);
    }
    if (source == nullptr) return nullptr;
    host::GameObject* copy = registry->MakeCopy(*source);
    if (copy == nullptr) return nullptr;
    L* live = copy->GetComponent<L>();
    if (live == nullptr) return nullptr;
    copy->SetName(source->name());
    return static_cast<L*>(Register(*live, *source));
  }

  // By registry name; throws InvalidOperationError (kWrongName) for an unknown name.
  template <class L>
  static L* Emit(std::string_view name) {
    Content* registry = Ready();
    if (registry == nullptr) return nullptr;
    host::GameObject* source = registry->Find(name);
    if (source == nullptr) throw InvalidOperationError(kWrongName);
    // A template without an L would leave an unused copy behind.
    if (source->GetComponent<L>() == nullptr) return nullptr;
    L* live = GetItem<L>(name);
    if (live == nullptr) return nullptr;
    live->gameObject().SetName(std::string(name));
    return static_cast<L*>(Register(*live, *source));
  }
  static ILiveContent* Emit(std::string_view name) { return Emit<ILiveContent>(name); }

  // By a kind named at run time and an optional name.
  static ILiveContent* Emit(const Kind& refType, std::optional<std::string_view> name);

 private:
  static Content* Ready();
  static ILiveContent* Register(ILiveContent& live, host::GameObject& source);

  bool IsRegistered(const host::GameObject& object) const;
  // The template registered under this name, read if it was not yet;
  // nullptr when there is none or it cannot be read.
  host::GameObject* Find(std::string_view name);
  // A copy of the template, switched on so its creation hooks run.
  host::GameObject* MakeCopy(host::GameObject& source);

  bool initialized = false;
};

}  // namespace Kestav::GameCore
