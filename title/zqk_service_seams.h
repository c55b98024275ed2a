#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class Component;
class GameObject;
class Transform;
}  // namespace host

class ILevelGoal;
class LevelDesign;
class LevelRule;

namespace Qv {

// What the game service asks of kit classes that live in later layers (the
// player profile, the goal kinds, the pair-evolve rule, the level-rule helper,
// the debug panel, the bug-report mail, the UI canvas). Each layer fills its
// entries when it exists; an empty entry gives the stated default.
struct ZQKServiceSeams {
  // ---- the player profile (CurrentUser.main) ----
  // The count of an inventory item; unset: no profile, every count reads 0.
  static inline std::function<int(int itemId)> GetItemCount;
  // Stores a count; unset: nothing is stored.
  static inline std::function<void(int itemId, int count)> SetItemCount;
  // Writes the profile to the device.
  static inline std::function<void()> SaveProfile;
  static inline std::function<void(bool value)> SetSkipCoinLog;
  // Every item counter on screen re-reads its count.
  static inline std::function<void()> RefreshItemCounters;

  // One level's statistics record of the profile.
  struct LevelStatistic {
    int bestScore = 0;
    bool mapDialogIsPlayed = false;
    bool levelDialogIsPlayed = false;
  };
  // Gets or creates the record of the level and runs the action on it.
  static inline std::function<void(int level, const std::function<void(LevelStatistic&)>& action)>
      UpdateLevelStatistic;
  // The numbers of the level assistant's designs, in its order.
  static inline std::function<std::vector<int>()> LevelNumbers;
  // Refreshes every level map in the scene.
  static inline std::function<void()> RefreshLevelMaps;

  // ---- rules and goals ----
  // The rule is (or derives from) the pair-evolve rule; unset: never.
  static inline std::function<bool(const LevelRule& rule)> IsPairEvolveRule;

  // What an unfinished goal still lacks, as the benefit's measurement reads it.
  struct GoalFacts {
    enum class Kinds { Other, ColorCollection, Ingredients, Collection };
    enum class Pieces { Stone, Glass, Sandwich, Some };
    struct Piece {
      Pieces kind = Pieces::Some;
      int layer = 1;  // glass and sandwich layers
    };
    Kinds kind = Kinds::Other;
    std::vector<int> colorCounts;  // colour collection: the count still to collect per colour
    std::vector<Piece> pieces;     // collection: every live content of the target's exact type
  };
  // Unset: every goal is an Other goal.
  static inline std::function<GoalFacts(ILevelGoal& goal)> DescribeGoal;
  // For every live ingredient chip whose slot holds an ingredient path: its
  // distance to the holder. Unset: none.
  static inline std::function<std::vector<int>()> IngredientDistances;

  // ---- the level-rule helper (LevelRuleHelper) ----
  // Each unset entry falls back to the kit's LevelRuleHelper: found on the
  // rule object, cloned from the default template, initialised directly.
  // The first helper on the rule object or its active children.
  static inline std::function<host::Component*(LevelRule& rule)> FindLevelRuleHelper;
  // A helper made from the template under the parent.
  static inline std::function<host::Component*(host::Component& helperTemplate, host::Transform& parent)>
      CreateLevelRuleHelper;
  static inline std::function<void(host::Component& helper, LevelDesign* design, LevelRule* rule)>
      InitializeLevelRuleHelper;

  // ---- the debug panel (DebugPanel.main) ----
  // Whether the panel is locked; nullopt when there is no panel.
  static inline std::function<std::optional<bool>()> DebugPanelLocked;
  // Makes the send-log button usable again; false when there is no panel or button.
  static inline std::function<bool()> EnableSendLogButton;

  // ---- the bug-report mail ----
  static inline std::function<void(bool isForced)> SendBugReportMail;

  // ---- the tester code panel ----
  // The text of the panel's text input; nullptr when it has none.
  static inline std::function<std::string*(host::GameObject& panel)> TesterLoginInput;

  // ---- the UI canvas scaler ----
  static inline std::function<host::Vector2(host::Component& scaler)> GetReferenceResolution;
  static inline std::function<void(host::Component& scaler, host::Vector2 resolution)> SetReferenceResolution;

  // ---- the main camera, for the custom cursor ----
  // The world point of a screen point at a depth; unset: the point itself.
  static inline std::function<host::Vector3(host::Vector3 screenPoint)> ScreenToWorldPoint;
  // The camera's orthographic size; unset: the cursor's camera size (scale 1).
  static inline std::function<std::optional<float>()> CameraOrthographicSize;

  // Empties every entry (tests).
  static void ResetForTests();
};

}  // namespace Qv
