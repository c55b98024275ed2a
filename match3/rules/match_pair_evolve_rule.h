#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/level_rule.h"

namespace host {
class ParticleSystem;
class TypeRegistry;
}

// The board rule that leaves the grid: the chips lie as overlapping, rotated
// pictures over the field; the player drags one onto its match or taps both.
// Depending on the type, identical pairs are collected, small steps evolve
// into targets, or two halves rejoin.
class MatchPairEvolveRule : public LevelRule, public ILevelRuleFiltering, public ISounded {
 public:
  enum class Types : int { MatchingPair = 0, Evolving = 1, MatchingHalves = 2 };
  // A dealt place passes when every set flag holds.
  enum class GetPlacesFilters : int {
    All = 0,
    NoChip = 1,
    Chip = 2,
    StepNot0 = 4,
    StepTop = 8,
    Coin = 16,
    OnPlace = 32,
  };

  Types Type = Types::MatchingPair;
  // Chips per group and per join; drag and tap joins only work with 2.
  int MatchNumber = 2;
  // Chips of one colour and step are dealt at least this many chip sizes apart.
  int MatchingChipDistance = 1;
  // Percent of an evolving target's full split tree counted against the budget.
  int EvolvingCutRatio = 75;
  // Percent chance of dealing a fresh colour and step rather than a repeat.
  int PairMatchingUndealtRatio = 75;
  int OrderStep = 4;
  // Negative: each chip dealt later lies nearer the camera.
  float ZStep = -0.01f;
  // Random jitter of a dealt position, in slot sizes.
  float Offset = 1.0f;
  // Slots closer than this to the design's edge are left out.
  int SlotBorder = 1;
  float DraggingTreshold = 0.1f;
  host::Ref<host::ParticleSystem> CollectingPx;
  host::Ref<host::ParticleSystem> CollectingMiniPx;
  float CollectPxOffsetZ = 0.0f;
  float CollectPxScale = 1.0f;
  float HighlightLoopTime = 1.0f;
  float HighlightOffsetTime = 0.1f;
  int HighlightOffsetLoop = 2;
  host::Vector2 HighlightOffset;
  float HighlightRotation = 0.0f;
  float HighlightScale = 1.0f;
  // Seconds of Wait before a hint; 0 or less: no hints.
  float HintDelay = 25.0f;
  std::vector<int> ComboScores = {1, 2, 3, 5, 7, 10, 12, 15};
  // Seconds within which the next evolution continues the combo.
  float ComboScoreTimeLimit = 3.0f;

  float comboScoreTimer = 0.0f;
  int comboScoreIndex = 0;

  bool IsEvolving() const { return Type == Types::Evolving; }
  bool IsMatchingPair() const { return Type == Types::MatchingPair; }
  bool IsMatchingHalves() const { return Type == Types::MatchingHalves; }

  // "NoBoosters", "EvolveMenu" and the name of this rule's type.
  bool ChecFilter(const std::string& filter) override;
  // "Select", "Unselect", "Match", "LastMatch", "Coin".
  std::vector<std::string> GetSoundNames() override;
  // One random allowed colour for every pass of the baking.
  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                        GenerationType type) override;
  bool IsThereAnyMoves() override { return true; }
  bool IsThereAnySolutions() override { return false; }
  bool SavesSession() const override { return false; }
  bool IsPairEvolveRule() const override { return true; }

  // Resets the combo for the new level.
  void OnFieldIsPrepared() override;
  // Start-of-level boosters have no place on a pile of chips.
  void OnFieldIsCreated() override;
  // The combo clock runs with game time.
  void Update() override;

  // The score of the next evolution: the combo climbs while evolutions
  // follow each other within ComboScoreTimeLimit and starts over after it.
  int ProcessScoreOnCollectingChip();
};

// "MatchPairEvolveRule" with its settings and "MatchPairEvolveRule.Types".
void RegisterPairEvolveRuleTypes(host::TypeRegistry& registry);
