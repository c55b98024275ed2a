/*
 * Gathers the falling targets of the given slot that pass the availability check and draws one at
 * random; a null slot gives null.
 */
#include "match3/field/straight_chip_physic.h"

#include <vector>

#include "core/utils.h"
#include "match3/field/slot.h"

Slot* StraightChipPhysic::GetFallingSlot(Slot* current) {
  if (current == nullptr) return nullptr;
  std::vector<Slot*> free;
  for (const auto& [side, target] : current->falling)
    if (IsAvailableForFalling(target.get())) free.push_back(target.get());
  return Kestav::GameCore::Utils::GetRandom(free);
}
