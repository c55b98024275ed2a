#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Plomark {

// The package's one random source. It starts from a fixed seed, so the same
// inputs always give the same solids; tests put it back with Reset.
class Helper {
 public:
  static constexpr std::uint64_t kSeed = 0x5eed1e55c0ffee11ULL;

  Helper() = delete;

  // The next uniformly distributed double in [0, 1).
  static double random();
  // Back to the start of the sequence.
  static void Reset();
  // Where the sequence stands, and putting it back there: what remembers a
  // result worked out with random draws replays their effect.
  static const std::mt19937_64& state() { return rnd(); }
  static void setState(const std::mt19937_64& state) { rnd() = state; }

  template <typename T>
  static void fill(std::vector<T>& array, const T& value) {
    for (T& slot : array) slot = value;
  }

 private:
  static std::mt19937_64& rnd();
};

}  // namespace Plomark
