#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "match3/meta/item_id.h"
#include "match3/meta/quorb_store.h"

class IBooster;

namespace host {
class GameObject;
class Transform;
}  // namespace host

// A part of the store's catalogue in a list of its own: the groups whose ids
// match the group filters, in the order of those filters, and the items whose
// ids match the item filters; in a level it can sell just the level's boosters.
class FilteredStore : public host::Component {
 public:
  host::Ref<host::Transform> Container;
  std::vector<std::string> GroupFilters;
  std::vector<std::string> ItemFilters;
  std::vector<std::string> ItemFiltersAlways;
  bool IsFilteringForBoostersInTheGame = false;
  std::string storeItemContent;
  std::string storeGroupContent;
  std::int32_t lastPriceUpdateCounter = -1;
  // Shown while the fill lists no item (none of the asked booster is sold).
  host::Ref<host::GameObject> emptyNote;

  void FillTheStore();
  void CleanTheStore();

  // The item filters for a level offering boosters that consume these items:
  // for each, the first item filter its name contains or that contains its
  // name (case ignored), then every always-filter.
  static std::vector<std::string> BoosterFilters(const std::vector<ItemID>& offered,
                                                 const std::vector<std::string>& itemFilters,
                                                 const std::vector<std::string>& always);
  // Whether a group filter may be used under the game's platform profile.
  static bool IsFilterAllowed(const std::string& filter);
  // The item filters in force: in a level filtering by its boosters, those
  // its boosters consume (only the asked booster's, when one was asked
  // for), else ItemFilters.
  std::vector<std::string> CurrentItemFilters() const;
  // The booster whose button sent the player here for want of one: the
  // view filtering by the level's boosters then sells just its packs, until
  // it is next hidden.
  static void AskFor(ItemID booster) { asked_ = booster; }
  static void ResetForTests() { asked_.reset(); }

  void OnEnable() override { FillTheStore(); }
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  // An item filter no item id holds.
  static constexpr const char* kNothing = "<no pack>";
  static inline std::optional<ItemID> asked_;
};

// An item view of a filtered store: an owned-count badge, pack counts and a
// sale percentage in its texts, and the previous page after buying.
class FilteredStoreItem : public QuorbStoreItem {
 public:
  // The cheapest item of the same group; owned by the store.
  QuorbStore::Item* itemBasic = nullptr;
  host::Ref<host::GameObject> CounterBase;
  host::Ref<host::ui::Text> counterTMP;
  host::Ref<host::GameObject> nullCounter;
  bool IsGroupDescription = false;

  void Purchase() override;
  void Refresh() override;
  // The pack the badge counts; none for an item without packs.
  const QuorbStore::ItemPack* GetCurrentItemPack() const;
  // Fills the placeholders of every pack's item and "Sale".
  std::string PrepareTextByItem(std::string text) const;
};

// A group header of a filtered store, its texts from the title's language texts.
class FilteredStoreGroup : public QuorbStoreGroup {
 public:
  void Refresh() override;
};
