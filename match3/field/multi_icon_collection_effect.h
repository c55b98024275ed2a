#pragma once

#include "match3/field/collection_effect.h"

// A collection effect that shows a multi-icon plain chip with the chip's own
// icon set instead of one sprite.
class MultiIconCollectionEffect : public CollectionEffect {
 public:
  // A multi-icon chip copies its icon container under the icon renderer,
  // with the renderer's sorting layer and order, and the renderer goes off;
  // any other item is shown as by the base.
  void SetItem(ISlotContent* item, ItemColor color) override;
};
