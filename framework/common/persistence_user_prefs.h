/*
 * Declares a user's record as plain public fields with virtual hooks for the title's subclass. The
 * base hooks give neutral answers, so a record without a subclass works but has no levels. A
 * subclass with levels overrides both OnNewLevelPrefs overloads and OnGettingLevelPrefs together,
 * since resizing calls all three.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/persistence_prefs_core.h"
#include "framework/common/persistence_user_level_prefs.h"
#include "framework/toolkit/toolkit_values.h"

namespace Zelvo::Common {

// One user's saved record: language, volumes, masks, review state, ranked
// score, where to continue, the last played level and the level records.
// The level list and its factory belong to a subclass.
class PersistenceUserPrefs : public PersistencePrefsCore {
 public:
  // Saved as the number, so renumbering a member would change what existing stores mean.
  enum class ContinuePlaces { Default = 0, Home = 1, Map = 2, LastLevel = 3 };
  // Found by argument-dependent lookup; the argument only selects the enum. A new member needs a
  // row here and a larger array size.
  friend constexpr std::array<Toolkit::EnumMember<ContinuePlaces>, 4> EnumMembers(ContinuePlaces) {
    return {{{"Default", ContinuePlaces::Default},
             {"Home", ContinuePlaces::Home},
             {"Map", ContinuePlaces::Map},
             {"LastLevel", ContinuePlaces::LastLevel}}};
  }
  using LevelList = std::vector<std::unique_ptr<PersistenceUserLevelPrefs>>;

  PersistenceUserPrefs() = default;

  // Copied by Clone but not saved, so loading leaves it as it was.
  int Index = -1;
  std::string Name;
  int FirstRunYearsAndDays = -1;
  int GameRunNumber = 0;
  std::string LanguageCode;
  int TooltipsMask = 0;
  int TooltipsMask2 = 0;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  float ScreenAspect = 0.0f;
  float SoundVolume = 1.0f;
  float MusicVolume = 1.0f;
  bool EcoMode = false;
  bool TapFreeMode = false;
  bool TapFreeModeAtFirst = false;
  int AchivementsMask = 0;
  int AchivementsShownMask = 0;
  bool IsLoggedInFB = false;
  int RankedScore = 0;
  bool IsReviewing = true;
  int LastReviewingYearsAndDays = -1;
  ContinuePlaces ContinuePlace = ContinuePlaces::Default;
  int LastPlayedLevelIndex = -1;

  void OnPrefsIsSaving(const std::string& prefix) override;
  void OnPrefsIsLoading(const std::string& prefix) override;
  // A field-by-field copy; the copy holds no level records.
  virtual std::unique_ptr<PersistenceUserPrefs> Clone() const;
  virtual void OnRefreshingAsCurrentUser();
  virtual int OnGettingAchivementMask(const std::string& /*name*/) const { return 0; }
  virtual std::string OnGettingAchivementName(int /*mask*/) const { return {}; }
  // Called when the length changes, with the old records already moved out. They are moved back
  // afterwards, so an override only has to provide the places.
  virtual void OnNewLevelPrefs(int /*newLength*/) {}
  // Makes one record for a new place; nullptr leaves that place empty.
  virtual std::unique_ptr<PersistenceUserLevelPrefs> OnNewLevelPrefs() { return nullptr; }
  // Asked again after each resize; the list stays the subclass's own.
  virtual LevelList* OnGettingLevelPrefs() { return nullptr; }

  LevelList* LevelsPrefs() { return OnGettingLevelPrefs(); }
  int LevelsNumber();
  // An index of -1 gives nullptr, but one beyond the list makes the list grow.
  PersistenceUserLevelPrefs* LastPlayedLevel() { return SeekLevel(LastPlayedLevelIndex); }
  PersistenceUserLevelPrefs* SeekLevel(int levelIndex);
  PersistenceUserLevelPrefs* SeekLevel(const std::string& name);
  void ResizeLevels(int newLength);

  int GetAchivementMask(const std::string& name) const { return OnGettingAchivementMask(name); }
  std::string GetAchivementName(int mask) const { return OnGettingAchivementName(mask); }

  void NewRankedScoreFromGame(int score, bool isForcedOverwriting);
  void NewRankedScoreFromFB(int score);
  void RefreshRankedScore() { RefreshRankedScoreOnFB(); }
  void RefreshRankedScoreOnFB();
  void RefreshRankedScoreOnGameCenter() {}

 protected:
  // Copies this record's own fields into a fresh subclass record.
  void CopyFieldsTo(PersistenceUserPrefs& target) const;
};

}  // namespace Zelvo::Common
