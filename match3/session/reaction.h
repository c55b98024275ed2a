#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/core/routine.h"

// Flags: which end-of-move batches a reaction joins.
enum class ReactionType : int {
  Move = 1,   // once for every move spent
  Match = 2,  // once per player move, after its matches
};
constexpr bool HasFlag(ReactionType value, ReactionType flag) {
  return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}
constexpr ReactionType operator|(ReactionType a, ReactionType b) {
  return static_cast<ReactionType>(static_cast<int>(a) | static_cast<int>(b));
}

// What a reaction tells the playing-mode machine when its routine ends.
enum class ReactionResult : int {
  Gravity = 0,            // done; let the field settle
  GravityAndRepeate = 1,  // let the field settle, then run this reaction again
  Complete = 2,           // done; go on with the next reaction at once
};

// One answer of the board after a move (lava spreading, dynamite counting
// down...). Its routine may yield waits and one ReactionResult; a routine that
// yields none counts as Complete.
class Reaction {
 public:
  virtual ~Reaction() = default;
  // Lower runs first.
  virtual int GetPriority() = 0;
  virtual host::Routine React() = 0;
  virtual ReactionType GetReactionType() = 0;
  // Whether the reaction takes part in this level.
  virtual bool IsSuitable() { return true; }

  using Factory = std::function<std::unique_ptr<Reaction>()>;
  // The reaction kinds, each with its parameterless constructor. A kind is
  // registered once at start-up (the catalogue registers its kinds).
  static void Register(Factory factory);
  static void ClearKinds();
  // One new instance of every registered kind whose IsSuitable() holds,
  // by ascending priority; equal priorities keep their registration order.
  static std::vector<std::shared_ptr<Reaction>> GetReactions();
};
