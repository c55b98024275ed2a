#pragma once

#include "match3/story/action_info.h"

// Hands the board back to the player for a number of moves.
class ActionWaitMoves : public ActionOf<ActionWaitMoves> {
 public:
  static constexpr const char* kClassName = "ActionWaitMoves";
  int movesNumber = 0;
  bool isRemainingMoves = false;
  bool skipMatching = false;
  bool canDrag = false;
  bool blocked = true;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
};

// Waits for the next move while an input limit exists.
class ActionWaitNextMove : public ActionOf<ActionWaitNextMove> {
 public:
  static constexpr const char* kClassName = "ActionWaitNextMove";
  bool skipMatching = false;
  bool onlyInteractive = true;

  void Serialize(pugi::xml_node element) const override { script::WriteBool(element, "skip", skipMatching); }
  void Deserialize(const pugi::xml_node& element) override {
    skipMatching = script::BoolEquals1(element, "skip", skipMatching);
  }
  host::Routine Logic() override;
};

// Waits for the one move the advanced input limit allows.
class ActionWaitNextMoveOnLimit : public ActionOf<ActionWaitNextMoveOnLimit> {
 public:
  static constexpr const char* kClassName = "ActionWaitNextMoveOnLimit";
  bool skipMatching = false;
  bool blocked = true;

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  host::Routine Logic() override;
};
