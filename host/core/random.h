#pragma once

#include <array>
#include <cstdint>

namespace host {

namespace detail {
// The seeding sequence of Random::InitState; constexpr so the start-up state
// is constant-initialised and usable from any static initialiser.
constexpr std::array<std::uint32_t, 4> SeededWords(std::uint32_t seed) {
  std::array<std::uint32_t, 4> w{seed, 0, 0, 0};
  for (std::uint32_t i = 1; i < 4; ++i) w[i] = 1812433253u * (w[i - 1] ^ (w[i - 1] >> 30)) + i;
  return w;
}
}  // namespace detail

// The engine's one shared random generator (main thread only).
//
// Algorithm: Marsaglia's xorshift128 on four 32-bit words x, y, z, w:
//   t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8);
// and the draw is the new w.
//
// Seeding: InitState(seed) fills the words with the Knuth multiplier
// sequence  s0 = seed,  s(i) = 1812433253 * (s(i-1) ^ (s(i-1) >> 30)) + i,
// so every seed (0 included) gives a non-zero state. Before any InitState the
// generator is in the state of InitState(0); the application seeds it at
// start-up.
//
// Draws:
// - NextUInt(): one full 32-bit draw.
// - Value(): the low 23 bits of one draw divided by 2^23 - 1, so 0 and 1 both
//   occur and every value has the same chance.
// - Range(float a, float b): a + (b - a) * Value(), exactly b when Value() is 1,
//   kept between a and b against rounding (either may be the larger).
// - Range(int min, int max): min + floor(draw * (max - min) / 2^32), in
//   [min, max); min, without a draw, when max <= min. One draw each, no
//   rejection loop.
class Random {
 public:
  struct State {
    std::array<std::uint32_t, 4> words{};
    bool operator==(const State&) const = default;
  };

  static void InitState(std::uint32_t seed);
  static std::uint32_t NextUInt() {
    ++draws_;
    auto& w = state_.words;
    std::uint32_t t = w[0] ^ (w[0] << 11);
    w[0] = w[1];
    w[1] = w[2];
    w[2] = w[3];
    w[3] = w[3] ^ (w[3] >> 19) ^ t ^ (t >> 8);
    return w[3];
  }
  // How many draws were made so far (every draw above is one), and moving
  // on by n draws without making them: a result known to be the same as last
  // time still takes its draws, and later draws stay where they were.
  static std::uint64_t Draws() { return draws_; }
  static void Skip(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) (void)NextUInt();
  }
  static float Value();
  static float Range(float min, float max);
  static int Range(int min, int max);

  // Saving and restoring the exact position in the sequence. An all-zero
  // state (which xorshift can never leave) is refused with a log line.
  static State GetState() { return state_; }
  static void SetState(const State& state);

 private:
  static constinit inline State state_ = {detail::SeededWords(0)};
  static constinit inline std::uint64_t draws_ = 0;
};

}  // namespace host
