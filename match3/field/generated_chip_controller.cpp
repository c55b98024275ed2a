#include "match3/field/generated_chip_controller.h"

#include <algorithm>

#include "host/core/random.h"
#include "match3/field/i_chip.h"

void GeneratedWithProbability::SetProbabilityMask(Kestav::GameCore::int2 position, float probability) {
  // A NaN from a damaged record counts as 0.
  mask[position] = probability > 0.0f ? std::min(probability, 1.0f) : 0.0f;
}

float GeneratedWithProbability::GetMask(Kestav::GameCore::int2 position) const {
  auto it = mask.find(position);
  return it == mask.end() ? 0.0f : it->second;
}

bool GeneratedWithProbability::CanItBeGenerated(Kestav::GameCore::int2 position) {
  // Every kind draws, even one that can never come here (probability 0):
  // the random sequence of a level follows the kinds the catalogue holds.
  return host::Random::Value() < GetMask(position);
}

bool GeneratedWithCondition::GetMask(Kestav::GameCore::int2 position) const {
  auto it = mask.find(position);
  return it != mask.end() && it->second;
}

bool GeneratedWithCondition::CanItBeGenerated(Kestav::GameCore::int2 position) {
  if (!GetMask(position)) return false;
  auto* kind = dynamic_cast<IGeneratedWithCondition*>(chip.get());
  return kind != nullptr && kind->GenerationCondition();
}
