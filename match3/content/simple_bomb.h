#pragma once

#include <vector>

#include "core/int2.h"
#include "match3/content/i_level_rule_exclusive.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/rules/i_bomb.h"

// The coloured area bomb: its blast hits its own slot and the up to eight
// slots around it. It matches with chips of its colour.
class SimpleBomb : public IChip, public IColored, public IBomb, public INeedToBeSetup {
 public:
  ItemColor _color = ItemColor::Unknown;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }

  std::vector<Kestav::GameCore::int2> GetExplodingSlots() override { return {}; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }

  // The record's colour.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  // A real colour stays; any other is drawn from the level's colour mask.
  void OnSetup(Slot* slot) override;
};

// The grey area bomb of the tap levels: 0.1 s after it starts, its blast
// hits the up to eight slots around it, never its own.
class GrayBomb : public IChip, public IBomb, public ILevelRuleExclusive {
 public:
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}

  std::vector<Kestav::GameCore::int2> GetExplodingSlots() override { return {}; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }

  // Only the tap rule (or a kind of it) plays grey bombs.
  bool IsCompatibleWith(const LevelRule* rule) const override;
};

// The grey area bomb the player taps: its blast hits its own slot, then
// every slot of the square of half-size `HitRange` around it (its own slot
// once more).
class ClickableGreySimpleBomb : public IChip, public IBomb, public IClickableChip {
 public:
  int Score = 3;
  float Radius = 3.0f;
  float Force = 100.0f;
  int HitRange = 1;

  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}

  // Its own cell, then the cells of the square that hold active slots.
  std::vector<Kestav::GameCore::int2> GetExplodingSlots() override;
  host::Routine Destroying() override;
  int destroyReward() const override { return Score; }

  bool IsClickable() override { return true; }
  // The cells of the square: (2 x HitRange + 1) squared.
  int GetPotential() override { return (2 * HitRange + 1) * (2 * HitRange + 1); }
};
