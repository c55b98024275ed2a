#pragma once

#include <functional>
#include <vector>

#include "host/core/ref.h"
#include "match3/field/i_chip.h"
#include "match3/field/item_color.h"
#include "match3/field/slot.h"
#include "match3/rules/small_vector.h"

// One match found around a slot (or a special move of the move search).
class Solution {
 public:
  int count = 0;
  // The value of the match as a move; the analysis makes it equal to count.
  int potential = 0;
  ItemColor color = ItemColor::Unknown;
  // Room for the matches most moves make (a line of five, a square with a
  // line through it) without a heap list each.
  static constexpr size_t kInlineContents = 8;
  // The matched contents, the analysed slot's first, none twice.
  SmallVector<host::Ref<ISlotContent>, kInlineContents> contents;
  // Template of the bomb the match leaves, or none.
  host::Ref<IChip> bomb;
  // Receives the bomb; the matched chips are pulled towards it.
  host::Ref<Slot> bombSlot;
  int x = 0;
  int y = 0;
  bool vertical = false;
  bool horizontal = false;
  bool square = false;

  // Where the match's bomb belongs: a swapped slot first, then the analysed
  // cell of a square, the corner of two lines, else the middle of the match.
  // Only contents passing the condition (every content without one) are
  // candidates; nullptr when none is.
  Slot* GetCenteredSlot(const std::function<bool(ISlotContent*)>& condition = nullptr) const;
};
