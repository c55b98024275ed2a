/*
 * Sets off three kinds of area bomb through BombBlast::Run, giving it a radius, a force, a delay
 * and a function that lists the slots to hit. Each Destroying notes its slot and position up front
 * and captures them by value, so the list is centred on that cell whatever becomes of the bomb
 * later.
 */
#include "match3/content/simple_bomb.h"

#include "match3/content/bomb_blast.h"
#include "match3/content/colored_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/match_click_rule.h"

namespace {

constexpr float kAreaRadius = 3.0f;
constexpr float kAreaForce = 100.0f;
constexpr float kGrayDelay = 0.1f;

}  // namespace

void SimpleBomb::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void SimpleBomb::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("SimpleBomb", xml, info);
}

host::Routine SimpleBomb::Destroying() {
  Slot* own = slot();
  // The default position is only a filler: without a slot, the function below returns before using
  // it.
  const Kestav::GameCore::int2 center = own != nullptr ? own->position : Kestav::GameCore::int2();
  return BombBlast::Run(*this, kAreaRadius, kAreaForce, 0.0f, [own, center] {
    // Taken out of its slot before it went off, it hits nothing.
    std::vector<Slot*> group;
    if (own == nullptr) return group;
    // Neighbours leaves out the centre, so the own slot is added here, first in the hit order. In
    // the corner of a 2 x 2 board the group has 1 + 3 slots.
    group.push_back(own);
    for (Slot* s : BombBlast::Neighbours(center)) group.push_back(s);
    return group;
  });
}

void SimpleBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void SimpleBomb::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupKeepingRealColor(*this, _color);
}

host::Routine GrayBomb::Destroying() {
  Slot* own = slot();
  const Kestav::GameCore::int2 center = own != nullptr ? own->position : Kestav::GameCore::int2();
  return BombBlast::Run(*this, kAreaRadius, kAreaForce, kGrayDelay,
                        [own, center] { return own != nullptr ? BombBlast::Neighbours(center) : std::vector<Slot*>{}; });
}

bool GrayBomb::IsCompatibleWith(const LevelRule* rule) const {
  // The cast also accepts rules derived from the tap rule, and yields false for a null rule.
  return dynamic_cast<const MatchClickRule*>(rule) != nullptr;
}

std::vector<Kestav::GameCore::int2> ClickableGreySimpleBomb::GetExplodingSlots() {
  Slot* own = slot();
  if (own == nullptr) return {};
  std::vector<Kestav::GameCore::int2> cells{own->position};
  // The square includes the centre, so the own cell is listed twice: range 1 on a full board gives
  // 1 + 9 = 10 entries. Destroying builds its group in the same order.
  for (const auto& cell : BombBlast::SquareCells(own->position, HitRange)) cells.push_back(cell);
  return cells;
}

host::Routine ClickableGreySimpleBomb::Destroying() {
  Slot* own = slot();
  const Kestav::GameCore::int2 center = own != nullptr ? own->position : Kestav::GameCore::int2();
  // Copied because the function does not capture the bomb; changing HitRange after this point has
  // no effect on this blast.
  const int range = HitRange;
  return BombBlast::Run(*this, Radius, Force, 0.0f, [own, center, range] {
    std::vector<Slot*> group;
    if (own == nullptr) return group;
    group.push_back(own);
    for (Slot* s : BombBlast::Square(center, range)) group.push_back(s);
    return group;
  });
}
