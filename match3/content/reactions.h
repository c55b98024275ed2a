#pragma once

#include <vector>

#include "match3/session/reaction.h"

class Slot;

// The board's answers after each move that come with the catalogue's
// obstacles. Each holds no state; what they read lives on the board and in
// the kinds' per-board flags.

// Lava spreads to one chip beside it, unless some lava broke since.
class LavaChipReaction : public Reaction {
 public:
  int GetPriority() override { return 0; }
  host::Routine React() override;
  ReactionType GetReactionType() override { return ReactionType::Move; }
  // The cells lava may spread to: straight beside a lava chip, active, without
  // a block, holding a destroyable chip that is no lava.
  static std::vector<Slot*> Targets();
};

// Ice spreads over one chip beside it, unless some ice broke since.
class IceReaction : public Reaction {
 public:
  int GetPriority() override { return 1; }
  host::Routine React() override;
  ReactionType GetReactionType() override { return ReactionType::Move; }
  // Straight beside the ice, active, without a block, holding a chip.
  static std::vector<Slot*> Targets();
};

// Water swallows the chips standing in it that no block covers.
class WaterReaction : public Reaction {
 public:
  static constexpr float kShrinkSeconds = 0.6f;
  int GetPriority() override { return -50; }
  host::Routine React() override;
  ReactionType GetReactionType() override { return ReactionType::Move; }
};

// Counts every dynamite down; one at zero burns the moves left and explodes.
class DynamiteReaction : public Reaction {
 public:
  int GetPriority() override { return 200; }
  host::Routine React() override;
  ReactionType GetReactionType() override { return ReactionType::Move; }
};

// The catalogue's reactions, once, in a fixed order.
void RegisterObstacleReactions();
