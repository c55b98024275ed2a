/*
 * Copies, saves and loads one user's record, manages its level list and applies its settings to
 * the running services. Saving writes the user's own fields and then lets each level record write
 * itself under a numbered prefix; loading sizes the list first and then lets the levels read the
 * same keys. The level calls hand RecordList small callbacks that lead to the virtual factories,
 * so the subclass decides where the list lives. A new ranked score is saved at once through the
 * prefs root held by PersistenceGlobals.
 */
#include "framework/common/persistence_user_prefs.h"

#include "framework/common/record_list.h"

#include <algorithm>

#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_globals.h"
#include "framework/menu/fb_manager.h"
#include "host/core/log.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

namespace {

// Without current prefs nothing is saved and the change stays in memory only.
void SaveCurrentPrefsNow() {
  if (PersistencePrefs* prefs = PersistenceGlobals::CurrentPrefs()) prefs->SaveForced();
}

// SeekName runs this after naming a spare record or trying to grow the list, even when no record
// came of it.
void MarkCurrentPrefsDirty() {
  if (PersistencePrefs* prefs = PersistenceGlobals::CurrentPrefs()) prefs->SetDirty();
}

}  // namespace

// A new field needs a line here as well as in saving and loading, or a clone starts with the
// field's default.
void PersistenceUserPrefs::CopyFieldsTo(PersistenceUserPrefs& target) const {
  target.Index = Index;
  target.Name = Name;
  target.FirstRunYearsAndDays = FirstRunYearsAndDays;
  target.GameRunNumber = GameRunNumber;
  target.LanguageCode = LanguageCode;
  target.TooltipsMask = TooltipsMask;
  target.TooltipsMask2 = TooltipsMask2;
  target.ScreenWidth = ScreenWidth;
  target.ScreenHeight = ScreenHeight;
  target.ScreenAspect = ScreenAspect;
  target.SoundVolume = SoundVolume;
  target.MusicVolume = MusicVolume;
  target.EcoMode = EcoMode;
  target.TapFreeMode = TapFreeMode;
  target.TapFreeModeAtFirst = TapFreeModeAtFirst;
  target.AchivementsMask = AchivementsMask;
  target.AchivementsShownMask = AchivementsShownMask;
  target.IsLoggedInFB = IsLoggedInFB;
  target.RankedScore = RankedScore;
  target.IsReviewing = IsReviewing;
  target.LastReviewingYearsAndDays = LastReviewingYearsAndDays;
  target.ContinuePlace = ContinuePlace;
  target.LastPlayedLevelIndex = LastPlayedLevelIndex;
}

// Makes the base type, which has no level list. A subclass overrides this to create its own type
// and fills it with CopyFieldsTo.
std::unique_ptr<PersistenceUserPrefs> PersistenceUserPrefs::Clone() const {
  auto copy = std::make_unique<PersistenceUserPrefs>();
  CopyFieldsTo(*copy);
  return copy;
}

void PersistenceUserPrefs::OnPrefsIsSaving(const std::string& prefix) {
  SaveString(prefix + "Name", Name);
  SaveInt(prefix + "FirstRunYearsAndDays", FirstRunYearsAndDays);
  SaveInt(prefix + "GameRunNumber", GameRunNumber);
  SaveString(prefix + "LanguageCode", LanguageCode);
  // A copy outside the user's prefix, which OnPrefsIsLoading does not read. An empty code leaves
  // the earlier global value in place.
  if (!LanguageCode.empty()) SaveString("Global.LanguageCode", LanguageCode);
  SaveInt(prefix + "TooltipsMask", TooltipsMask);
  SaveInt(prefix + "TooltipsMask2", TooltipsMask2);
  SaveBool(prefix + "EcoMode", EcoMode);
  SaveBool(prefix + "TapFreeMode", TapFreeMode);
  SaveBool(prefix + "TapFreeModeAtFirst", TapFreeModeAtFirst);
  SaveFloat(prefix + "SoundVolume", SoundVolume);
  SaveFloat(prefix + "MusicVolume", MusicVolume);
  SaveInt(prefix + "AchivementsMask", AchivementsMask);
  SaveInt(prefix + "AchivementsShownMask", AchivementsShownMask);
  SaveInt(prefix + "ScreenWidth", ScreenWidth);
  SaveInt(prefix + "ScreenHeight", ScreenHeight);
  SaveFloat(prefix + "ScreenAspect", ScreenAspect);
  SaveBool(prefix + "IsLoggedInFB", IsLoggedInFB);
  SaveInt(prefix + "RankedScore", RankedScore);
  SaveBool(prefix + "IsReviewing", IsReviewing);
  SaveInt(prefix + "LastReviewingYearsAndDays", LastReviewingYearsAndDays);
  SaveInt(prefix + "ContinuePlace", static_cast<int>(ContinuePlace));
  SaveInt(prefix + "Level.Last", LastPlayedLevelIndex);
  const int count = LevelsNumber();
  SaveInt(prefix + "Level.Number", count);
  if (LevelList* levels = LevelsPrefs()) {
    for (int l = 0; l < count; ++l) {
      // Empty places are skipped but still counted, so numbers match places: with prefix "User.0."
      // the record at place 3 writes its name to "User.0.Level.3.Name".
      if (auto& level = (*levels)[static_cast<std::size_t>(l)]) {
        level->OnPrefsIsSaving(prefix + "Level." + host::text::ToString(l) + ".");
      }
    }
  }
}

void PersistenceUserPrefs::OnPrefsIsLoading(const std::string& prefix) {
  // Each field is its own fallback, so a missing key leaves it unchanged. The level count and the
  // last played level fall back to 0 and -1 instead.
  Name = LoadString(prefix + "Name", Name);
  FirstRunYearsAndDays = LoadInt(prefix + "FirstRunYearsAndDays", FirstRunYearsAndDays);
  GameRunNumber = LoadInt(prefix + "GameRunNumber", GameRunNumber);
  LanguageCode = LoadString(prefix + "LanguageCode", LanguageCode);
  TooltipsMask = LoadInt(prefix + "TooltipsMask", TooltipsMask);
  TooltipsMask2 = LoadInt(prefix + "TooltipsMask2", TooltipsMask2);
  EcoMode = LoadBool(prefix + "EcoMode", EcoMode);
  TapFreeMode = LoadBool(prefix + "TapFreeMode", TapFreeMode);
  TapFreeModeAtFirst = LoadBool(prefix + "TapFreeModeAtFirst", TapFreeModeAtFirst);
  SoundVolume = LoadFloat(prefix + "SoundVolume", SoundVolume);
  MusicVolume = LoadFloat(prefix + "MusicVolume", MusicVolume);
  AchivementsMask = LoadInt(prefix + "AchivementsMask", AchivementsMask);
  AchivementsShownMask = LoadInt(prefix + "AchivementsShownMask", AchivementsShownMask);
  ScreenWidth = LoadInt(prefix + "ScreenWidth", ScreenWidth);
  ScreenHeight = LoadInt(prefix + "ScreenHeight", ScreenHeight);
  ScreenAspect = LoadFloat(prefix + "ScreenAspect", ScreenAspect);
  IsLoggedInFB = LoadBool(prefix + "IsLoggedInFB", IsLoggedInFB);
  RankedScore = LoadInt(prefix + "RankedScore", RankedScore);
  IsReviewing = LoadBool(prefix + "IsReviewing", IsReviewing);
  LastReviewingYearsAndDays = LoadInt(prefix + "LastReviewingYearsAndDays", LastReviewingYearsAndDays);
  ContinuePlace = static_cast<ContinuePlaces>(LoadInt(prefix + "ContinuePlace", static_cast<int>(ContinuePlace)));
  // A damaged store may hold a negative count; no levels then.
  ResizeLevels(std::max(0, LoadInt(prefix + "Level.Number", 0)));
  // Fetched after the resize, which may change the list the subclass hands out. Level records that
  // survived the resize are reused, and their present values serve as fallbacks.
  if (LevelList* levels = LevelsPrefs()) {
    for (std::size_t l = 0; l < levels->size(); ++l) {
      if (auto& level = (*levels)[l]) {
        level->OnPrefsIsLoading(prefix + "Level." + host::text::ToString(static_cast<int>(l)) + ".");
      }
    }
  }
  LastPlayedLevelIndex = LoadInt(prefix + "Level.Last", -1);
}

int PersistenceUserPrefs::LevelsNumber() {
  const LevelList* levels = LevelsPrefs();
  return levels ? static_cast<int>(levels->size()) : 0;
}

// Asking past the end grows the list: with 2 records, index 4 resizes it to 5 and makes records 2,
// 3 and 4. Unlike the search by name, this does not mark the prefs dirty.
PersistenceUserLevelPrefs* PersistenceUserPrefs::SeekLevel(int levelIndex) {
  return RecordList::SeekIndex<PersistenceUserLevelPrefs>(
      levelIndex, [this] { return LevelsPrefs(); }, [this](int n) { ResizeLevels(n); });
}

// The match is exact. If several records are unnamed, the last of them takes the name, as the scan
// overwrites its spare on each find.
PersistenceUserLevelPrefs* PersistenceUserPrefs::SeekLevel(const std::string& name) {
  return RecordList::SeekName<PersistenceUserLevelPrefs>(
      name, [this] { return LevelsPrefs(); }, [this](int n) { ResizeLevels(n); }, [] { MarkCurrentPrefsDirty(); });
}

// The two OnNewLevelPrefs overloads differ in role: the one with a length makes the list, the
// other a single record. Shrinking destroys the records past the new length, so pointers to them
// from SeekLevel dangle; kept records stay at their addresses.
void PersistenceUserPrefs::ResizeLevels(int newLength) {
  RecordList::Resize<PersistenceUserLevelPrefs>(
      newLength, [this] { return LevelsPrefs(); }, [this](int n) { OnNewLevelPrefs(n); },
      [this] { return OnNewLevelPrefs(); });
}

void PersistenceUserPrefs::OnRefreshingAsCurrentUser() {
  if (PersistenceGlobals::IsConsoleOn()) {
    host::Log::Info("PG: OnRefreshingAsCurrentUser: Current language:" + LanguageCode);
  }
  PersistenceGlobals* services = PersistenceGlobals::Instance();
  if (services == nullptr) return;
  if (!LanguageCode.empty()) {
    services->ChangeLanguage(LanguageCode);
    // The record takes over the code the services report after the change, so the next save stores
    // that one.
    LanguageCode = services->LanguageCode();
  }
  // The volumes are refreshed even when the record has no language.
  services->RefreshSoundVolume();
  services->RefreshMusicVolume();
}

// Only a lower score is dropped: with 500 stored, 400 is ignored unless forced, while another 500
// is saved and sent again. The score is stored before it is sent, because the sending reads
// RankedScore.
void PersistenceUserPrefs::NewRankedScoreFromGame(int score, bool isForcedOverwriting) {
  if (score < RankedScore && !isForcedOverwriting) return;
  RankedScore = score;
  SaveCurrentPrefsNow();
  RefreshRankedScoreOnFB();
}

// The score came from the social network, so it is not sent back. There is no forced case: a lower
// score cannot replace the stored one.
void PersistenceUserPrefs::NewRankedScoreFromFB(int score) {
  if (score < RankedScore) return;
  RankedScore = score;
  SaveCurrentPrefsNow();
}

void PersistenceUserPrefs::RefreshRankedScoreOnFB() {
  if (Services::FBManager* social = Services::FBManager::SupportedOfGlobals()) social->SetScore(RankedScore);
}

}  // namespace Zelvo::Common
