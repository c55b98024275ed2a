#pragma once

#include <memory>
#include <vector>

#include "core/area.h"
#include "core/ordered_map.h"
#include "host/core/ref.h"
#include "match3/field/item_color.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"

class IChipPhysic;
class ILevelGoal;
class IReactionProvider;

// The level being played. One object per started level; the one in play is
// SessionInfo::current(), which keeps the last session until the next one
// replaces it (the result pages still read it).
class SessionInfo {
 public:
  static constexpr const char* sessionSaveKeyPrefix = "lastSession";
  static constexpr const char* sessionCheckSumKeyPrefix = "lastSession@";

  // Per-level switches, all on at the start.
  struct Settings {
    bool mBoostersEnable = true;
    bool sBoostersEnable = true;
    bool allowsToSave = true;
    bool showHints = true;
  };

  static SessionInfo* current() { return current_.get(); }
  // Makes the session the running one; the previous one is released.
  static SessionInfo* SetCurrent(std::unique_ptr<SessionInfo> session);

  Settings settings;
  // The level's falling strategy; the strategy registry keeps the kinds.
  std::shared_ptr<IChipPhysic> chipPhysic;
  int deepIndex = 0;
  bool baked = false;
  // The part of the field in play: the visible window of a deep level, else the whole field.
  Kestav::GameCore::area activeArea;
  std::vector<host::Ref<ILevelGoal>> goals;
  std::vector<std::shared_ptr<IReactionProvider>> reactions;
  host::Ref<LevelRule> rule;
  bool isPlaying = false;
  int score = 0;
  int swapEvent = 0;
  // Design colour -> the colour shown in this run, in design-colour order.
  Kestav::GameCore::OrderedMap<ItemColor, ItemColor> colorMask;
  bool boosterSelected = false;
  int starCount = 0;

  SessionInfo() = default;

  // The session's private design; none before SetDesign.
  LevelDesign* design() const { return design_.get(); }
  // The design's number (0 without a design).
  int level() const { return design_ ? design_->number : 0; }
  // Takes the design; nothing once baked.
  void SetDesign(std::unique_ptr<LevelDesign> levelDesign);
  bool IsBaked() const { return baked; }

  // Moves left: the design's movesCount (0 without a design).
  int GetMovesCount() const;
  int GetMovesCountAtStart() const;
  int GetMovesCountAdded() const;

  // Nothing for a count below 1; else adds to the score, raises
  // Project::onScoreChanged and, when the star count changed, stores it and
  // raises Project::onReachedTheStar.
  void AddScorePoint(int count);
  int GetScore() const { return score; }
  // 0..3 by the design's star scores (ties count as reached).
  int GetStarCount() const;

  // Moves the visible window of a deep level; true when it moved. Nothing
  // (false) on other levels.
  bool DeepIndexUpdate(bool force);

 private:
  static std::unique_ptr<SessionInfo> current_;
  std::unique_ptr<LevelDesign> design_;
};
