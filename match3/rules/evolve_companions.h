#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/routine.h"
#include "match3/content/complete_bonus.h"
#include "match3/field/collection_effect.h"
#include "match3/field/slot_highlight.h"
#include "match3/session/level_goal.h"
#include "match3/session/target_counter.h"

namespace host {
class TypeRegistry;
}

// The tutorial's slot highlight on pair-evolve levels: the chips lie away
// from their slots, so it wiggles the chips that came from the slots
// instead of drawing over the cells.
class EvolveSlotHighlight : public SlotHighlight {
 public:
  host::Routine Show(std::shared_ptr<std::vector<int2>> slots) override;
  host::Routine Hide(bool kill) override;
  // Waits while the tutorial's input limit of the start stays the active one
  // (on a pair-evolve level, also while none was active), then hides.
  host::Routine Autohide() override;
};

// The level-complete bonus of pair-evolve levels: there are no moves to
// turn into bombs, so it only lets a moment pass.
class EvolveChipBonus : public CompleteBonus, public IDefault {
 public:
  static constexpr float kWait = 0.05f;
  host::Routine Logic() override;
  bool IsComplete() override { return true; }
};

// The flight of a completed evolve chip to its counter: it carries a copy of
// the chip's own pictures rather than a single icon.
class EvolveChipCollectionEffect : public CollectionEffect {
 public:
  void SetItem(ISlotContent* item, ItemColor color) override;
};

// The HUD counter of pair-evolve levels: the targets or pairs still lying
// on the table, shown only under the title's rule.
class EvolveChipsTargetCounter : public VimoTargetCounter {
 public:
  void ShowValue(const std::string& value) override;
};

void RegisterEvolveCompanionTypes(host::TypeRegistry& registry);
