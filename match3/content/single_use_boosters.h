#pragma once

#include <string>
#include <vector>

#include "host/core/ref.h"
#include "match3/content/i_booster.h"

class NodeEffect;

// Adds moves to the level, each carried to the moves counter by a flight.
class ExtraMovesBooster : public ISingleUseBooster {
 public:
  int movesCount = 5;
  host::Ref<NodeEffect> effect;

  host::Routine Logic() override;
  std::string FirstMessage() override { return FirstMessageText(); }
};

// Runs one booster picked at random among those inside that suit the level.
class SurpriseBooster : public ISingleUseBooster {
 public:
  static constexpr const char* kEmittedEvent = "Suprise emitted a booster";

  std::vector<host::Ref<IBooster>> boostersInside;
  // The inner booster copy of this run; empty when none inside suits the level.
  host::Ref<IBooster> logic;

  void Initialize() override;
  void OnKill() override;
  host::Routine Logic() override;
  std::string FirstMessage() override;
};
