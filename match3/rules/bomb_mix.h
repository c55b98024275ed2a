#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/pair.h"
#include "host/core/ref.h"
#include "match3/field/i_chip.h"
#include "match3/rules/chip_mix.h"

// One row of a rule's table of special-chip pairs that combine instead of
// matching: the two chip templates and the mix they play. Rows are found by
// the names of the two chips, in either order.
class BombMix {
 public:
  host::Ref<IChip> firstBomb;
  host::Ref<IChip> secondBomb;
  host::Ref<IChipMix> mix;

  // The names of the two templates (empty for a missing one).
  Kestav::GameCore::Pair<std::string> pair() const;
  // The names of pair(), without copies; valid while the template lives
  // under that name.
  const std::string& firstName() const { return NameOf(firstBomb); }
  const std::string& secondName() const { return NameOf(secondBomb); }
  Kestav::GameCore::Pair<IChip*> refPair() const { return {firstBomb.get(), secondBomb.get()}; }

  // Rows are equal when they are one row or name the same pair; a row
  // hashes as its pair. Serves as both the hash and the equality of a set.
  struct Comparer {
    bool operator()(const BombMix& x, const BombMix& y) const { return &x == &y || x.pair() == y.pair(); }
    std::size_t operator()(const BombMix& row) const { return row.pair().GetHashCode(); }
  };

 private:
  static const std::string& NameOf(const host::Ref<IChip>& bomb);
};

class Slot;

// The first row of the table pairing the bomb with a chip on one of its
// slot's straight sides (where two neighbours make the same template pair,
// the first counts), and that neighbour; an empty partner when none fits.
struct BombMixPartner {
  host::Ref<IChip> partner;
  std::optional<BombMix> row;
};
BombMixPartner FindBombMixPartner(const std::vector<BombMix>& table, Slot* bombSlot, IChip* bomb);

// Combines the two chips by the row: its mix, emitted over the second
// chip's slot, is prepared while both stand in their slots and activated
// (its first step runs then); then both chips leave their slots, the two
// slots take one matching hit each and the chips vanish. Returns the mix
// (empty once it has ended, or when its template is missing or damaged).
host::Ref<IChipMix> PlayBombMix(const BombMix& row, IChip* first, IChip* second);
