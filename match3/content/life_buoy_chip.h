/*
 * Declares a chip whose only state of its own is a colour, which color() and SetColor() read and
 * write and which saving passes on.
 */
#pragma once

#include "match3/content/i_goal_exclusive.h"
#include "match3/field/generated_chip_controller.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"

// A coloured chip that exists only for the flood goal.
class LifeBuoyChip : public IChip,
                     public IColored,
                     public IDestroyable,
                     public INeedToBeSetup,
                     public IGoalExclusive,
                     public IGeneratedWithProbability {
 public:
  // Stays Unknown until a setup or SetColor gives it a colour.
  ItemColor _color = ItemColor::Unknown;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;

  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }

  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }

  // The two setups are two ways to a colour: this one takes it from the record, OnSetup draws it
  // at random.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  // Only the flood goal (or one derived from it).
  bool IsCompatibleWithGoal(const ILevelGoal* goal) const override;
};
