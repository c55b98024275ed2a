#include "core/live_content.h"

#include <algorithm>
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Kestav::GameCore {

std::vector<host::Ref<ILiveContent>>& ILiveContent::all_() {
  static std::vector<host::Ref<ILiveContent>> list;
  return list;
}

namespace {

struct KindIndex {
  ILiveContent::KindCast cast;
  std::vector<ILiveContent::KindEntry> entries;
};

std::vector<KindIndex>& KindIndexes() {
  static std::vector<KindIndex> indexes;
  return indexes;
}

// One kind index a concrete class belongs to, and where the kind's part
// sits in an instance: the same in every complete object of the class, so
// adding one more instance needs no cast.
struct Membership {
  std::uint32_t index;
  std::ptrdiff_t offset;
};

// The kind indexes each concrete class belongs to, worked out from its first
// instance; forgotten when a kind index is added. Keyed by the class's
// type_info itself, cheaper to hash than its name.
std::unordered_map<const std::type_info*, std::vector<Membership>>& IndexesOfClass() {
  static std::unordered_map<const std::type_info*, std::vector<Membership>> indexes;
  return indexes;
}

const std::vector<Membership>& IndexesOf(ILiveContent& content) {
  auto [it, added] = IndexesOfClass().try_emplace(&typeid(content));
  if (added) {
    const std::vector<KindIndex>& indexes = KindIndexes();
    for (std::uint32_t i = 0; i < indexes.size(); ++i)
      if (void* typed = indexes[i].cast(content))
        it->second.push_back({i, static_cast<char*>(typed) - reinterpret_cast<char*>(&content)});
  }
  return it->second;
}

}  // namespace

std::uint32_t ILiveContent::AddKindIndex(KindCast cast) {
  KindIndex index{cast, {}};
  for (const host::Ref<ILiveContent>& ref : all_())
    if (ILiveContent* content = ref.get())
      if (void* typed = cast(*content)) index.entries.push_back({ref, typed});
  KindIndexes().push_back(std::move(index));
  IndexesOfClass().clear();
  return static_cast<std::uint32_t>(KindIndexes().size() - 1);
}

const std::vector<ILiveContent::KindEntry>& ILiveContent::KindEntries(std::uint32_t index) {
  return KindIndexes()[index].entries;
}

void ILiveContent::Add(ILiveContent& clone) {
  clone.Initialize();
  all_().emplace_back(&clone);
  for (const Membership& member : IndexesOf(clone)) {
    KindIndex& index = KindIndexes()[member.index];
    index.entries.push_back({host::Ref<ILiveContent>(&clone), reinterpret_cast<char*>(&clone) + member.offset});
  }
}

void ILiveContent::Kill() {
  auto& list = all_();
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const host::Ref<ILiveContent>& r) { return r.get() == this; });
  if (it != list.end()) {
    list.erase(it);
    for (const Membership& member : IndexesOf(*this)) {
      auto& entries = KindIndexes()[member.index].entries;
      auto at = std::find_if(entries.begin(), entries.end(),
                             [this](const KindEntry& e) { return e.content.get() == this; });
      if (at != entries.end()) entries.erase(at);
    }
  }
  OnKill();
  host::Object::Destroy(gameObject());
}

void ILiveContent::KillEverything() {
  std::vector<ILiveContent*> living;
  for (const auto& ref : all_())
    if (ILiveContent* content = ref.get()) living.push_back(content);
  // Kill runs user code (OnKill) that may destroy other listed objects at
  // once; keep Refs so those read as gone instead of dangling.
  std::vector<host::Ref<ILiveContent>> refs(living.begin(), living.end());
  for (const auto& ref : refs)
    if (ILiveContent* content = ref.get()) content->Kill();
  all_().clear();
  for (KindIndex& index : KindIndexes()) index.entries.clear();
}

bool ILiveContent::EqualContent(const ILiveContent* content) const {
  if (content == nullptr) return false;
  if (content == this) return true;
  host::GameObject* mine = original();
  host::GameObject* theirs = content->original();
  if (mine != nullptr && theirs != nullptr) return mine == theirs;
  return theirs == &gameObject() || mine == &content->gameObject();
}

}  // namespace Kestav::GameCore
