#pragma once

#include <string>

#include "framework/common/persistence_user_level_prefs.h"

namespace Qv {

// The game's record of one level of a user: the framework's record plus play
// statistics. Clearing a record only names it; the statistics stay.
class QvPersistenceUserLevelPrefs : public Zelvo::Common::PersistenceUserLevelPrefs {
 public:
  bool IsLevelStarted = false;
  bool IsLevelRestarting = false;
  int NumberOfLevelRestarting = 0;
  bool IsCoinsPaidForPlayingLevel = false;
  float PlayTime = 0.0f;
  int Score = 0;
  int HighestScore = 0;
  int LifeNumber = 0;
  int EarnedCoinsOnLevel = 0;
  int ChapterIndex = 0;
  float ChapterPoints = 0.0f;

  void OnPrefsIsSaving(const std::string& prefix) override;
  void OnPrefsIsLoading(const std::string& prefix) override;
};

}  // namespace Qv
