#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/persistence_user_prefs.h"
#include "framework/toolkit/toolkit_values.h"
#include "title/qv_persistence_user_level_prefs.h"

namespace Qv {

// The game's user record: the framework's record plus coins, the free-coin
// timer, achievement counters, two switches, tester flags and a random state.
class QvPersistenceUserPrefs : public Zelvo::Common::PersistenceUserPrefs {
 public:
  enum class Achivements : int {
    None = 0,
    PlayedConsecutivelyDays_3 = 512,
    PlayedConsecutivelyDays_7 = 1024,
    GotLives_9 = 2048,
    AllAchivements = 3584,
  };
  friend constexpr std::array<Zelvo::Common::Toolkit::EnumMember<Achivements>, 5> EnumMembers(Achivements) {
    return {{{"None", Achivements::None},
             {"PlayedConsecutivelyDays_3", Achivements::PlayedConsecutivelyDays_3},
             {"PlayedConsecutivelyDays_7", Achivements::PlayedConsecutivelyDays_7},
             {"GotLives_9", Achivements::GotLives_9},
             {"AllAchivements", Achivements::AllAchivements}}};
  }

  // The free-coin settings of the title's globals (their defaults without
  // them), and whether a social-network manager reports support.
  struct CoinSettings {
    int FreeCoinsMax = 5;
    int FreeCoinsForFBLogin = 5;
    std::vector<double> TimesToNextFreeCoin;
    double xTimeTonNextFreeCoinDivider = 1.0;
    bool IsFBSupported = false;
  };

  LevelList PeLevelsPrefs;
  int FreeCoinsNumber = 3;
  int DisplayedCoinsNumber = -1;
  int LastFreeCoinDateTime = -1;
  int LastFreeCoinIndexInList = -1;
  bool xCheat3aCoins = false;
  bool xCheat3bCoins = false;
  bool xCheat5Coins = false;
  bool xCheat7Coins = false;
  bool xCheat10Coins = false;
  std::optional<std::vector<int>> GeneralRandomState = std::vector<int>();
  bool IsFamilyMode = false;
  bool IsFastAnimationMode = false;
  bool IsEarnedFB = false;
  int AchivementsPlayedConsecutivelyDaysCounter = 0;
  int AchivementsPlayedLastYearsAndDays = 0;
  int AchivementsMaskForEarnedCoins = 0;

  void OnPrefsIsSaving(const std::string& prefix) override;
  void OnPrefsIsLoading(const std::string& prefix) override;
  std::unique_ptr<Zelvo::Common::PersistenceUserPrefs> Clone() const override;
  int OnGettingAchivementMask(const std::string& name) const override;
  std::string OnGettingAchivementName(int mask) const override;
  void OnNewLevelPrefs(int newLength) override;
  std::unique_ptr<Zelvo::Common::PersistenceUserLevelPrefs> OnNewLevelPrefs() override;
  LevelList* OnGettingLevelPrefs() override { return &PeLevelsPrefs; }

  QvPersistenceUserLevelPrefs* SeekQvLevel(int levelIndex);

  int AllCoinsNumber() const { return FreeCoinsNumber; }
  bool IsUseableCoins() const { return FreeCoinsNumber > 0; }
  bool IsFreeCoin() const;
  // True grants one free coin when below the maximum; false does nothing.
  void SetIsFreeCoin(bool value);
  // Seconds until the next free coin; 0 when one is due.
  double TimeToNextFreeCoin();
  bool IsFreeCoinsForFBLogin() const;
  bool IsFreeCoinsForNewAchivements() const { return (AchivementsMask & ~AchivementsMaskForEarnedCoins) != 0; }
  bool UseCoins(int coinsCounter, bool isSavingForced);
  void EarnFreeCoinsForFBLogin();
  int EarnFreeCoinsForNewAchievements();

 private:
  static CoinSettings Settings();
  void CopyQvFieldsTo(QvPersistenceUserPrefs& target) const;
};

}  // namespace Qv
