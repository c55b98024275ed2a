/*
 * Turns raw 32-bit draws into floats and bounded integers, and sets the shared state they come
 * from; the draw counter is left alone by seeding and restoring.
 */
#include "host/core/random.h"

#include "host/core/log.h"

namespace host {

void Random::InitState(std::uint32_t seed) { state_.words = detail::SeededWords(seed); }

float Random::Value() {
  constexpr std::uint32_t kMask = (1u << 23) - 1u;
  return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

float Random::Range(float min, float max) {
  float t = Value();
  // Rounding in min + (max - min) could miss max.
  if (t >= 1.0f) return max;
  float r = min + (max - min) * t;
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  return r < lo ? lo : (r > hi ? hi : r);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow int. With min 1, max 7 and draw 2^31, span is 6,
  // offset 3, result 4.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  auto offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

void Random::SetState(const State& state) {
  if (state == State{}) {
    Log::Error("Random: SetState: an all-zero state is not a valid state");
    return;
  }
  state_ = state;
}

}  // namespace host
