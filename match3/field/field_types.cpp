#include "match3/field/field_types.h"

#include "host/data/type_registry.h"
#include "match3/field/big_object.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"

void RegisterFieldTypes(host::TypeRegistry& registry) {
  host::Reflect<Slot>(registry, "Slot", "ILiveContent").Field("gravity", &Slot::gravity);
  host::Reflect<ISlotContent>(registry, "ISlotContent", "ILiveContent")
      .Field("shortName", &ISlotContent::shortName)
      .Field("destroyingEffect", &ISlotContent::destroyingEffect);
  host::Reflect<IChip>(registry, "IChip", "ISlotContent");
  host::Reflect<IBlock>(registry, "IBlock", "ISlotContent");
  host::Reflect<ISlotModifier>(registry, "ISlotModifier", "ISlotContent");
  host::Reflect<IBigBlock>(registry, "IBigBlock", "IBlock").Field("editorColor", &IBigBlock::editorColor);
  host::Reflect<IBigModifier>(registry, "IBigModifier", "ISlotModifier")
      .Field("editorColor", &IBigModifier::editorColor);
}
