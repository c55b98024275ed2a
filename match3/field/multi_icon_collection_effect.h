#pragma once

#include <functional>
#include <string>

#include "match3/field/collection_effect.h"

// A collection effect that shows a multi-icon plain chip with the chip's own
// icon set instead of one sprite.
class MultiIconCollectionEffect : public CollectionEffect {
 public:
  // Where the catalogue's multi-icon chip copies its icons: when the item is
  // such a chip, copies its icon container under the parent with that
  // sorting layer and order and returns true; false for any other item.
  static inline std::function<bool(ISlotContent& item, host::Transform& parent, const std::string& sortingLayerName,
                                   int sortingOrder)>
      copyIcon;

  void SetItem(ISlotContent* item, ItemColor color) override;
};
