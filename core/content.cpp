#include "core/content.h"

#include <clocale>
#include <locale>

#include "host/core/log.h"
#include "host/data/clone.h"

namespace Kestav::GameCore {

void Content::StartRuntime() {
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}

Content* Content::Ready() {
  Content* registry = main();
  if (registry != nullptr && !registry->initialized) registry->Initialize();
  return registry;
}

void Content::Initialize() {
  // Files are not read here: a template is read when first asked for.
  std::erase_if(cItems, [](const Item& entry) { return entry.item.IsEmpty(); });
  for (const Item& entry : cItems) {
    const std::string name = entry.item.name();
    // Names are unique in a registry; a repeated one is an authoring mistake.
    // The first template keeps the name and the rest of the table is still built.
    if (!content.emplace(name, entry.item))
      host::Log::Error("Content: Initialize: the template name \"" + name +
                       "\" is registered twice; the first one is kept");
  }
  initialized = true;
}

bool Content::IsRegistered(const host::GameObject& object) const {
  // The object may have been read through another reference to its file:
  // only the entry of its name is read to compare.
  for (const auto& [name, ref] : content)
    if (ref.Loaded() == &object || (name == object.name() && ref.get() == &object)) return true;
  return false;
}

host::GameObject* Content::Find(std::string_view name) {
  auto it = content.find(std::string(name));
  return it == content.end() ? nullptr : it->second.get();
}

host::GameObject* Content::MakeCopy(host::GameObject& source) {
  // The host's copy of the whole tree, named the host's way ("X (Clone)").
  host::GameObject& copy = host::Instantiate(source);
  copy.SetActive(true);
  return &copy;
}

host::GameObject* Content::GetItem(std::string_view key) {
  Content* registry = main();
  if (registry == nullptr) return nullptr;
  host::GameObject* t = registry->Find(key);
  return t == nullptr ? nullptr : registry->MakeCopy(*t);
}

host::GameObject* Content::GetItem(std::string_view key, const host::Vector3& position) {
  host::GameObject* copy = GetItem(key);
  if (copy != nullptr) copy->transform().SetPosition(position);
  return copy;
}

host::GameObject* Content::GetItem(std::string_view key, const host::Vector3& position,
                                   const host::Quaternion& rotation) {
  host::GameObject* copy = GetItem(key, position);
  if (copy != nullptr) copy->transform().SetRotation(rotation);
  return copy;
}

host::GameObject* Content::GetTemplate(std::string_view key) {
  Content* registry = Ready();
  if (registry == nullptr) return nullptr;
  return registry->Find(key);
}

ILiveContent* Content::Register(ILiveContent& live, host::GameObject& source) {
  live.SetOriginal(&source);
  ILiveContent::Add(live);
  return &live;
}

ILiveContent* Content::Emit(const Kind& refType, std::optional<std::string_view> name) {
  Content* registry = Ready();
  if (registry == nullptr) return nullptr;
  if (name && registry->Find(*name) == nullptr) throw InvalidOperationError(kWrongName);
  if (!refType.isLiveContent || !refType.find) throw InvalidOperationError(kWrongRefType);
  for (const auto& [key, ref] : registry->content) {
    if ((name && key != *name) || (refType.is && refType.type && !ref.MayCarry(*refType.type, refType.is))) continue;
    host::GameObject* t = ref.get();
    if (t == nullptr || refType.find(*t) == nullptr) continue;
    host::GameObject* copy = registry->MakeCopy(*t);
    if (copy == nullptr) return nullptr;
    auto* live = dynamic_cast<ILiveContent*>(refType.find(*copy));
    if (live == nullptr) return nullptr;
    // Without a name the copy is named like its template.
    copy->SetName(name ? std::string(*name) : t->name());
    return Register(*live, *t);
  }
  return nullptr;
}

}  // namespace Kestav::GameCore
