/*
 * Writes and reads the play statistics of one user level, next to the framework's part of the same
 * record. Each key is the caller's prefix plus the field name, so both methods must spell it alike
 * and a new field needs a line in each.
 */
#include "title/qv_persistence_user_level_prefs.h"

namespace Qv {

void QvPersistenceUserLevelPrefs::OnPrefsIsSaving(const std::string& prefix) {
  PersistenceUserLevelPrefs::OnPrefsIsSaving(prefix);
  SaveBool(prefix + "IsLevelStarted", IsLevelStarted);
  SaveBool(prefix + "IsLevelRestarting", IsLevelRestarting);
  SaveInt(prefix + "NumberOfLevelRestarting", NumberOfLevelRestarting);
  SaveBool(prefix + "IsCoinsPaidForPlayingLevel", IsCoinsPaidForPlayingLevel);
  SaveFloat(prefix + "PlayTime", PlayTime);
  SaveInt(prefix + "Score", Score);
  SaveInt(prefix + "HighestScore", HighestScore);
  SaveInt(prefix + "LifeNumber", LifeNumber);
  SaveInt(prefix + "EarnedCoinsOnLevel", EarnedCoinsOnLevel);
  SaveInt(prefix + "ChapterIndex", ChapterIndex);
  SaveFloat(prefix + "ChapterPoints", ChapterPoints);
}

// Each field passes its present value as the fallback. A key missing from the store, such as one
// for a field added later, therefore leaves the field as it was: the default on a fresh record,
// the old value on a reused one.
void QvPersistenceUserLevelPrefs::OnPrefsIsLoading(const std::string& prefix) {
  PersistenceUserLevelPrefs::OnPrefsIsLoading(prefix);
  IsLevelStarted = LoadBool(prefix + "IsLevelStarted", IsLevelStarted);
  IsLevelRestarting = LoadBool(prefix + "IsLevelRestarting", IsLevelRestarting);
  NumberOfLevelRestarting = LoadInt(prefix + "NumberOfLevelRestarting", NumberOfLevelRestarting);
  IsCoinsPaidForPlayingLevel = LoadBool(prefix + "IsCoinsPaidForPlayingLevel", IsCoinsPaidForPlayingLevel);
  PlayTime = LoadFloat(prefix + "PlayTime", PlayTime);
  Score = LoadInt(prefix + "Score", Score);
  HighestScore = LoadInt(prefix + "HighestScore", HighestScore);
  LifeNumber = LoadInt(prefix + "LifeNumber", LifeNumber);
  EarnedCoinsOnLevel = LoadInt(prefix + "EarnedCoinsOnLevel", EarnedCoinsOnLevel);
  ChapterIndex = LoadInt(prefix + "ChapterIndex", ChapterIndex);
  ChapterPoints = LoadFloat(prefix + "ChapterPoints", ChapterPoints);
}

}  // namespace Qv
