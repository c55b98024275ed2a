/*
 * Passes saving, setup and the destruction show on to the shared ColoredChip helpers, so that only
 * the colour field and the goal test belong to this chip.
 */
#include "match3/content/life_buoy_chip.h"

#include "match3/session/flood_goal.h"
#include "match3/content/colored_chip.h"

void LifeBuoyChip::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void LifeBuoyChip::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("LifeBuoyChip", xml, info);
}

host::Routine LifeBuoyChip::Destroying() { return ColoredChip::DestroyingShow(*this); }

void LifeBuoyChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void LifeBuoyChip::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupAtRandom(*this);
}

bool LifeBuoyChip::IsCompatibleWithGoal(const ILevelGoal* goal) const {
  // The cast of a null goal gives null, so having no goal counts as incompatible.
  return dynamic_cast<const FloodGoal*>(goal) != nullptr;
}
