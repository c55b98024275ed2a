#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/int2.h"
#include "host/math/vector3.h"

#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/level_rule.h"

namespace host {
class ParticleSystem;
class Transform;
class TypeRegistry;
}
class EvolveChip;
class EvolveChipPlace;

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

  host::Ref<EvolveChipPlace> draggedChipPlace;
  host::Vector2 draggedPoint;
  bool draggedIsStarted = false;
  host::Ref<EvolveChipPlace> selectedChipPlace;
  bool isHighlighting = false;
  std::vector<host::Ref<EvolveChipPlace>> highlightingChipPlaces;
  float highlightingTimer = 0.0f;
  bool isHighlightingFading = false;
  bool isHighlightingAutoHiding = false;
  host::Ref<host::Transform> placesContainer;
  host::Ref<host::Transform> undealtPlacesContainer;
  host::Ref<host::Transform> dealtPlacesContainer;
  std::vector<host::Vector2> availablePositions;
  std::map<int, std::vector<host::Vector2>> availablePositionsByColorAndStep;
  host::Vector2 fieldCenter;
  host::Vector2 fieldMin;
  host::Vector2 fieldMax;
  host::Vector2 fieldSize;
  host::Vector2 slotSize;

  // Colour plus a hundred per step.
  static int GroupKey(ItemColor color, int step) { return static_cast<int>(color) + 100 * step; }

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

  void OnKill() override;
  host::Routine SessionModes(PlayingMode mode) override;
  void Control(bool isBegan, bool isPress, bool isOverUI, host::Vector2 point) override;

  // ---- selection and touch ----
  bool IsDragging() const { return draggedIsStarted && draggedChipPlace; }
  bool IsSelected(const EvolveChipPlace* place) const;
  bool IsSelected() const { return static_cast<bool>(selectedChipPlace); }
  bool IsSelectable(const EvolveChipPlace* place) const;
  void SelectChip(EvolveChipPlace* place, std::optional<host::Vector2> point = std::nullopt);
  void DeselectChip(EvolveChipPlace* place = nullptr);
  void BeginControlAt(EvolveChipPlace* place, host::Vector2 point);
  void EndControlAt(host::Vector2 point);
  void MovePlaceToTop(EvolveChipPlace* place);
  // Keeps the chip inside the field box; the depth stays.
  host::Vector3 FitChipPos(EvolveChip* chip, host::Vector3 pos) const;
  // The nearest chip of the same colour and step showing under the dragged one.
  EvolveChip* FindTouchingChip(EvolveChipPlace* place);
  // The chip of the topmost collider at the point, behind the given depth.
  EvolveChipPlace* PlaceAtPoint(host::Vector2 point, float minDepth) const;

  // ---- joining ----
  // The joins made in this level: the moves a pair-evolve level used (joins
  // spend none of its move count, which is the number of groups dealt).
  int joinsMade = 0;
  bool Joining(EvolveChipPlace* selectedPlace, EvolveChipPlace* controlledPlace);
  bool Joining(const std::vector<EvolveChip*>& chips);
  EvolveChip* EvolveMatchingChips(const std::vector<EvolveChip*>& chips, int chipIndexToKeepPos);

  // ---- places ----
  void PlaceItOnUndealt(EvolveChip* chip);
  void UnplaceIt(EvolveChip* chip);
  void UnplaceFrom(EvolveChipPlace* place);
  void UndealPlace(EvolveChipPlace* place);
  void MoveChipToOtherPlace(EvolveChip* chip, EvolveChipPlace* place);
  void RefreshPlace(EvolveChipPlace* place);
  void RemovePlace(EvolveChipPlace* place);
  void DeletePlaces();
  // The dealt places passing every set flag, in stacking (child) order.
  std::vector<EvolveChipPlace*> GetPlaces(int filter) const;
  static void NamePlace(EvolveChipPlace* place);

  // ---- counters and queries ----
  int GetTargetCounter() const;
  int GetChipCounter() const;
  int GetCoinCounter() const;
  bool IsTargetChip(const EvolveChipPlace* place) const;
  bool IsTargetPlace(const EvolveChipPlace* place) const;
  void MakeCollectingEffect(EvolveChip* chip);
  std::vector<EvolveChip*> FindMatchingChips(bool isTopPair, int limit) const;
  std::vector<EvolveChip*> FindMatchingChips(bool limitToMatchNumber) const {
    return FindMatchingChips(true, limitToMatchNumber ? MatchNumber : 0);
  }
  std::vector<Kestav::GameCore::int2> FindMatchingSlots(bool isTopPair, int limit) const;
  std::vector<EvolveChip*> FindCoinChips(int limit) const;
  std::vector<Kestav::GameCore::int2> FindCoinSlots(int limit) const;
  void AddEmptySlotToDrag(std::vector<Kestav::GameCore::int2>& slots) const;
  bool IsActiveSlot(int x, int y) const;
  bool IsActiveSlot(Kestav::GameCore::int2 pos) const { return IsActiveSlot(pos.x, pos.y); }

  // ---- highlight ----
  void ShowHighlightOnChips(const std::vector<EvolveChip*>& chips, bool isAutoHiding);
  void ShowHighlightOnSlots(const std::vector<Kestav::GameCore::int2>& slots, bool isAutoHiding);
  // Starts the shown highlight's wiggle over now (a tap it did not allow).
  void RepeatHighlight();
  void HideHighlight();
  void KillHighlight();
  struct HighlightRatios {
    float ratio = 0.0f;      // the wiggle, in a window round the middle of the period
    float ratioLoop = 0.0f;  // the swell over the whole period
  };
  HighlightRatios GetHighlightRatios(float timer) const;
  // Where in a highlight period the wiggle begins (centred on the period).
  float WiggleStart() const;
  host::Routine HintRoutine();

  // ---- the deal ----
  void CreateChips();
  // The chips still on undealt places, in the container's order.
  std::vector<EvolveChip*> UndealtChips() const;
  void PrepareField();
  void DealAloneChip(EvolveChip* chip, int step, int order, host::Vector3 pos, bool isTarget,
                     EvolveChipPlace* parent);
  void DealMatchingChips(const std::vector<EvolveChip*>& chips, int step, int order, float z,
                         EvolveChipPlace* parent);

 private:
  void PlaySound(const std::string& name);
  void ProcessHighlight(float time);
  bool hintRunning_ = false;
};

// "MatchPairEvolveRule" with its settings and "MatchPairEvolveRule.Types".
void RegisterPairEvolveRuleTypes(host::TypeRegistry& registry);
