#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Transform;
}

// Where the running level reaches services that live in other parts of the
// game (field building, falling strategies, profile, pages, analytics). Each
// owner installs its function when it starts; while one is empty the level
// goes on with the stated default, which is also what headless tests use.
struct SessionServices {
  // The player's record of one level.
  struct LevelStatistic {
    int bestScore = 0;
    int totalCount = 0;
    int successedCount = 0;
    int failedCount = 0;
    int escapedCount = 0;
  };

  // The transform under which goals and effects of the field are placed
  // (default: none, the goals stay at the scene root).
  static inline std::function<host::Transform*()> fieldSceneFolder;
  // Removes the running level's field (default: kills every live object).
  static inline std::function<void()> removeField;
  // Adds coins to the current profile (default: nothing, no profile).
  static inline std::function<void(int)> addCoins;
  // The current profile's session count and its statistic of a level,
  // created in the profile when missing (default: zeros).
  static inline std::function<int()> sessionCount;
  static inline std::function<LevelStatistic(int)> levelStatistic;
  // Sends an analytics event (default: the analytics hub).
  static inline std::function<void(std::string_view, const std::vector<std::string>&)> analyticsEvent;
  // Shows a page by name (default: the page manager, when there is one).
  static inline std::function<void(std::string_view)> showPage;
  // Whether a panel animation runs now (default: the panels' own count).
  static inline std::function<bool()> panelAnimates;
  // Whether the current player has a life (default: yes).
  static inline std::function<bool()> hasLife;
  // Takes one life from the current player (default: nothing).
  static inline std::function<void()> burnLife;
  // Counts a level left before its end in the profile: the session count and
  // the level's total and escaped counts, then writes the profile (default: nothing).
  static inline std::function<void(int)> countEscape;

  static void RemoveField();
  static void AnalyticsEvent(std::string_view name, const std::vector<std::string>& keys);
  static void ShowPage(std::string_view page);
  static bool PanelAnimates();
  // Empties every function above.
  static void Reset();
};
