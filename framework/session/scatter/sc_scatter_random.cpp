// The scatterer's table of random numbers: every draw of the odds dealer and
// of a scattering run comes from it, so one seed repeats a run exactly.
#include <cmath>

#include "framework/session/scatter/sc_scatter.h"
#include "host/core/random.h"

namespace Zelvo::Scatter {

void ScScatter::SetScatteringSeed(std::int32_t seedValue) {
  // The table is drawn from the host generator seeded with the value; the
  // game's own sequence is put back afterwards, so filling a table never
  // makes the rest of the game's chance repeat from a fixed seed.
  const host::Random::State saved = host::Random::GetState();
  host::Random::InitState(static_cast<std::uint32_t>(seedValue));
  randomValues.resize(randomValuesNumber);
  for (float& value : randomValues) value = host::Random::Value();
  randomIndex1 = host::Random::Range(0, randomValuesNumber);
  host::Random::SetState(saved);
}

float ScScatter::ScatteringRandom() {
  const auto count = static_cast<std::int32_t>(randomValues.size());
  // Before the table exists (or with an index set out of range) every draw is 0.
  if (randomIndex1 < 0 || randomIndex1 >= count) return 0.0f;
  const float value = randomValues[static_cast<std::size_t>(randomIndex1)];
  randomIndex1 += randomIndex1Step;
  if (randomIndex1 >= count) randomIndex1 -= count;
  return value;
}

float ScScatter::ScatteringRandom(float min, float max) { return (max - min) * ScatteringRandom() + min; }

std::int32_t ScScatter::ScatteringRandom(std::int32_t min, std::int32_t max) {
  const float r = ScatteringRandom();
  const std::int32_t v = min + static_cast<std::int32_t>(std::floor(r * static_cast<float>(max - min)));
  if (v < min) return min;
  if (v > max - 1) return max - 1;
  return v;
}

}  // namespace Zelvo::Scatter
