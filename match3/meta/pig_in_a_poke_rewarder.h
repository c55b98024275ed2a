#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/ref.h"
#include "match3/meta/item_id.h"
#include "match3/ui/i_localized.h"

namespace host {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace host

// A surprise: one reward drawn by weight, added to the inventory and shown
// on the page "PigInAPoke". Scene data wires GetReward to an event, such as
// the purchase of a store item paid with a rewarded video.
class PigInAPokeRewarder : public Kestav::GameCore::SingletonAssistant<PigInAPokeRewarder>, public ILocalized {
 public:
  static constexpr const char* localizationItemFormat = "id/{0}";
  static constexpr const char* pageName = "PigInAPoke";

  class Reward {
   public:
    Reward() = default;
    Reward(ItemID _item, int _count, float _weight) : item(_item), count(_count), weight(_weight) {}

    ItemID item = ItemID::coin;
    std::int32_t count = 0;
    float weight = 0.0f;
    std::shared_ptr<host::Sprite> icon;
  };

  std::vector<Reward> rewards;
  host::Ref<host::ui::Image> icon;
  host::Ref<host::ui::Text> description;

  // Draws, grants and shows a reward; nothing at all for an empty table.
  // The profile is written by the caller (the store, right after its
  // purchase event).
  void GetReward();
  std::vector<std::string> RequriedLocalizationKeys() const override {
    return ItemPhraseKeys(localizationItemFormat);
  }
};
