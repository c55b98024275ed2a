#include "match3/field/multi_icon_collection_effect.h"

#include "match3/field/i_slot_content.h"

void MultiIconCollectionEffect::SetItem(ISlotContent* item, ItemColor color) {
  host::SpriteRenderer* renderer = targetRenderer();
  if (item != nullptr && renderer != nullptr && copyIcon &&
      copyIcon(*item, renderer->transform(), renderer->sortingLayerName(), renderer->sortingOrder())) {
    renderer->SetEnabled(false);
    return;
  }
  CollectionEffect::SetItem(item, color);
}
