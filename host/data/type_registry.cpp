/*
 * Describes C++ types, enums and assets by name and type id, then uses the descriptions to fill
 * objects from XML and to copy them. Types name their base by string, and lookups of fields and
 * methods climb that chain from the most derived type up. Reading goes from an element to a field
 * to that field's own reader, with the parse functions in reflect doing the conversions. Copying
 * passes a CloneMap along so that references into a cloned tree can be moved to the copy. Type
 * lookups and copy layouts are cached, and a new registration empties both caches.
 */
#include "host/data/type_registry.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "host/core/log.h"
#include "host/text/number_parse.h"

namespace host {

TypeRegistry& TypeRegistry::Main() {
  static auto* registry = new TypeRegistry();
  return *registry;
}

// A name may belong to one type only, but a type may be registered again. It then keeps its
// TypeInfo object, so pointers handed out earlier stay valid and show the new contents.
TypeInfo& TypeRegistry::Add(TypeInfo info) {
  // A new or replaced type may change any chain of bases, and any answer
  // of Find by type_info.
  copyPlans_.clear();
  foundById_.clear();
  const auto named = typesByName_.find(info.name);
  if (named != typesByName_.end() && named->second->type != info.type)
    throw std::logic_error("TypeRegistry: Reflect: the name " + info.name + " is taken by another type");
  if (const auto same = typesById_.find(info.type); same != typesById_.end()) {
    // Registered again, perhaps under another name: replaced in its place.
    TypeInfo& t = *same->second;
    // The old name must go before the contents are overwritten. A type registered as A and then as
    // B is found as B only.
    typesByName_.erase(t.name);
    t = std::move(info);
    typesByName_.emplace(t.name, &t);
    return t;
  }
  // Each TypeInfo has its own allocation, so growth of the list does not move it and the raw
  // pointers in the lookup tables hold.
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  TypeInfo& t = *types_.back();
  typesByName_.emplace(t.name, &t);
  typesById_.emplace(t.type, &t);
  return t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto it = typesByName_.find(name);
  return it != typesByName_.end() ? it->second : nullptr;
}

// The address of the type_info serves as a quick key in front of the lookup by type_index. Unknown
// types are cached as null too, which is why Add has to clear this cache.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  if (const auto found = foundById_.find(&type); found != foundById_.end()) return found->second;
  const auto it = typesById_.find(std::type_index(type));
  const TypeInfo* info = it != typesById_.end() ? it->second : nullptr;
  foundById_.emplace(&type, info);
  return info;
}

void TypeRegistry::AddEnum(EnumInfo info) {
  // The table stores a position, so an enum registered again takes over its old entry.
  if (const auto same = enumsById_.find(info.type); same != enumsById_.end()) {
    enums_[same->second] = std::move(info);
    return;
  }
  enumsById_.emplace(info.type, enums_.size());
  enums_.push_back(std::move(info));
}

const EnumInfo* TypeRegistry::FindEnum(const std::type_info& type) const {
  const auto it = enumsById_.find(std::type_index(type));
  return it != enumsById_.end() ? &enums_[it->second] : nullptr;
}

void TypeRegistry::AddAsset(AssetInfo info) {
  // The name check runs before anything is stored, so a refused asset leaves the registry
  // unchanged.
  for (const AssetInfo& a : assets_) {
    if (a.name == info.name && a.type != info.type)
      throw std::logic_error("TypeRegistry: Asset: the name " + info.name + " is taken by another asset type");
  }
  if (const auto same = assetsById_.find(info.type); same != assetsById_.end()) {
    assets_[same->second] = std::move(info);
    return;
  }
  assetsById_.emplace(info.type, assets_.size());
  assets_.push_back(std::move(info));
}

const AssetInfo* TypeRegistry::FindAsset(const std::type_info& type) const {
  const auto it = assetsById_.find(std::type_index(type));
  return it != assetsById_.end() ? &assets_[it->second] : nullptr;
}

// Null ends the chain: no base is named, the type names itself, or the base is not registered.
const TypeInfo* TypeRegistry::Base(const TypeInfo& type) const {
  if (type.baseName.empty() || type.baseName == type.name) return nullptr;
  return Find(type.baseName);
}

// Compares names, so the base itself need not be registered: if B names A as its base, B is a kind
// of A even when A is unknown here. A name also counts as a kind of itself, registered or not.
bool TypeRegistry::IsKindOf(std::string_view name, std::string_view baseName) const {
  if (name == baseName) return true;
  const TypeInfo* t = Find(name);
  // Bounded by the number of types, so a base cycle in the registrations cannot hang.
  for (std::size_t steps = 0; t && steps <= types_.size(); ++steps) {
    if (t->baseName == baseName) return true;
    t = Base(*t);
  }
  return false;
}

// The result is in registration order and leaves out the named type itself.
std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(std::string_view baseName) const {
  std::vector<const TypeInfo*> found;
  for (const auto& t : types_)
    if (t->name != baseName && IsKindOf(t->name, baseName)) found.push_back(t.get());
  return found;
}

Component* TypeRegistry::Create(std::string_view name, GameObject& target) const {
  const TypeInfo* t = Find(name);
  if (!t || !t->isComponent) {
    Log::Error("TypeRegistry: Create: no component type is registered as " + std::string(name));
    return nullptr;
  }
  if (!t->create) {
    Log::Error("TypeRegistry: Create: the type " + t->name + " cannot be created (abstract)");
    return nullptr;
  }
  return t->create(target);
}

// Returns the declaring type with the field, because the field's functions need a pointer to that
// type's part of the object. The search starts at the derived end, so a field hides one of the
// same name in a base.
std::pair<const TypeInfo*, const FieldInfo*> TypeRegistry::FindField(const TypeInfo& type,
                                                                     std::string_view name) const {
  const TypeInfo* t = &type;
  // The bound stops a loop of bases: with three registered types at most four levels are visited.
  for (std::size_t steps = 0; t && steps <= types_.size(); ++steps, t = Base(*t)) {
    for (const FieldInfo& f : t->fields)
      if (f.name == name) return {t, &f};
  }
  return {nullptr, nullptr};
}

const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& type, std::string_view name) const {
  const TypeInfo* t = &type;
  for (std::size_t steps = 0; t && steps <= types_.size(); ++steps, t = Base(*t)) {
    for (const MethodInfo& m : t->methods)
      if (m.name == name) return &m;
  }
  return nullptr;
}

// TypeInfo pointers handed out before are dead after this, and so are the lists
// Templates::RootKinds has cached; the template store has to be reset along with the types.
void TypeRegistry::Clear() {
  types_.clear();
  enums_.clear();
  assets_.clear();
  typesByName_.clear();
  typesById_.clear();
  enumsById_.clear();
  assetsById_.clear();
  kinds_.clear();
  copyPlans_.clear();
  foundById_.clear();
}

namespace {

// The type and its registered bases, the deepest base first (a broken chain
// that loops is cut off).
std::vector<const TypeInfo*> BasesFirst(const TypeRegistry& registry, const TypeInfo& type) {
  std::vector<const TypeInfo*> chain;
  // A type C with base B and grandbase A is collected as C, B, A and turned round to A, B, C
  // below. A looping chain stops at 65 entries.
  for (const TypeInfo* t = &type; t && chain.size() <= 64; t = registry.Base(*t)) chain.push_back(t);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Copies the fields one level of a type declares (not its properties).
void CopyLevelFields(const TypeInfo& level, const void* from, void* to, const CloneMap& map) {
  for (const FieldInfo& f : level.fields)
    if (!f.property) f.copy(from, to, map);
}

}  // namespace

// Works out once per concrete type where each registered base part lies, so later copies need no
// casts. Returns nullptr when `type` is not the registration of the sample's concrete type. Add
// and Clear empty the cache, so the result must not be kept across them.
const std::vector<TypeRegistry::CopyLevel>* TypeRegistry::CopyPlan(const TypeInfo& type, Component& sample) const {
  const std::type_info* concrete = &typeid(sample);
  // The plan must also have been made for this very TypeInfo, since its levels point into the
  // registry.
  if (auto it = copyPlans_.find(concrete); it != copyPlans_.end() && it->second.type == &type)
    return &it->second.levels;
  if (type.type != std::type_index(*concrete)) return nullptr;
  CachedPlan plan{&type, {}};
  // Offsets are measured from the Component part, not from the start of the whole object.
  // CopyAllFields has to add them to a Component address as well: a part found 16 bytes further on
  // in the sample is 16 bytes further on in source and dest.
  const char* at = reinterpret_cast<const char*>(&sample);
  for (const TypeInfo* levelType : BasesFirst(*this, type)) {
    const TypeInfo& level = *levelType;
    if (!level.isComponent) continue;
    // Within objects of one concrete type each base part lies at the same place.
    const void* part = level.fromComponent(sample);
    if (part) plan.levels.push_back({&level, reinterpret_cast<const char*>(part) - at});
  }
  return &copyPlans_.insert_or_assign(concrete, std::move(plan)).first->second.levels;
}

// Copies what the source's concrete type declares itself; fields of its bases are left alone. When
// the source type is not registered or dest is not of that type, it returns false with nothing
// copied.
bool CopyDeclaredFields(Component& source, Component& dest, const TypeRegistry& registry) {
  const TypeInfo* type = registry.Find(typeid(source));
  if (!type) {
    Log::Error("TypeRegistry: CopyDeclaredFields: type " + TypeNameOf(typeid(source)) + " is not registered");
    return false;
  }
  void* from = type->fromComponent(source);
  void* to = type->fromComponent(dest);
  if (!to) {
    Log::Error("TypeRegistry: CopyDeclaredFields: " + dest.ToString() + " is not a " + type->name);
    return false;
  }
  // The map holds no pairs, so references keep pointing to the same objects.
  CloneMap identity{registry, {}};
  // Plain fields go first, so a property setter runs on a dest whose fields are already in place.
  for (const FieldInfo& f : type->fields)
    if (!f.property) f.copy(from, to, identity);
  for (const FieldInfo& f : type->fields) {
    if (!f.property) continue;
    // A failing setter does not stop the others.
    try {
      f.copy(from, to, identity);
    } catch (const std::exception& e) {
      Log::Warning("TypeRegistry: CopyDeclaredFields: property " + f.name + ": " + e.what());
    }
  }
  return true;
}

// Copies the fields of the whole chain, bases first, and leaves properties out. `type` may
// describe only a base of the objects, as for a class that is not registered itself; the slower
// path below then handles it.
void CopyAllFields(const TypeInfo& type, Component& source, Component& dest, const CloneMap& map) {
  // The stored offsets hold for both objects only when their concrete types are the same.
  if (typeid(source) == typeid(dest)) {
    if (const auto* plan = map.registry.CopyPlan(type, source)) {
      for (const TypeRegistry::CopyLevel& step : *plan)
        CopyLevelFields(*step.level, reinterpret_cast<const char*>(&source) + step.offset,
                        reinterpret_cast<char*>(&dest) + step.offset, map);
      return;
    }
  }
  for (const TypeInfo* levelType : BasesFirst(map.registry, type)) {
    const TypeInfo& level = *levelType;
    if (!level.isComponent) continue;
    // A level that either object does not have gives null and is skipped, so two different types
    // share just the fields of their common bases.
    void* from = level.fromComponent(source);
    void* to = level.fromComponent(dest);
    if (from && to) CopyLevelFields(level, from, to, map);
  }
}

namespace {

// Serves components and plain structs: callers pass either `component` or `plain` and null for the
// other. A bad child element is warned about and skipped, and the rest are still read.
void ReadFieldsInto(const TypeInfo& type, Component* component, void* plain, const pugi::xml_node& element,
                    ReadContext& ctx) {
  // Most fields of an element belong to one class of the chain: the cast
  // to it is made once for a run of them.
  const TypeInfo* castOwner = nullptr;
  void* cast = nullptr;
  for (pugi::xml_node child : element.children()) {
    // Skips comments and loose text between the elements.
    if (child.type() != pugi::node_element) continue;
    auto [owner, field] = ctx.registry().FindField(type, child.name());
    // Properties cannot be set from a file, so naming one is reported like a misspelt field.
    if (!field || field->property) {
      ctx.Warn(child, "unknown field " + std::string(child.name()) + " of " + type.name);
      continue;
    }
    // Children owned by classes D, D, B, D cost three casts, not four. A plain struct needs none
    // and uses its pointer directly.
    if (component && owner != castOwner) {
      castOwner = owner;
      cast = owner->fromComponent(*component);
    }
    void* object = component ? cast : plain;
    if (!object) continue;
    field->read(object, child, ctx);
  }
}

}  // namespace

void ReadFields(const TypeInfo& type, Component& target, const pugi::xml_node& element, ReadContext& ctx) {
  ReadFieldsInto(type, &target, nullptr, element, ctx);
}

namespace reflect {

namespace {

std::string_view Trim(std::string_view s) {
  // isspace is undefined for negative values, which a plain char can hold for bytes outside ASCII.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Up to `max` comma-separated numbers into `out` without a list to grow
// (every vector, colour and rect of a file comes through here): how many,
// or 0 when a part is no number or there are more than `max`.
std::size_t ParseFew(std::string_view text, float* out, std::size_t max) {
  if (Trim(text).empty()) return 0;
  for (std::size_t n = 0; n < max; ++n) {
    // With max 3, "1, 2, 3" has no comma left at n = 2 and gives 3. "1,2,3,4" still has one there,
    // so the loop runs out and 0 is returned. On failure `out` may be partly filled, so callers
    // pass a scratch array.
    std::size_t comma = text.find(',');
    // Each part alone: the number reader would take "," as a group separator.
    if (!text::TryParseFloat(text.substr(0, comma), out[n])) return 0;
    if (comma == std::string_view::npos) return n + 1;
    text.remove_prefix(comma + 1);
  }
  return 0;
}

}  // namespace

// Ignores case and outer spaces, so " TRUE " is accepted. Numbers other than 0 and 1 are refused,
// and `out` is then left as it was.
bool ParseBool(std::string_view text, bool& out) {
  std::string t(Trim(text));
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "true" || t == "1") {
    out = true;
    return true;
  }
  if (t == "false" || t == "0") {
    out = false;
    return true;
  }
  return false;
}

bool ParseInt64(std::string_view text, std::int64_t& out) { return text::TryParseInt64(text, out); }
bool ParseFloat(std::string_view text, float& out) { return text::TryParseFloat(text, out); }
bool ParseDouble(std::string_view text, double& out) { return text::TryParseDouble(text, out); }

bool ParseVector2(std::string_view text, Vector2& out) {
  float v[2];
  // Needs the exact count: "1" gives 1 and is refused, and `out` keeps its old value. The other
  // vector parsers work the same way.
  if (ParseFew(text, v, 2) != 2) return false;
  out = {v[0], v[1]};
  return true;
}

bool ParseVector3(std::string_view text, Vector3& out) {
  float v[3];
  if (ParseFew(text, v, 3) != 3) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ParseVector4(std::string_view text, Vector4& out) {
  float v[4];
  if (ParseFew(text, v, 4) != 4) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// The count decides the meaning: "0,0,90" is read as three Euler angles, "0,0,0,1" as the four
// components themselves.
bool ParseQuaternion(std::string_view text, Quaternion& out) {
  float v[4];
  const std::size_t n = ParseFew(text, v, 4);
  if (n == 3) {
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
  }
  if (n != 4) return false;
  out = Quaternion(v[0], v[1], v[2], v[3]);
  return true;
}

bool ParseColor(std::string_view text, Color& out) {
  float v[4];
  const std::size_t n = ParseFew(text, v, 4);
  if (n != 3 && n != 4) return false;
  // Alpha may be left out: "1,0,0" becomes (1, 0, 0, 1).
  out = Color(v[0], v[1], v[2], n == 4 ? v[3] : 1.0f);
  return true;
}

bool ParseColor32(std::string_view text, Color32& out) {
  std::uint8_t bytes[4] = {};
  for (int i = 0; i < 4; ++i) {
    std::size_t comma = text.find(',');
    // The first three parts must be followed by a comma and the fourth must not. "255,0,0" fails
    // at i = 2 and "1,2,3,4,5" at i = 3, so exactly four parts pass.
    if ((i < 3) == (comma == std::string_view::npos)) return false;
    std::int32_t value = 0;
    // The range is checked before the narrowing below, which would turn 256 into 0.
    if (!text::TryParseInt(text.substr(0, comma), value) || value < 0 || value > 255) return false;
    bytes[i] = static_cast<std::uint8_t>(value);
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

bool ParseRect(std::string_view text, Rect& out) {
  float v[4];
  if (ParseFew(text, v, 4) != 4) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

void WarnBadValue(const pugi::xml_node& el, std::string_view expected, ReadContext& ctx) {
  ctx.Warn(el, "the value '" + std::string(el.text().get()) + "' of " + el.name() + " is not " +
                   std::string(expected));
}

// Member names are tried first, with exact case, then the text is read as a number. The number is
// not compared with the members, so a value that has no name passes, and an enum that is not
// registered can still be given as a number.
bool ParseEnum(std::string_view text, const std::type_info& type, const TypeRegistry& registry, std::int64_t& out) {
  text = Trim(text);
  if (const EnumInfo* info = registry.FindEnum(type)) {
    for (const auto& [name, value] : info->members) {
      if (name == text) {
        out = value;
        return true;
      }
    }
  }
  return ParseInt64(text, out);
}

void ReadEnum(const pugi::xml_node& el, const std::type_info& type, std::int64_t& out, ReadContext& ctx) {
  // Parsed into a local, so a bad value leaves the field at what it held before.
  std::int64_t value = 0;
  if (ParseEnum(el.text().get(), type, ctx.registry(), value))
    out = value;
  else
    WarnBadValue(el, "a member name or a number", ctx);
}

Object* ReadObjectRef(const pugi::xml_node& el, ReadContext& ctx) {
  // When an element has both attributes, ref wins and template is not looked at.
  if (pugi::xml_attribute id = el.attribute("ref")) return ctx.FindLocal(id.value(), el);
  if (pugi::xml_attribute name = el.attribute("template")) {
    GameObject* root = ctx.FindTemplate(name.value(), el);
    return root;
  }
  // An empty element is a plain null reference and stays silent; text draws a warning, because an
  // id written as content would otherwise be lost unnoticed.
  if (!Trim(el.text().get()).empty())
    ctx.Warn(el, "a reference is written ref=\"id\" or template=\"name\": " + std::string(el.name()));
  return nullptr;
}

void ReadStruct(const pugi::xml_node& el, const std::type_info& type, void* out, ReadContext& ctx) {
  const TypeInfo* info = ctx.registry().Find(type);
  if (!info) {
    ctx.Warn(el, "the type " + TypeNameOf(type) + " of " + el.name() + " is not registered");
    return;
  }
  // There is no component to cast here: `out` must already point to an object of `type`.
  ReadFieldsInto(*info, nullptr, out, el, ctx);
}

// The result tells whether `out` was set. An empty element sets it to null and returns true;
// without a registered reader it returns false and `out` keeps its value.
bool ReadAsset(const pugi::xml_node& el, const std::type_info& type, std::shared_ptr<void>& out, ReadContext& ctx) {
  // Empty means no attribute, no text and no child element; a comment inside does not count.
  bool empty = !el.first_attribute() && Trim(el.text().get()).empty();
  for (pugi::xml_node child : el.children())
    if (child.type() == pugi::node_element) empty = false;
  if (empty) {
    out = nullptr;
    return true;
  }
  const AssetInfo* info = ctx.registry().FindAsset(type);
  if (!info || !info->read) {
    ctx.Warn(el, "no asset reader is registered for " + TypeNameOf(type) + " (" + el.name() + ")");
    return false;
  }
  out = info->read(el, ctx);
  return true;
}

// Returns false in each case, so an argument reader can report and fail in one statement.
bool WarnBadArgument(std::string_view text, const pugi::xml_node& at, std::string_view expected, ReadContext& ctx) {
  ctx.Warn(at, "the argument '" + std::string(text) + "' of " + at.attribute("method").value() + " is not " +
                   std::string(expected) + "; the call gets the default");
  return false;
}

namespace {

// One <call target="id" component="Type" method="Name" arg="value"/>.
std::optional<PersistentCall> ReadCall(const pugi::xml_node& el, ReadContext& ctx) {
  const TypeRegistry& registry = ctx.registry();
  // pugixml gives "" for an absent attribute, so a missing target or method is treated like an
  // empty one.
  std::string_view targetId = el.attribute("target").value();
  std::string_view methodName = el.attribute("method").value();
  if (targetId.empty() || methodName.empty()) {
    ctx.Warn(el, "a call names its target and its method: <call target=\"id\" method=\"Name\"/>");
    return std::nullopt;
  }
  Object* target = ctx.FindLocal(targetId, el);
  if (!target) return std::nullopt;
  const TypeInfo* type = nullptr;
  if (pugi::xml_attribute component = el.attribute("component")) {
    const TypeInfo* wanted = registry.Find(component.value());
    if (!wanted || !wanted->isComponent) {
      ctx.Warn(el, "unknown component type '" + std::string(component.value()) + "'");
      return std::nullopt;
    }
    GameObject& object = *AsTarget<GameObject>(target);
    Component* found = nullptr;
    for (Component* c : object.GetComponents<Component>()) {
      // Matches derived types as well: the first component, in the object's order, that is or
      // derives from the named type is taken.
      if (wanted->fromComponent(*c)) {
        found = c;
        break;
      }
    }
    if (!found) {
      ctx.Warn(el, "the object '" + object.name() + "' has no " + wanted->name);
      return std::nullopt;
    }
    target = found;
    // The concrete type is preferred to the named one, so methods declared further down than the
    // named type can be called too.
    type = registry.Find(typeid(*found));
    if (!type) type = wanted;  // a type of code only, below the one named
  } else {
    type = registry.Find(typeid(*target));
    if (!type) {
      ctx.Warn(el, "the target '" + std::string(targetId) + "' is a " + TypeNameOf(typeid(*target)) +
                       ", a type that is not registered");
      return std::nullopt;
    }
  }
  const MethodInfo* method = registry.FindMethod(*type, methodName);
  if (!method) {
    ctx.Warn(el, "unknown method " + std::string(methodName) + " of " + type->name);
    return std::nullopt;
  }
  // The argument starts out empty and stays so when no arg is given; this is the default the
  // warnings speak of.
  PersistentCall call{Ref<Object>(target), std::string(methodName), {}, method->invoke};
  pugi::xml_attribute arg = el.attribute("arg");
  // A method without an argument reader takes no argument. raised="true" only silences the warning
  // about a missing arg; an arg that is present is still read.
  if (method->readArgument) {
    // raised="true": the call takes the value the event is raised with.
    if (arg)
      method->readArgument(arg.value(), el, ctx, call.argument);
    else if (!el.attribute("raised").as_bool())
      ctx.Warn(el, "the method " + method->name + " of " + type->name +
                       " takes an argument (arg=\"...\"); the call gets the default");
  } else if (arg) {
    ctx.Warn(el, "the method " + method->name + " of " + type->name + " takes no argument; arg is ignored");
  }
  return call;
}

// A reference into the cloned tree points to the copy; any other is kept.
Ref<Object> Remap(const Ref<Object>& ref, const CloneMap& map) {
  // A target that has been destroyed gives an empty reference.
  Object* target = ref.get();
  if (!target) return {};
  Object* copy = map.Find(target);
  return copy ? Ref<Object>(copy) : ref;
}

}  // namespace

void ReadPersistentCalls(const pugi::xml_node& el, PersistentCallList& out, ReadContext& ctx) {
  // Calls are gathered first and handed over together. A faulty call is dropped while the others
  // keep their order, and an element without usable calls leaves an empty list.
  std::vector<PersistentCall> calls;
  for (pugi::xml_node child : el.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) != "call") {
      ctx.Warn(child, "an event holds <call> elements, not <" + std::string(child.name()) + ">");
      continue;
    }
    if (std::optional<PersistentCall> call = ReadCall(child, ctx)) calls.push_back(std::move(*call));
  }
  SetPersistentCalls(out, std::move(calls));
}

void CopyPersistentCalls(const PersistentCallList& source, PersistentCallList& dest, const CloneMap& map) {
  // Works on a copy of the list, so the source keeps its own targets.
  std::vector<PersistentCall> calls = source.PersistentCalls();
  for (PersistentCall& call : calls) {
    // A call on an object inside the cloned tree moves to the clone's counterpart, while a call on
    // something outside still reaches the same object.
    call.target = Remap(call.target, map);
    // get_if gives null when the argument holds another kind of value, such as a number, which
    // needs no change.
    if (auto* object = std::get_if<Ref<Object>>(&call.argument)) *object = Remap(*object, map);
  }
  SetPersistentCalls(dest, std::move(calls));
}

void CopyStruct(const std::type_info& type, const void* source, void* dest, const CloneMap& map) {
  const TypeInfo* info = map.registry.Find(type);
  // For an unregistered struct nothing is copied and nothing is logged, so dest keeps its values.
  if (!info || info->isComponent) return;
  for (const FieldInfo& f : info->fields)
    if (!f.property) f.copy(source, dest, map);
}

}  // namespace reflect

}  // namespace host
