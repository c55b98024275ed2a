#pragma once

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/meta/item_id.h"

namespace host::ui {
class Text;
}

// How many of one inventory item the player owns, on its object's label.
// Whatever changes the inventory calls RefreshAll, and every counter (and
// every view that listens to `refresh`) reads its value again.
class ItemCounter : public host::Component {
 public:
  host::Ref<host::ui::Text> label;
  ItemID itemID = ItemID::coin;

  // Shared by every counter and the views that show inventory values.
  static inline host::Event<> refresh;

  void Awake() override;
  void OnEnable() override { Refresh(); }
  // "0" without a current profile, else the profile's count.
  void Refresh();

  static void RefreshAll() { refresh.Raise(); }
};
