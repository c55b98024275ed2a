#pragma once

#include <utility>
#include <vector>

#include "core/int2.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/reaction.h"

class NodeEffect;

// The coloured bomb that, gone off, flies over the board to the slot where a
// hit helps the open goals most and hits it there; combined with another
// special chip it sends strikes instead. Rockets going off together never
// pick one slot: a chosen slot stays reserved until its hit lands.
class RocketChip : public IChip, public IBomb, public IColored, public INeedToBeSetup, public IMixable {
 public:
  // The slots the rocket might hit, each with what a hit there is worth.
  using Targets = std::vector<std::pair<Slot*, int>>;

  ItemColor _color = ItemColor::Unknown;
  // Its claim to run a combination (set on the template).
  int mixingPriority = 0;
  // Played where the rocket lands; may be empty.
  host::Ref<host::GameObject> reachedTheTargetEffect;
  // The strike of a combination.
  host::Ref<NodeEffect> mixingNodeEffect;
  // The slots chosen by rockets whose hits have not landed yet. Emptied
  // after the matches of every move and when the field goes.
  static inline std::vector<host::Ref<Slot>> stack;

  // Empties the reservations after the matches of each move.
  class RocketChipStackCleaner : public Reaction {
   public:
    int GetPriority() override { return 0; }
    host::Routine React() override;
    ReactionType GetReactionType() override { return ReactionType::Match; }
  };

  // The strikes of a combination of two rockets.
  static constexpr int kPairStrikes = 4;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  std::vector<Kestav::GameCore::int2> GetExplodingSlots() override { return {}; }
  // The flight alone, to the best target; a rocket without one goes off in
  // place.
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }

  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  int GetMixingLogicPriority() override { return mixingPriority; }
  // Sends the strikes in its first step and ends.
  host::Routine Mixing(IChip* secondChip) override;

  // The candidate slots in the order of the active slots, with the sum of
  // the open goals' assessments; `any` false keeps only plain chips (chips
  // that are no bombs).
  Targets FindTargets(bool any);
  // Where a strike lands: a plain chip there becomes a bomb of the reference
  // in the colour, set off a frame later; other content is hit at once.
  // The rocket has left its slot by then, so the slot it stood in is given.
  static host::Routine EmitBomb(Slot* slot, IChip* bombReference, ItemColor color, Slot* rocketSlot);

  // The best entry (the first of the greatest value); nullptr for none.
  static Slot* Best(const Targets& candidates);
  static void Unreserve(Slot* slot);
};
