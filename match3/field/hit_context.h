#pragma once

#include <optional>
#include <vector>

#include "host/core/ref.h"

class Slot;

// Why a content was hit.
enum class HitReason : int {
  Unknown = 0,
  Matching = 1,
  BombExplosion = 2,
  Reaction = 3,
};

// One hit of the board, travelling with it to every content it reaches.
// Building one with slots announces it (Project::onHitSolution): contents
// that react to hits beside them (dirt) listen there.
class HitContext {
 public:
  // The slots hit together; absent for a hit described by its reason only.
  std::optional<std::vector<host::Ref<Slot>>> group;
  HitReason reason = HitReason::Unknown;

  // No group; announces nothing.
  explicit HitContext(HitReason _reason);
  HitContext(const std::vector<Slot*>& _group, HitReason _reason);
  HitContext(const std::vector<host::Ref<Slot>>& _group, HitReason _reason);
  HitContext(Slot* slot, HitReason _reason);

 private:
  void Announce();
};
