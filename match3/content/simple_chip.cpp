/*
 * Gives the plain chip its colour, saving and destruction by handing them to ColoredChip, and adds
 * a variant that loads an icon before each kind of setup.
 */
#include "match3/content/simple_chip.h"

#include "match3/content/chip_icon.h"
#include "match3/content/colored_chip.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"

void SimpleChip::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void SimpleChip::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("SimpleChip", xml, info);
}

host::Routine SimpleChip::Destroying() { return ColoredChip::DestroyingShow(*this); }

bool SimpleChip::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const {
  (void)slot;
  const LevelRule* rule = design.type.get();
  // A design without a rule allows the chip; only a rule that reports itself as pair-evolve
  // refuses it.
  return rule == nullptr || !rule->IsPairEvolveRule();
}

void SimpleChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void SimpleChip::OnSetup(Slot* slot) {
  (void)slot;
  // Draws a new colour whatever _color holds, unlike SimpleBomb, which keeps a real one.
  ColoredChip::SetupAtRandom(*this);
}

void MultiIconSimpleChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  LoadIcon();
  SimpleChip::OnSetupByContentInfo(slot, info);
}

void MultiIconSimpleChip::OnSetup(Slot* slot) {
  LoadIcon();
  SimpleChip::OnSetup(slot);
}

void MultiIconSimpleChip::LoadIcon() {
  // Load receives IconContainer and icon to fill in, which is what CopyIcon relies on.
  ChipIcon::Load(transform(), Icons, IconOffset, IconScale, IconContainer, icon);
}

void MultiIconSimpleChip::CopyIcon(host::Transform* parent, const std::string& sortingLayerName, int sortingOrder) {
  if (parent == nullptr) return;
  // A copy may be asked for before any setup has run, so the icon is loaded on demand.
  if (!IconContainer) LoadIcon();
  ChipIcon::Copy(IconContainer.get(), *parent, sortingLayerName, sortingOrder, true);
}
