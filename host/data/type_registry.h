#pragma once

// Reflection: component types, plain structs and enumerations register their
// names, bases, factories and fields here, explicitly (each folder has one
// Register...Types(TypeRegistry&)). The same registration serves reading
// scene and template files, cloning and copying settings between components.
//
//   Reflect<Content>(reg, "Content", "SingletonAssistant<Content>")
//       .Field("cItems", &Content::cItems)
//       .Field("SDSymbols", &Content::SDSymbols);
//   Reflect<Content::Item>(reg, "Content.Item").Field("item", &Content::Item::item);
//   Reflect<Menu>(reg, "Menu", "Component").Method("Show", &Menu::Show);  // wired calls
//   RegisterEnum<Mode>(reg, "Mode", {{"Idle", Mode::Idle}, {"Busy", Mode::Busy}});
//   reg.Asset<Sprite>("Sprite", &ReadSprite);   // std::shared_ptr<Sprite> fields
//
// A field is registered on the class that declares it; a base class
// registers its own fields under its own name. Private fields need the
// registering function as a friend. Methods are what a persistent event's
// wired calls reach (host/data/persistent_event.h): they take no argument
// or one bool, integer, float, string, enumeration or Ref; a return value
// is ignored. Lookups of both go through the registered bases.

#include <pugixml.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/data/persistent_event.h"
#include "host/data/template_ref.h"
#include "host/math/color.h"
#include "host/math/quaternion.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace host {

class TypeRegistry;

// What reading a field value needs besides its XML element.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual const TypeRegistry& registry() const = 0;
  // The object or component with this local id in the file; nullptr with a
  // log line when there is none.
  virtual Object* FindLocal(std::string_view id, const pugi::xml_node& at) = 0;
  // The root of the template with this name; nullptr with a log line when
  // it is missing or is being read (a cycle).
  virtual GameObject* FindTemplate(std::string_view name, const pugi::xml_node& at) = 0;
  // One log line naming the file and the line of `at`.
  virtual void Warn(const pugi::xml_node& at, std::string_view message) = 0;
};

// Copying field values: a reference to a source object or component found
// here points to its copy; any other reference is kept as it is.
struct CloneMap {
  const TypeRegistry& registry;
  // Filled while the tree is copied, then sorted once (Seal) for the field
  // copies to look up: a clone makes a few dozen entries, and a hash node
  // each cost more than the search.
  std::vector<std::pair<const Object*, Object*>> copies;
  void Add(const Object* source, Object* copy) { copies.emplace_back(source, copy); }
  void Seal() { std::sort(copies.begin(), copies.end()); }
  Object* Find(const Object* source) const {
    auto it = std::lower_bound(copies.begin(), copies.end(), source,
                               [](const std::pair<const Object*, Object*>& e, const Object* key) { return e.first < key; });
    return it == copies.end() || it->first != source ? nullptr : it->second;
  }
};

struct FieldInfo {
  std::string name;
  // A writable property (getter and setter): only CopyDeclaredFields uses it;
  // files and clones go through the fields.
  bool property = false;
  // Reads the value from its element into the object (fields only).
  std::function<void(void* object, const pugi::xml_node& value, ReadContext& ctx)> read;
  // Copies the value from one object to the other.
  std::function<void(const void* source, void* dest, const CloneMap& map)> copy;
};

struct MethodInfo {
  std::string name;
  // Reads the fixed argument of a wired call from its text; false, with a
  // warning, when the text is no value of the parameter's kind. Empty for
  // a method without a parameter.
  std::function<bool(std::string_view text, const pugi::xml_node& at, ReadContext& ctx, MethodArgument& out)>
      readArgument;
  MethodInvoker invoke;
};

// Base of the markers a type's registration can carry (what the type is
// for, how a tool shows it); found again through the registry.
struct TypeAttribute {
  virtual ~TypeAttribute() = default;
};

struct TypeInfo {
  std::string name;
  std::string baseName;  // empty for roots and plain structs
  std::type_index type;
  bool isComponent = false;
  // Adds a new component of the type to the object; empty for abstract
  // component types and plain structs.
  std::function<Component*(GameObject&)> create;
  // The component seen as this type (for field access), or nullptr when it
  // is not of this type. Component types only.
  std::function<void*(Component&)> fromComponent;
  // The fields and properties this type declares itself, in order.
  std::vector<FieldInfo> fields;
  // The methods registered on this type itself, in order.
  std::vector<MethodInfo> methods;
  // Markers the registration attaches to the type itself, in order.
  std::vector<std::shared_ptr<const TypeAttribute>> attributes;
};

// How a file names a shared asset: the reader makes one from the element of
// a std::shared_ptr<T> field (its attributes and children), or gives
// nullptr after saying why through ReadContext::Warn (or the loader's log).
struct AssetInfo {
  std::string name;
  std::type_index type;
  std::function<std::shared_ptr<void>(const pugi::xml_node& element, ReadContext& ctx)> read;
};

struct EnumInfo {
  std::string name;
  std::type_index type;
  std::vector<std::pair<std::string, std::int64_t>> members;  // in declaration order
};

class KindListBase {
 public:
  virtual ~KindListBase() = default;
};

// An explicit registry of the kinds deriving from Base (falling strategies,
// reactions, dialogue actions ...), in the order they were added: the only
// way from a kind's name in outside input to an instance.
template <class Base>
class KindList : public KindListBase {
 public:
  struct Kind {
    std::string name;
    std::function<std::unique_ptr<Base>()> create;
  };

  template <class T>
  KindList& Add(std::string name) {
    static_assert(std::is_base_of_v<Base, T>, "a kind must derive from the list's base");
    for (Kind& k : kinds_) {
      if (k.name == name) {
        k.create = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
        return *this;
      }
    }
    kinds_.push_back({std::move(name), [] { return std::unique_ptr<Base>(std::make_unique<T>()); }});
    return *this;
  }
  const std::vector<Kind>& kinds() const { return kinds_; }
  const Kind* Find(std::string_view name) const {
    for (const Kind& k : kinds_)
      if (k.name == name) return &k;
    return nullptr;
  }
  // A new instance of the named kind; nullptr when no kind has the name.
  std::unique_ptr<Base> Create(std::string_view name) const {
    const Kind* k = Find(name);
    return k ? k->create() : nullptr;
  }

 private:
  std::vector<Kind> kinds_;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  // The registry the app and the loaders use.
  static TypeRegistry& Main();

  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers T (again: a second registration of the same type replaces the
  // first in its place). A name taken by another type throws std::logic_error.
  template <class T>
  TypeBuilder<T> Reflect(std::string name, std::string baseName = "");
  template <class E>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> members);
  // Registers the reader of assets of type T, used for std::shared_ptr<T>
  // fields (again: replaces it). A name taken by another asset type throws
  // std::logic_error.
  template <class T>
  void Asset(std::string name, std::function<std::shared_ptr<T>(const pugi::xml_node& element, ReadContext& ctx)> reader);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  const EnumInfo* FindEnum(const std::type_info& type) const;
  // The reader of assets of the type (T of std::shared_ptr<T>), or nullptr.
  const AssetInfo* FindAsset(const std::type_info& type) const;
  // The registered base of the type, or nullptr.
  const TypeInfo* Base(const TypeInfo& type) const;
  // True when the type named `name` is `baseName` or derives from it.
  bool IsKindOf(std::string_view name, std::string_view baseName) const;
  // Every registered type deriving (at any depth) from `baseName`, itself
  // excluded, in registration order.
  std::vector<const TypeInfo*> DerivedFrom(std::string_view baseName) const;
  // Adds a component of the named type; nullptr with a log line when the
  // name is unknown or the type cannot be created.
  Component* Create(std::string_view name, GameObject& target) const;
  // The field `name` of the type or of its registered bases (nearest first):
  // the type that declares it and the field; {nullptr, nullptr} when none.
  std::pair<const TypeInfo*, const FieldInfo*> FindField(const TypeInfo& type, std::string_view name) const;
  // The method `name` of the type or of its registered bases, nearest first;
  // nullptr when none.
  const MethodInfo* FindMethod(const TypeInfo& type, std::string_view name) const;

  template <class Base>
  KindList<Base>& Kinds();

  void Clear();

  // How CopyAllFields copies a component of one concrete type: the component
  // levels of its chain, bases first, each with where that level's part of
  // the object lies from the component. Found once per concrete type, from
  // the first object copied; any registration drops what was found.
  struct CopyLevel {
    const TypeInfo* level;
    std::ptrdiff_t offset;
  };
  const std::vector<CopyLevel>* CopyPlan(const TypeInfo& type, Component& sample) const;

 private:
  TypeInfo& Add(TypeInfo info);
  void AddEnum(EnumInfo info);
  void AddAsset(AssetInfo info);

  // Name lookups take a string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<std::unique_ptr<TypeInfo>> types_;  // registration order
  std::vector<EnumInfo> enums_;
  std::vector<AssetInfo> assets_;
  // Every clone and file read looks types up: by name and by id, hashed.
  std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> typesByName_;
  std::unordered_map<std::type_index, TypeInfo*> typesById_;
  std::unordered_map<std::type_index, std::size_t> enumsById_;   // index into enums_
  std::unordered_map<std::type_index, std::size_t> assetsById_;  // index into assets_
  std::map<std::type_index, std::unique_ptr<KindListBase>> kinds_;
  struct CachedPlan {
    const TypeInfo* type;
    std::vector<CopyLevel> levels;
  };
  // Keyed by the concrete type's type_info itself (an address hashes
  // cheaper than a name; a second type_info of one type plans again).
  mutable std::unordered_map<const std::type_info*, CachedPlan> copyPlans_;
  // Find by type_info, remembered by the type_info's address in front of the
  // lookup by type_index (which hashes the type's name); answers "none" too,
  // so every registration forgets them.
  mutable std::unordered_map<const std::type_info*, const TypeInfo*> foundById_;
};

template <class T>
TypeBuilder<T> Reflect(TypeRegistry& registry, std::string name, std::string baseName = "") {
  return registry.Reflect<T>(std::move(name), std::move(baseName));
}

template <class E>
void RegisterEnum(TypeRegistry& registry, std::string name,
                  std::initializer_list<std::pair<const char*, E>> members) {
  registry.Enum<E>(std::move(name), members);
}

// Copies every field the class of `source` declares itself (not inherited
// ones), then every writable property it declares, into `dest`, which must
// be of that class or derived from it. References are copied as they are.
// False with a log line when the class is not registered or `dest` is not
// of it.
bool CopyDeclaredFields(Component& source, Component& dest, const TypeRegistry& registry = TypeRegistry::Main());
// Copies every reflected field of the type and its bases, bases first, from
// one component to another of the same type, remapping through the map.
void CopyAllFields(const TypeInfo& type, Component& source, Component& dest, const CloneMap& map);
// Reads the field elements below `element` into a component of the type;
// unknown fields are reported and skipped.
void ReadFields(const TypeInfo& type, Component& target, const pugi::xml_node& element, ReadContext& ctx);

// ---- value codecs ----

namespace reflect {

template <class V>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};
template <class V>
struct IsSharedPtr : std::false_type {};
template <class V>
struct IsSharedPtr<std::shared_ptr<V>> : std::true_type {
  using Target = V;
};
template <class V>
struct IsRef : std::false_type {};
template <class V>
struct IsRef<Ref<V>> : std::true_type {
  using Target = V;
};

// Text forms: numbers in the invariant culture, composite values as numbers
// joined by "," ("1,2,3"). A quaternion is four numbers (x,y,z,w) or three
// Euler angles in degrees. Colours are r,g,b[,a] (floats, a = 1 when left
// out); Color32 is four integers 0..255. Rect is x,y,width,height. Booleans
// are true/false (any letter case) or 1/0. False when the text is not such.
bool ParseBool(std::string_view text, bool& out);
bool ParseVector2(std::string_view text, Vector2& out);
bool ParseVector3(std::string_view text, Vector3& out);
bool ParseVector4(std::string_view text, Vector4& out);
bool ParseQuaternion(std::string_view text, Quaternion& out);
bool ParseColor(std::string_view text, Color& out);
bool ParseColor32(std::string_view text, Color32& out);
bool ParseRect(std::string_view text, Rect& out);
bool ParseInt64(std::string_view text, std::int64_t& out);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

// An enumeration member by name, or a number.
bool ParseEnum(std::string_view text, const std::type_info& type, const TypeRegistry& registry, std::int64_t& out);
void ReadEnum(const pugi::xml_node& el, const std::type_info& type, std::int64_t& out, ReadContext& ctx);
// The target of a reference element: ref="local id", template="name", or
// neither (empty). Logged and nullptr when it cannot be found.
Object* ReadObjectRef(const pugi::xml_node& el, ReadContext& ctx);
void ReadStruct(const pugi::xml_node& el, const std::type_info& type, void* out, ReadContext& ctx);
// An asset element through the reader registered for the type: an empty
// element (no attributes, children or text) is no asset (nullptr). False,
// with a warning, when no reader is registered: the field is left as it is.
bool ReadAsset(const pugi::xml_node& el, const std::type_info& type, std::shared_ptr<void>& out, ReadContext& ctx);
void CopyStruct(const std::type_info& type, const void* source, void* dest, const CloneMap& map);
void WarnBadValue(const pugi::xml_node& el, std::string_view expected, ReadContext& ctx);
// The <call> elements of an event field. A call whose target, component or
// method cannot be found is reported and left out; a bad or missing
// argument is reported and the call gets the parameter's default.
void ReadPersistentCalls(const pugi::xml_node& el, PersistentCallList& out, ReadContext& ctx);
// Copies the wired calls, targets and reference arguments remapped (the
// run-time listeners stay behind).
void CopyPersistentCalls(const PersistentCallList& source, PersistentCallList& dest, const CloneMap& map);

template <class T>
T* AsTarget(Object* object) {
  if (!object) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return go;
    return &static_cast<Component*>(object)->gameObject();
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &AsTarget<GameObject>(object)->transform();
  } else {
    if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
    return dynamic_cast<T*>(object);
  }
}

template <class V>
void Read(const pugi::xml_node& el, V& out, ReadContext& ctx);

// ---- reflected methods ----

template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

template <class P>
constexpr bool kIsArgumentKind = std::is_same_v<P, bool> || std::is_enum_v<P> || std::is_integral_v<P> ||
                                 std::is_same_v<P, float> || std::is_same_v<P, std::string> || IsRef<P>::value;

bool WarnBadArgument(std::string_view text, const pugi::xml_node& at, std::string_view expected, ReadContext& ctx);

template <class P>
bool ReadArgument(std::string_view text, const pugi::xml_node& at, ReadContext& ctx, MethodArgument& out) {
  if constexpr (std::is_same_v<P, bool>) {
    bool value = false;
    if (!ParseBool(text, value)) return WarnBadArgument(text, at, "true or false", ctx);
    out = value;
  } else if constexpr (std::is_enum_v<P>) {
    std::int64_t value = 0;
    if (!ParseEnum(text, typeid(P), ctx.registry(), value)) return WarnBadArgument(text, at, "a member name or a number", ctx);
    out = value;
  } else if constexpr (std::is_integral_v<P>) {
    std::int64_t value = 0;
    if (!ParseInt64(text, value) || !std::in_range<P>(value)) return WarnBadArgument(text, at, "an integer in range", ctx);
    out = value;
  } else if constexpr (std::is_same_v<P, float>) {
    float value = 0.0f;
    if (!ParseFloat(text, value)) return WarnBadArgument(text, at, "a number", ctx);
    out = value;
  } else if constexpr (std::is_same_v<P, std::string>) {
    out = std::string(text);
  } else {
    using U = typename IsRef<P>::Target;
    if (text.empty()) {
      out = Ref<Object>();
      return true;
    }
    Object* found = ctx.FindLocal(text, at);
    if (!found) return false;
    U* typed = AsTarget<U>(found);
    if (!typed) return WarnBadArgument(text, at, "a " + TypeNameOf(typeid(U)), ctx);
    // A transform is kept as its object, which lives exactly as long.
    if constexpr (std::is_same_v<U, Transform>)
      out = Ref<Object>(&typed->gameObject());
    else
      out = Ref<Object>(static_cast<Object*>(typed));
  }
  return true;
}

template <class P>
P ArgumentAs(const MethodArgument& argument) {
  if constexpr (IsRef<P>::value) {
    const auto* object = std::get_if<Ref<Object>>(&argument);
    return object ? P(AsTarget<typename IsRef<P>::Target>(object->get())) : P();
  } else {
    using Stored = std::conditional_t<std::is_same_v<P, bool> || std::is_same_v<P, float> ||
                                          std::is_same_v<P, std::string>,
                                      P, std::int64_t>;
    const auto* value = std::get_if<Stored>(&argument);
    return value ? static_cast<P>(*value) : P{};
  }
}

template <class V>
void ReadParsed(const pugi::xml_node& el, V& out, ReadContext& ctx, bool (*parse)(std::string_view, V&),
                std::string_view expected) {
  V value{};
  if (parse(el.text().get(), value))
    out = value;
  else
    WarnBadValue(el, expected, ctx);
}

// A value type outside this module that reads itself from its element's
// text (an animation curve): `static bool Parse(text, out)` and the form
// the warning names.
template <class V>
concept TextParsed = requires(std::string_view text, V& out) {
  { V::Parse(text, out) } -> std::same_as<bool>;
  { V::kTextForm } -> std::convertible_to<std::string_view>;
};

template <class V>
void Read(const pugi::xml_node& el, V& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<V, bool>) {
    ReadParsed<bool>(el, out, ctx, &ParseBool, "true or false");
  } else if constexpr (std::is_enum_v<V>) {
    auto value = static_cast<std::int64_t>(out);
    ReadEnum(el, typeid(V), value, ctx);
    out = static_cast<V>(value);
  } else if constexpr (std::is_integral_v<V>) {
    std::int64_t value = 0;
    if (ParseInt64(el.text().get(), value) && std::in_range<V>(value))
      out = static_cast<V>(value);
    else
      WarnBadValue(el, "an integer in range", ctx);
  } else if constexpr (std::is_same_v<V, float>) {
    ReadParsed<float>(el, out, ctx, &ParseFloat, "a number");
  } else if constexpr (std::is_same_v<V, double>) {
    ReadParsed<double>(el, out, ctx, &ParseDouble, "a number");
  } else if constexpr (std::is_same_v<V, std::string>) {
    out = el.text().get();
  } else if constexpr (std::is_same_v<V, Vector2>) {
    ReadParsed<Vector2>(el, out, ctx, &ParseVector2, "x,y");
  } else if constexpr (std::is_same_v<V, Vector3>) {
    ReadParsed<Vector3>(el, out, ctx, &ParseVector3, "x,y,z");
  } else if constexpr (std::is_same_v<V, Vector4>) {
    ReadParsed<Vector4>(el, out, ctx, &ParseVector4, "x,y,z,w");
  } else if constexpr (std::is_same_v<V, Quaternion>) {
    ReadParsed<Quaternion>(el, out, ctx, &ParseQuaternion, "x,y,z,w or three Euler angles");
  } else if constexpr (std::is_same_v<V, Color>) {
    ReadParsed<Color>(el, out, ctx, &ParseColor, "r,g,b[,a]");
  } else if constexpr (std::is_same_v<V, Color32>) {
    ReadParsed<Color32>(el, out, ctx, &ParseColor32, "four integers 0..255");
  } else if constexpr (std::is_same_v<V, Rect>) {
    ReadParsed<Rect>(el, out, ctx, &ParseRect, "x,y,width,height");
  } else if constexpr (TextParsed<V>) {
    ReadParsed<V>(el, out, ctx, &V::Parse, V::kTextForm);
  } else if constexpr (std::is_same_v<V, TemplateRef>) {
    // Named templates are read when first used; a local id resolves now.
    if (pugi::xml_attribute name = el.attribute("template"))
      out = TemplateRef::Named(name.value());
    else
      out = TemplateRef(AsTarget<GameObject>(ReadObjectRef(el, ctx)));
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    Object* target = ReadObjectRef(el, ctx);
    T* typed = AsTarget<T>(target);
    if (target && !typed) ctx.Warn(el, "the reference '" + std::string(el.name()) + "' has no " + TypeNameOf(typeid(T)));
    out = Ref<T>(typed);
  } else if constexpr (std::is_base_of_v<PersistentCallList, V>) {
    ReadPersistentCalls(el, out, ctx);
  } else if constexpr (IsSharedPtr<V>::value) {
    using T = typename IsSharedPtr<V>::Target;
    std::shared_ptr<void> asset;
    if (ReadAsset(el, typeid(T), asset, ctx)) out = std::static_pointer_cast<T>(std::move(asset));
  } else if constexpr (IsVector<V>::value) {
    std::size_t n = 0;
    for (pugi::xml_node item : el.children("item")) (void)item, ++n;
    // Sized before reading so elements stay put while they are read.
    out.clear();
    out.resize(n);
    std::size_t i = 0;
    for (pugi::xml_node child : el.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "item") {
        ctx.Warn(child, "a list holds <item> elements, not <" + std::string(child.name()) + ">");
        continue;
      }
      if constexpr (std::is_same_v<typename V::value_type, bool>) {
        bool value = false;
        Read(child, value, ctx);
        out[i++] = value;
      } else {
        Read(child, out[i++], ctx);
      }
    }
  } else {
    static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                  "no codec for this field type; register it as a struct");
    ReadStruct(el, typeid(V), &out, ctx);
  }
}

template <class V>
void Copy(const V& source, V& dest, const CloneMap& map) {
  if constexpr (std::is_base_of_v<PersistentCallList, V>) {
    CopyPersistentCalls(source, dest, map);
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    T* target = source.get();
    if (!target) {
      dest = V();
      return;
    }
    const Object* key;
    if constexpr (std::is_same_v<T, Transform>)
      key = &target->gameObject();
    else
      key = target;
    if (Object* copy = map.Find(key)) {
      dest = V(AsTarget<T>(copy));
    } else {
      dest = source;
    }
  } else if constexpr (std::is_same_v<V, TemplateRef>) {
    Object* copy = source.Loaded() ? map.Find(source.Loaded()) : nullptr;
    dest = copy ? TemplateRef(AsTarget<GameObject>(copy)) : source;
  } else if constexpr (IsSharedPtr<V>::value) {
    // Assets are shared: a clone uses its source's.
    dest = source;
  } else if constexpr (IsVector<V>::value) {
    dest.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      // std::vector<bool> hands out proxies.
      if constexpr (std::is_same_v<typename V::value_type, bool>)
        dest[i] = static_cast<bool>(source[i]);
      else
        Copy(source[i], dest[i], map);
    }
  } else if constexpr (std::is_class_v<V> && !std::is_same_v<V, std::string> && !std::is_same_v<V, Vector2> &&
                       !std::is_same_v<V, Vector3> && !std::is_same_v<V, Vector4> &&
                       !std::is_same_v<V, Quaternion> && !std::is_same_v<V, Color> &&
                       !std::is_same_v<V, Color32> && !std::is_same_v<V, Rect> && !TextParsed<V>) {
    dest = source;
    CopyStruct(typeid(V), &source, &dest, map);
  } else {
    dest = source;
  }
}

}  // namespace reflect

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeInfo& info) : info_(&info) {}

  template <class V, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_same_v<C, T>, "register a field on the class that declares it");
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* object, const pugi::xml_node& el, ReadContext& ctx) {
      reflect::Read(el, static_cast<T*>(object)->*member, ctx);
    };
    f.copy = [member](const void* source, void* dest, const CloneMap& map) {
      reflect::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(dest)->*member, map);
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A method wired calls can reach. A second registration of the name
  // replaces the first.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  TypeBuilder& Method(std::string name, M method) {
    using Traits = reflect::MethodTraits<M>;
    static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method must belong to the type or a base");
    static_assert(std::tuple_size_v<typename Traits::Params> <= 1, "a reflected method takes no argument or one");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (std::tuple_size_v<typename Traits::Params> == 0) {
      m.invoke = [method](Object& target, const MethodArgument&) {
        if (T* self = dynamic_cast<T*>(&target)) std::invoke(method, *self);
      };
    } else {
      using P = std::remove_cvref_t<std::tuple_element_t<0, typename Traits::Params>>;
      static_assert(reflect::kIsArgumentKind<P>,
                    "a reflected method takes a bool, an integer, a float, a string, an enumeration or a Ref");
      m.readArgument = &reflect::ReadArgument<P>;
      m.invoke = [method](Object& target, const MethodArgument& argument) {
        if (T* self = dynamic_cast<T*>(&target)) std::invoke(method, *self, reflect::ArgumentAs<P>(argument));
      };
    }
    for (MethodInfo& existing : info_->methods) {
      if (existing.name == m.name) {
        existing = std::move(m);
        return *this;
      }
    }
    info_->methods.push_back(std::move(m));
    return *this;
  }

  // Attaches a marker to the type; its derived types inherit it.
  TypeBuilder& Attribute(std::shared_ptr<const TypeAttribute> attribute) {
    info_->attributes.push_back(std::move(attribute));
    return *this;
  }

  // A writable property: getter and setter member functions.
  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    FieldInfo f;
    f.name = std::move(name);
    f.property = true;
    f.copy = [get, set](const void* source, void* dest, const CloneMap&) {
      std::invoke(set, *static_cast<T*>(dest), std::invoke(get, *static_cast<const T*>(source)));
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

 private:
  TypeInfo* info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Reflect(std::string name, std::string baseName) {
  TypeInfo info{std::move(name), std::move(baseName), std::type_index(typeid(T)), false, {}, {}, {}, {}, {}};
  if constexpr (std::is_base_of_v<Component, T>) {
    info.isComponent = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.create = [](GameObject& go) -> Component* { return &go.AddComponent<T>(); };
    info.fromComponent = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
  }
  return TypeBuilder<T>(Add(std::move(info)));
}

template <class E>
void TypeRegistry::Enum(std::string name, std::initializer_list<std::pair<const char*, E>> members) {
  EnumInfo info{std::move(name), std::type_index(typeid(E)), {}};
  for (const auto& [memberName, value] : members)
    info.members.emplace_back(memberName, static_cast<std::int64_t>(value));
  AddEnum(std::move(info));
}

template <class T>
void TypeRegistry::Asset(std::string name,
                         std::function<std::shared_ptr<T>(const pugi::xml_node& element, ReadContext& ctx)> reader) {
  AddAsset({std::move(name), std::type_index(typeid(T)),
            [reader = std::move(reader)](const pugi::xml_node& el, ReadContext& ctx) -> std::shared_ptr<void> {
              return reader ? reader(el, ctx) : nullptr;
            }});
}

template <class Base>
KindList<Base>& TypeRegistry::Kinds() {
  auto& slot = kinds_[std::type_index(typeid(Base))];
  if (!slot) slot = std::make_unique<KindList<Base>>();
  return static_cast<KindList<Base>&>(*slot);
}

}  // namespace host
