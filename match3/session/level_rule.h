#pragma once

#include <string>

#include "core/live_content.h"
#include "host/core/ref.h"
#include "match3/session/playing_mode.h"

class SlotRenderer;

// Base of the board rules: owns the playing-mode machine of one running
// level. One rule object is emitted per level from the template the design
// names (SessionInfo::rule).
class LevelRule : public Kestav::GameCore::ILiveContent {
 public:
  static constexpr const char* kSetModeError =
      "You can change playing mode only when current mode is Wait";

  // The pass for which colours are asked of the rule's colour generation.
  enum class GenerationType : int { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

  int movesOfferPrice = 10;
  int movesOfferCount = 5;
  // Counts the rule's matching steps; content made during a step carries it
  // as its birth date and cannot be hit by that same step.
  int matchDate = 0;
  int startMatchingDate = 0;
  bool targetIsReached = false;
  // Template of the slot background renderer that field creation emits; may be empty.
  host::Ref<SlotRenderer> slotRenderer;
  std::string soundTrack = "None";
  PlayingMode mode = PlayingMode::NA;
  int eachMoveReaction = -1;
  int matchDateMemory = -1;

  // The current mode.
  PlayingMode GetMode() const;
  // Only from Wait: sets the mode and raises Project::onPlayingModeChanged;
  // from any other mode logs kSetModeError and changes nothing.
  void SetMode(PlayingMode newMode);

  // Field creation calls this after the slot mesh and before the slots.
  virtual void OnFieldIsPrepared() {}
};
