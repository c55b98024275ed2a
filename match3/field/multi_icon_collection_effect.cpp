/*
 * Shows a multi-icon chip through copies of its icons. Without a target renderer there is nowhere
 * to copy them, so even such a chip takes the base path.
 */
#include "match3/field/multi_icon_collection_effect.h"

#include "match3/content/simple_chip.h"
#include "match3/field/i_slot_content.h"

void MultiIconCollectionEffect::SetItem(ISlotContent* item, ItemColor color) {
  host::SpriteRenderer* renderer = targetRenderer();
  if (auto* chip = dynamic_cast<MultiIconSimpleChip*>(item); chip != nullptr && renderer != nullptr) {
    chip->CopyIcon(&renderer->transform(), renderer->sortingLayerName(), renderer->sortingOrder());
    renderer->SetEnabled(false);
    return;
  }
  CollectionEffect::SetItem(item, color);
}
