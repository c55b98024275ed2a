#pragma once

#include <array>
#include <map>

#include "host/math/color.h"

// The match colour of chips, bombs and some blocks; stored in level files and
// saved levels as its number. Real colours are exactly the values below 100.
enum class ItemColor : int {
  Red = 0,
  Green = 1,
  Blue = 2,
  Yellow = 3,
  Purple = 4,
  Orange = 5,
  Black = 6,
  Unknown = 100,    // not decided yet: keep the colour of the replaced content
  Uncolored = 101,  // has no colour
  Universal = 102,  // matches every real colour
};

// Which colours count, match and are real.
class ItemColorUtils {
 public:
  static constexpr std::array<ItemColor, 7> physiscalColors = {
      ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow,
      ItemColor::Purple, ItemColor::Orange, ItemColor::Black};
  static constexpr std::array<ItemColor, 10> allColors = {
      ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow,
      ItemColor::Purple, ItemColor::Orange, ItemColor::Black, ItemColor::Unknown,
      ItemColor::Uncolored, ItemColor::Universal};

  static constexpr bool IsPhysicalColor(ItemColor color) { return static_cast<int>(color) < 100; }
  // One of the values above: what a level file, a saved level or a record
  // may carry. The move search codes colours in a few bits, so a stray number
  // is refused where it is read instead of reaching the board.
  static constexpr bool IsKnownColor(int value) {
    return (value >= static_cast<int>(ItemColor::Red) && value <= static_cast<int>(ItemColor::Black)) ||
           (value >= static_cast<int>(ItemColor::Unknown) && value <= static_cast<int>(ItemColor::Universal));
  }
  static constexpr bool IsUnknown(ItemColor color) { return static_cast<int>(color) == 100; }
  static constexpr bool IsUniversalColor(ItemColor color) { return static_cast<int>(color) == 102; }
  // A real colour or Unknown (a colour that still may be painted).
  static constexpr bool IsColored(ItemColor color) { return static_cast<int>(color) <= 100; }
  // A real colour or Universal.
  static constexpr bool IsMatchableColor(ItemColor color) {
    return static_cast<int>(color) < 100 || static_cast<int>(color) == 102;
  }
  static constexpr bool IsMatchWith(ItemColor colorA, ItemColor colorB) {
    if (!IsMatchableColor(colorA) || !IsMatchableColor(colorB)) return false;
    return colorA == colorB || IsUniversalColor(colorA) || IsUniversalColor(colorB);
  }
};

// The display colour that tints sprites and effects of a colour.
class RealColors {
 public:
  // The seven real colours; Black is shown as a bright turquoise.
  static const std::map<ItemColor, host::Color>& colors();
  // Opaque white for anything without an entry.
  static host::Color Get(ItemColor color);
};
