#pragma once

#include <vector>

#include "core/int2.h"
#include "host/math/vector3.h"
#include "match3/story/action_info.h"

class MatchPairEvolveRule;

// The pair-evolve rule of the running level, or nullptr.
MatchPairEvolveRule* CurrentPairEvolveRule();

// Limits board input to the listed slots (an empty list blocks every slot).
class ActionLimitInteraction : public ActionOf<ActionLimitInteraction> {
 public:
  static constexpr const char* kClassName = "ActionLimitInteraction";
  std::vector<Kestav::GameCore::int2> slots;
  bool disable = false;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
};

// Limits board input to the slots a rule query finds, or marks a map button.
class ActionLimitInteractionAdvanced : public ActionOf<ActionLimitInteractionAdvanced> {
 public:
  static constexpr const char* kClassName = "ActionLimitInteractionAdvanced";
  enum class LimitTypes : int {
    NoActive = -1,
    Clickable = 0,
    MatchingPair = 1,
    TopDraggingToEmpty = 2,
    Coin = 3,
    MapShop = 4,
    MapSpining = 5
  };

  LimitTypes limitType = LimitTypes::NoActive;
  bool disable = false;

  static inline LimitTypes activeLimitType = LimitTypes::NoActive;
  static inline bool activeLimitIsOnPos = false;
  static inline host::Vector3 activeLimitPos{};
  static inline float activeLimitSize = 0.f;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;

  static void ResetStatics();
  // Until the player's next move spends one (with a level) or the limit in
  // force changes: how a hand or an outline shown on a limit knows to go.
  [[nodiscard]] static host::Routine WaitForMoveOrLimitChange();
};

// Switches the dialogue's UI blockers.
class ActionUIBlocker : public ActionOf<ActionUIBlocker> {
 public:
  static constexpr const char* kClassName = "ActionUIBlocker";
  bool blocked = true;

  void Serialize(pugi::xml_node element) const override { script::WriteBool(element, "blocked", blocked); }
  void Deserialize(const pugi::xml_node& element) override {
    blocked = script::BoolEquals1(element, "blocked", blocked);
  }
  host::Routine Logic() override;
};
