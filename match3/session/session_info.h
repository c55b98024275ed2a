#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/area.h"
#include "core/ordered_map.h"
#include "host/core/ref.h"
#include "match3/field/item_color.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/reaction_provider.h"

class IChipPhysic;
class ISlotContent;
class IBooster;

enum class StarType : int { None = 0, First = 1, Second = 2, Third = 3 };

// The level being played. One object per started level; the one in play is
// SessionInfo::current(), which keeps the last session until the next one
// replaces it (the result pages still read it).
class SessionInfo {
 public:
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

  using ColorMask = Kestav::GameCore::OrderedMap<ItemColor, ItemColor>;

  static constexpr const char* kSessionStarted = "Level Session Started";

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
  ColorMask colorMask;
  bool boosterSelected = false;
  int starCount = 0;
  // Rebuilt from a saved level: it plays on with the moves it had left.
  bool restored = false;
  // The multiple-use booster picked and waiting to run, and the boosters the
  // board's booster panel shows; the booster framework fills them.
  host::Ref<IBooster> mBooster;
  std::vector<host::Ref<IBooster>> mBoostersInTheGame;

  // An empty session (the restore fills it).
  SessionInfo() = default;
  // A new level: kills the old board's live objects, plays a clone of the
  // design (read fully first when only preloaded), builds the colour mask and
  // bakes with colour generation. Throws for a design that cannot start (a
  // rule template missing, a piece its records name that no template makes,
  // slot records repeating a position).
  explicit SessionInfo(const LevelDesign& levelDesign);
  SessionInfo(const SessionInfo&) = delete;
  SessionInfo& operator=(const SessionInfo&) = delete;
  // A selection of this session's design (a resumed level's) goes with it.
  ~SessionInfo();

  // The session's private design; none before SetDesign.
  LevelDesign* design() const { return design_.get(); }
  // The design's number (0 without a design).
  int level() const { return design_ ? design_->number : 0; }
  // Takes the design; nothing once baked.
  void SetDesign(std::unique_ptr<LevelDesign> levelDesign);
  // The mask of the current design, or the one given; nothing once baked.
  void SetMask();
  void SetMask(ColorMask mask);
  // A new colour mask for the design: the design colours Red, Green, ... (up
  // to colorCount, at most the seven real colours) mapped to the colours
  // shown in this run. Random colours come from a generator seeded by
  // Project::randomSeed times the level number. Open (Unknown) entries of
  // the design's mask list are decided once and written into that list,
  // which the design shares with its clones; nothing else of it changes.
  static ColorMask GetMask(const LevelDesign& design);
  // Emits the rule and the goals, sets the active area, the deep window and
  // the falling strategy; with colorGeneration, decides the open colours of
  // the design's records and maps them through the mask first. Throws
  // InvalidOperationError, before making anything, when the design names a
  // piece no registered template makes.
  void Bake(bool colorGeneration);
  bool IsBaked() const { return baked; }

  // Moves left: the design's movesCount (0 without a design).
  int GetMovesCount() const;
  int GetMovesCountAtStart() const;
  int GetMovesCountAdded() const;
  bool OutOfLimit() const { return GetMovesCount() <= 0; }
  // Spends one move; false (and nothing changes) when none is left.
  bool BurnMove();
  // One more move, counted as added.
  void AddMove();

  // Nothing for a count below 1; else adds to the score, raises
  // Project::onScoreChanged and, when the star count changed, stores it and
  // raises Project::onReachedTheStar.
  void AddScorePoint(int count);
  int GetScore() const { return score; }
  // The score := the design's third-star score (the testers' shortcut to a
  // won level); raises nothing. Nothing without a design.
  void ReachTheThiedStar();
  // 0..3 by the design's star scores (ties count as reached).
  int GetStarCount() const;
  StarType GetStar() const { return static_cast<StarType>(GetStarCount()); }

  // ---- Goals ---------------------------------------------------------------
  const std::vector<host::Ref<ILevelGoal>>& GetGoals() const { return goals; }
  // Latches: once every goal was complete (also with no goals) it stays true.
  bool IsCompleteTarget();
  bool IsFaildedTarget() const;
  // True once the level is complete; else whether the first goal that is a T
  // (or derived) is complete; true when there is none.
  template <class T>
  bool IsCompleteTarget() {
    if (_isCompleteTarget) return true;
    for (const auto& ref : goals)
      if (T* goal = dynamic_cast<T*>(ref.get())) return goal->IsComplete();
    return true;
  }
  // Whether a goal of exactly the type T exists.
  template <class T>
  bool IsLevelGoal() const {
    for (const auto& ref : goals)
      if (ILevelGoal* goal = ref.get(); goal != nullptr && typeid(*goal) == typeid(T)) return true;
    return false;
  }
  // The first goal of exactly the type T that counts the content (any such
  // goal for no content); none when there is none.
  template <class T>
  T* GetGoal(const ISlotContent* content = nullptr) const {
    for (const auto& ref : goals) {
      ILevelGoal* goal = ref.get();
      if (goal == nullptr || typeid(*goal) != typeid(T)) continue;
      if (content == nullptr || goal->AcceptsContent(*content)) return static_cast<T*>(goal);
    }
    return nullptr;
  }

  // ---- Reactions -----------------------------------------------------------
  void AddReaction(std::shared_ptr<IReactionProvider> provider) { reactions.push_back(std::move(provider)); }
  const std::vector<std::shared_ptr<IReactionProvider>>& GetReactions() const { return reactions; }

  // The analytics keys of this level: "Level Number:", "Score:", "Best Score:",
  // "Total Session Count:", "Session Count:", "Successed Count:",
  // "Failed Count:", "Escaped Count:", each followed by its number.
  std::vector<std::string> SessionEventKeys() const;

  // ---- The saved unfinished level ---------------------------------------------
  // The store keys: the prefixes, followed by the profile index + 1 when the
  // stored "lastUserIndex" is above 0.
  static std::string sessionSaveKey();
  static std::string sessionCheckSumKey();
  // The "session" document of this level.
  std::string ToXml() const;
  // Rebuilds a saved level; none (logged, field removed) when the text is
  // damaged, names a level that no longer exists or a template that cannot
  // be restored.
  static std::unique_ptr<SessionInfo> FromXml(std::string_view raw);
  // Writes the level and its checksum to the store; nothing when sessions are
  // not saved, for rules that are never saved, and (unless forced) while a
  // dialogue forbids saving.
  void Save(bool force);
  // The saved level when it exists and its checksum matches; it becomes the
  // selected design. None otherwise. A save whose board no longer fits the
  // level file it names (the file changed under it, or the save was edited)
  // is kept aside as damaged and gives that level afresh instead.
  static std::unique_ptr<SessionInfo> Load();
  // The number of the level the current profile left unfinished, read from
  // the saved text; none without one, or when the text names no number.
  static std::optional<int> SavedLevelNumber();
  // Keeps the saved level aside in the store (a level started over it
  // replaces it) and removes it.
  static void SetSavedSessionAside();
  static void RemoveSavedSession();
  // Deletes both keys without flushing: the level's end writes the profile
  // that holds the level's coins in the same store save.
  static void ForgetSavedSession();

  // Moves the visible window of a deep level; true when it moved. Nothing
  // (false) on other levels.
  bool DeepIndexUpdate(bool force);

 private:
  // Why a saved level's board does not fit the level file it names (which
  // `level` then points at); none when it fits, or when the text is too
  // damaged to tell (its rebuild says why).
  static std::optional<std::string> Misfit(std::string_view raw, LevelDesign*& level);
  void GenerateColors();
  void StartDeepLevel();

  static std::unique_ptr<SessionInfo> current_;
  std::unique_ptr<LevelDesign> design_;
  bool _isCompleteTarget = false;
};
