#pragma once

#include <unordered_map>

#include "core/int2.h"
#include "host/core/ref.h"

class IChip;

// ---- What a chip kind declares to come out of generators --------------------

// The kind can come out of a generator.
class IGenerated {
 public:
  virtual ~IGenerated() = default;
};
// Dropped with a per-generator probability.
class IGeneratedWithProbability : public virtual IGenerated {};
// Dropped where the design allows it, while its own condition holds.
class IGeneratedWithCondition : public virtual IGenerated {
 public:
  virtual bool GenerationCondition() = 0;
};

// ---- The rules that decide a drop --------------------------------------------

// Whether one chip kind is dropped now at the generator at a position.
class GeneratedChipController {
 public:
  virtual ~GeneratedChipController() = default;
  virtual bool CanItBeGenerated(Kestav::GameCore::int2 position) = 0;
};

class GeneratedWithProbability : public GeneratedChipController {
 public:
  static constexpr const char* keyFormat = "probability_{0}";

  std::unordered_map<Kestav::GameCore::int2, float> mask;

  // Stores the probability clamped to 0..1.
  void SetProbabilityMask(Kestav::GameCore::int2 position, float probability);
  // 0 for a position never set.
  float GetMask(Kestav::GameCore::int2 position) const;
  // A draw of the engine random below the position's probability.
  bool CanItBeGenerated(Kestav::GameCore::int2 position) override;
};

class GeneratedWithCondition : public GeneratedChipController {
 public:
  static constexpr const char* keyFormat = "condition_{0}";

  // The kind's template (an IGeneratedWithCondition).
  host::Ref<IChip> chip;
  std::unordered_map<Kestav::GameCore::int2, bool> mask;

  explicit GeneratedWithCondition(IChip* _chip = nullptr) : chip(_chip) {}
  void SetConditionMask(Kestav::GameCore::int2 position, bool enable) { mask[position] = enable; }
  // false for a position never set.
  bool GetMask(Kestav::GameCore::int2 position) const;
  // Allowed at the position and the kind's condition holds.
  bool CanItBeGenerated(Kestav::GameCore::int2 position) override;
};
