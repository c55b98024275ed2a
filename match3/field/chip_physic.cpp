/*
 * Keeps one shared instance of each falling strategy and finds it by key, by default rule or by
 * type. The lookups first go through Synced, which makes instances for newly registered kinds and
 * restores the fixed order, so registration may go on after the first use. Instances and their
 * type names sit in two parallel sequences that must change together.
 */
#include "match3/field/chip_physic.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/utils.h"
#include "host/data/type_registry.h"
#include "match3/field/realistic_chip_physic.h"
#include "match3/field/slot.h"
#include "match3/field/static_chip_physics.h"
#include "match3/field/straight_chip_physic.h"

namespace {

struct Store {
  // The i-th entry in iteration order belongs to typeNames[i].
  IChipPhysic::Registry byKey;
  // The kind name each instance was made from, to answer GetName.
  std::vector<std::string> typeNames;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The registry's order, whatever order the folders register the kinds in
// (the ingredients' kind comes with the catalogue, after the field's);
// kinds not named here follow in the order they were registered.
constexpr std::string_view kOrder[] = {"Static Chip Physics", "Ingredient Straight", "Straight", "Realistic"};

// Position in kOrder, or its length for a name not listed: "Straight" gives 2, an unknown key 4,
// which sorts it last.
size_t Rank(std::string_view key) {
  size_t rank = 0;
  while (rank < std::size(kOrder) && kOrder[rank] != key) ++rank;
  return rank;
}

// Adds an instance for every registered kind not made yet.
Store& Synced() {
  Store& store = TheStore();
  const auto& kinds = host::TypeRegistry::Main().Kinds<IChipPhysic>().kinds();
  bool added = false;
  for (const auto& kind : kinds) {
    std::string key = IChipPhysic::GetName(kind.name);
    // Of two type names that format to the same key, the first one registered keeps it.
    if (store.byKey.contains(key)) continue;
    std::shared_ptr<IChipPhysic> instance(kind.create());
    // A kind whose create gives nothing is skipped and tried again at the next call.
    if (!instance) continue;
    store.byKey.emplace(key, std::move(instance));
    store.typeNames.push_back(kind.name);
    added = true;
  }
  if (!added) return store;
  struct Entry {
    std::string key;
    std::shared_ptr<IChipPhysic> instance;
    std::string typeName;
  };
  // A late kind may rank before existing ones, so the map is refilled in sorted order. The entries
  // share ownership of the instances meanwhile, so strategies already handed out stay the
  // registered ones.
  std::vector<Entry> entries;
  size_t i = 0;
  for (auto& [key, instance] : store.byKey) entries.push_back({key, instance, store.typeNames[i++]});
  // Stability matters: unlisted kinds all have equal rank and must keep their registration order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return Rank(a.key) < Rank(b.key); });
  store.byKey = {};
  store.typeNames.clear();
  for (Entry& e : entries) {
    store.byKey.emplace(e.key, std::move(e.instance));
    store.typeNames.push_back(std::move(e.typeName));
  }
  return store;
}

}  // namespace

const IChipPhysic::Registry& IChipPhysic::physics() { return Synced().byKey; }

// The search follows the ranked order, so with several marked kinds the one earliest in kOrder
// wins.
std::shared_ptr<IChipPhysic> IChipPhysic::defaultPhysic() {
  const Registry& registry = physics();
  for (const auto& [key, instance] : registry)
    if (dynamic_cast<IDefault*>(instance.get()) != nullptr) return instance;
  return registry.empty() ? nullptr : registry.begin()->second;
}

std::shared_ptr<IChipPhysic> IChipPhysic::Get(std::string_view name) {
  const Registry& registry = physics();
  if (auto it = registry.find(std::string(name)); it != registry.end()) return it->second;
  return defaultPhysic();
}

bool IChipPhysic::IsAvailableForFalling(const Slot* slot) {
  return slot != nullptr && slot->chip() == nullptr && slot->block() == nullptr;
}

// Only the exact ending is dropped: "StraightChipPhysic" becomes "Straight", but
// "StaticChipPhysics" ends in "s" and becomes "Static Chip Physics".
std::string IChipPhysic::GetName(std::string_view typeName) {
  return Kestav::GameCore::Utils::NameFormat(typeName, "", "ChipPhysic", true);
}

std::string IChipPhysic::GetName(const IChipPhysic* physic) {
  if (physic == nullptr) return {};
  const Store& store = Synced();
  size_t i = 0;
  for (const auto& [key, instance] : store.byKey) {
    const IChipPhysic& stored = *instance;
    // Compares exact dynamic types, so a class derived from a registered kind does not match it
    // and yields an empty name.
    if (typeid(stored) == typeid(*physic)) return GetName(store.typeNames[i]);
    ++i;
  }
  return {};
}

// The order here does not decide the registry's order for these three, since kOrder lists them.
void RegisterChipPhysics(host::KindList<IChipPhysic>& kinds) {
  // The ingredient chips add their own kind with the catalogue.
  kinds.Add<StaticChipPhysics>("StaticChipPhysics");
  kinds.Add<StraightChipPhysic>("StraightChipPhysic");
  kinds.Add<RealisticChipPhysic>("RealisticChipPhysic");
}
