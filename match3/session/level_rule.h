#pragma once

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/side.h"
#include "match3/field/item_color.h"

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

  // The known colours of a cell's neighbours, by side.
  using Nears = std::map<Kestav::GameCore::Side, ItemColor>;
  // The candidate colours for a cell whose colour the design leaves open,
  // given the colours allowed and the neighbours' colours. The session's
  // baking relies on: a list (possibly empty) or none for AllUnkonwn and
  // EvenFinal, and a non-empty list whose first element is the choice for
  // EvenSlots and OddSlots when given a non-empty list. The board rules
  // decide; the base offers every allowed colour.
  virtual std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                                const Nears& nears, GenerationType type);
  // The rule's own attributes in the "rule" element of the saved level.
  virtual void Serialize(pugi::xml_node element) { (void)element; }
  // Reads them back; the element is empty when the save has none.
  virtual void Deserialize(pugi::xml_node element) { (void)element; }
  // False for rules whose levels are never saved (the pair-evolve rule).
  virtual bool SavesSession() const { return true; }
  // Starts the level on this rule: the opening routine and the board input.
  // The playing-mode machine supplies it; until then a started session
  // only records that it runs.
  virtual void Run() {}
};
