#pragma once

#include <cstdint>
#include <limits>

// Counts the game adds to (coins, lives, items, scores, moves, level
// statistics) stop at the ends of int instead of wrapping: a rich player's
// win must never turn their coins into a debt.
inline int SaturatingAdd(int value, int delta) {
  int sum = 0;
  if (!__builtin_add_overflow(value, delta, &sum)) return sum;
  return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingSubtract(int value, int delta) {
  int difference = 0;
  if (!__builtin_sub_overflow(value, delta, &difference)) return difference;
  return delta < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// One more, up to the largest int.
inline void SaturatingIncrement(int& value) { value = SaturatingAdd(value, 1); }
