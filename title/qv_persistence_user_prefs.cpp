/*
 * Keeps one user's coins, achievements and options, and carries them to and from the store. The
 * timed coin rests on two fields, the time of the last grant and an index into the interval table:
 * TimeToNextFreeCoin() may step the index down, SetIsFreeCoin() moves it up and restarts the time.
 * Limits are read afresh from the globals, so a change there counts from the next call. Grants are
 * saved at once through the current root, while spending may only mark that root dirty.
 */
#include "title/qv_persistence_user_prefs.h"

#include <cmath>

#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_globals.h"
#include "framework/menu/fb_manager.h"
#include "framework/toolkit/toolkit_math.h"
#include "framework/toolkit/toolkit_time.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "title/qv_globals.h"

namespace Qv {

using Zelvo::Common::PersistenceGlobals;

namespace {

// Saves the root the services hold at that moment; when there is none, the change stays in memory.
void SaveNow() {
  if (auto* prefs = PersistenceGlobals::CurrentPrefs()) prefs->SaveForced();
}

void MarkDirty() {
  if (auto* prefs = PersistenceGlobals::CurrentPrefs()) prefs->SetDirty();
}

// Now in whole seconds since the toolkit's date origin, rounded up.
int NowInSeconds() { return static_cast<int>(std::ceil(Zelvo::Common::Toolkit::CurrentDateTime())); }

}  // namespace

// Returns a copy of the settings; without globals the struct's own defaults stand.
QvPersistenceUserPrefs::CoinSettings QvPersistenceUserPrefs::Settings() {
  CoinSettings settings;
  if (const QvGlobals* globals = QvGlobals::Current()) {
    settings.FreeCoinsMax = globals->FreeCoinsMax;
    settings.FreeCoinsForFBLogin = globals->FreeCoinsForFBLogin;
    settings.TimesToNextFreeCoin = globals->TimesToNextFreeCoin;
    settings.xTimeTonNextFreeCoinDivider = globals->xTimeTonNextFreeCoinDivider;
  }
  settings.IsFBSupported = Zelvo::Services::FBManager::SupportedOfGlobals() != nullptr;
  // A divider of 0 or below would make every interval endless.
  if (!(settings.xTimeTonNextFreeCoinDivider > 0.0)) settings.xTimeTonNextFreeCoinDivider = 1.0;
  return settings;
}

// A field left out here would silently fall back to its default in a clone, so a new field must be
// added to this list as well as to saving and loading.
void QvPersistenceUserPrefs::CopyQvFieldsTo(QvPersistenceUserPrefs& target) const {
  CopyFieldsTo(target);
  target.FreeCoinsNumber = FreeCoinsNumber;
  target.DisplayedCoinsNumber = DisplayedCoinsNumber;
  target.LastFreeCoinDateTime = LastFreeCoinDateTime;
  target.LastFreeCoinIndexInList = LastFreeCoinIndexInList;
  target.xCheat3aCoins = xCheat3aCoins;
  target.xCheat3bCoins = xCheat3bCoins;
  target.xCheat5Coins = xCheat5Coins;
  target.xCheat7Coins = xCheat7Coins;
  target.xCheat10Coins = xCheat10Coins;
  target.GeneralRandomState = GeneralRandomState;
  target.IsFamilyMode = IsFamilyMode;
  target.IsFastAnimationMode = IsFastAnimationMode;
  target.IsEarnedFB = IsEarnedFB;
  target.AchivementsPlayedConsecutivelyDaysCounter = AchivementsPlayedConsecutivelyDaysCounter;
  target.AchivementsPlayedLastYearsAndDays = AchivementsPlayedLastYearsAndDays;
  target.AchivementsMaskForEarnedCoins = AchivementsMaskForEarnedCoins;
}

std::unique_ptr<Zelvo::Common::PersistenceUserPrefs> QvPersistenceUserPrefs::Clone() const {
  auto copy = std::make_unique<QvPersistenceUserPrefs>();
  CopyQvFieldsTo(*copy);
  return copy;
}

void QvPersistenceUserPrefs::OnPrefsIsSaving(const std::string& prefix) {
  PersistenceUserPrefs::OnPrefsIsSaving(prefix);
  SaveInt(prefix + "FreeCoinsNumber", FreeCoinsNumber);
  SaveInt(prefix + "DisplayedCoinsNumber", DisplayedCoinsNumber);
  SaveInt(prefix + "LastFreeCoinDateTime", LastFreeCoinDateTime);
  SaveInt(prefix + "LastFreeCoinIndexInList", LastFreeCoinIndexInList);
  SaveBool(prefix + "IsFamilyMode", IsFamilyMode);
  SaveBool(prefix + "IsFastAnimationMode", IsFastAnimationMode);
  SaveBool(prefix + "IsEarnedFB", IsEarnedFB);
  SaveInt(prefix + "AchivementsPlayedConsecutivelyDaysCounter", AchivementsPlayedConsecutivelyDaysCounter);
  SaveInt(prefix + "AchivementsPlayedLastYearsAndDays", AchivementsPlayedLastYearsAndDays);
  SaveInt(prefix + "AchivementsMaskForEarnedCoins", AchivementsMaskForEarnedCoins);
  SaveBool(prefix + "xCheat3aCoins", xCheat3aCoins);
  SaveBool(prefix + "xCheat3bCoins", xCheat3bCoins);
  SaveBool(prefix + "xCheat5Coins", xCheat5Coins);
  SaveBool(prefix + "xCheat7Coins", xCheat7Coins);
  SaveBool(prefix + "xCheat10Coins", xCheat10Coins);
  SaveArray(prefix + "GeneralRandomState", GeneralRandomState);
}

void QvPersistenceUserPrefs::OnPrefsIsLoading(const std::string& prefix) {
  PersistenceUserPrefs::OnPrefsIsLoading(prefix);
  FreeCoinsNumber = LoadInt(prefix + "FreeCoinsNumber", FreeCoinsNumber);
  DisplayedCoinsNumber = LoadInt(prefix + "DisplayedCoinsNumber", DisplayedCoinsNumber);
  // -1 means that no coin was granted yet, which makes TimeToNextFreeCoin() return 0. Some fields
  // here fall back to a fixed value like this, the others keep what they hold.
  LastFreeCoinDateTime = LoadInt(prefix + "LastFreeCoinDateTime", -1);
  LastFreeCoinIndexInList = LoadInt(prefix + "LastFreeCoinIndexInList", LastFreeCoinIndexInList);
  IsFamilyMode = LoadBool(prefix + "IsFamilyMode", false);
  IsFastAnimationMode = LoadBool(prefix + "IsFastAnimationMode", false);
  IsEarnedFB = LoadBool(prefix + "IsEarnedFB", false);
  AchivementsPlayedConsecutivelyDaysCounter = LoadInt(prefix + "AchivementsPlayedConsecutivelyDaysCounter", 0);
  AchivementsPlayedLastYearsAndDays = LoadInt(prefix + "AchivementsPlayedLastYearsAndDays", 0);
  AchivementsMaskForEarnedCoins = LoadInt(prefix + "AchivementsMaskForEarnedCoins", AchivementsMaskForEarnedCoins);
  xCheat3aCoins = LoadBool(prefix + "xCheat3aCoins", xCheat3aCoins);
  xCheat3bCoins = LoadBool(prefix + "xCheat3bCoins", xCheat3bCoins);
  xCheat5Coins = LoadBool(prefix + "xCheat5Coins", xCheat5Coins);
  xCheat7Coins = LoadBool(prefix + "xCheat7Coins", xCheat7Coins);
  xCheat10Coins = LoadBool(prefix + "xCheat10Coins", xCheat10Coins);
  // An absent key leaves no value at all, which differs from a stored empty state.
  GeneralRandomState = LoadArray<int>(prefix + "GeneralRandomState");
}

// Accepts a comma list of names and joins their bits; an unknown name gives 0.
int QvPersistenceUserPrefs::OnGettingAchivementMask(const std::string& name) const {
  return static_cast<int>(Zelvo::Common::Toolkit::ParseEnum(name, Achivements::None));
}

// Only an exact match has a name, so a mask of several bits comes back as its number unless a
// member has that very value.
std::string QvPersistenceUserPrefs::OnGettingAchivementName(int mask) const {
  for (const auto& member : EnumMembers(Achivements{})) {
    if (static_cast<int>(member.value) == mask) return std::string(member.name);
  }
  return host::text::ToString(mask);
}

// Replaces the list and the records in it; a negative length counts as 0.
void QvPersistenceUserPrefs::OnNewLevelPrefs(int newLength) {
  PeLevelsPrefs = LevelList(static_cast<std::size_t>(std::max(0, newLength)));
}

// SeekQvLevel() casts without a check and relies on level records being made as this kind.
std::unique_ptr<Zelvo::Common::PersistenceUserLevelPrefs> QvPersistenceUserPrefs::OnNewLevelPrefs() {
  return std::make_unique<QvPersistenceUserLevelPrefs>();
}

QvPersistenceUserLevelPrefs* QvPersistenceUserPrefs::SeekQvLevel(int levelIndex) {
  return static_cast<QvPersistenceUserLevelPrefs*>(SeekLevel(levelIndex));
}

bool QvPersistenceUserPrefs::IsFreeCoin() const { return FreeCoinsNumber < Settings().FreeCoinsMax; }

bool QvPersistenceUserPrefs::IsFreeCoinsForFBLogin() const {
  const CoinSettings settings = Settings();
  return settings.IsFBSupported && !IsEarnedFB && settings.FreeCoinsForFBLogin > 0;
}

// Returns the seconds left to wait, or 0 when a coin is due. It is more than a query: it pulls the
// index into the table's range and, after a long absence, lowers and saves it.
double QvPersistenceUserPrefs::TimeToNextFreeCoin() {
  if (LastFreeCoinDateTime < 0) return 0.0;
  const CoinSettings settings = Settings();
  const std::vector<double>& table = settings.TimesToNextFreeCoin;
  const double divider = settings.xTimeTonNextFreeCoinDivider;
  if (LastFreeCoinIndexInList < 0) LastFreeCoinIndexInList = 0;
  // Without intervals there is nothing to wait for, and the clamp below would give -1.
  if (table.empty()) return 0.0;
  if (LastFreeCoinIndexInList >= static_cast<int>(table.size())) LastFreeCoinIndexInList = static_cast<int>(table.size()) - 1;
  const int passed = NowInSeconds() - LastFreeCoinDateTime;
  const double limit = table[static_cast<std::size_t>(LastFreeCoinIndexInList)] / divider;
  if (passed < limit) return limit - passed;

  // Time beyond the current interval pays off the shorter waits before it. With 100, 200 and 300
  // at index 2, 350 s cover 300 but not 300 + 200, so the index becomes 1; 650 s cover all 600, so
  // it becomes -1.
  const int from = LastFreeCoinIndexInList;
  double sum = limit;
  int index = from;
  while (true) {
    --index;  // the sum so far has passed: one interval further down
    if (index < 0) break;
    sum += table[static_cast<std::size_t>(index)] / divider;
    if (passed < sum) break;
  }
  if (index != from) {
    LastFreeCoinIndexInList = index;
    if (divider != 1.0) {
      host::Log::Info("TimeToNextFreeCoin: Changed free coin index:" + host::text::ToString(index) +
                      ", from:" + host::text::ToString(from) + ", passedTime:" + host::text::ToString(passed) +
                      ",limitTime:" + host::text::ToString(limit));
    }
    SaveNow();
  }
  return 0.0;
}

// Grants one timed coin, unless the user already has the maximum; false does nothing.
void QvPersistenceUserPrefs::SetIsFreeCoin(bool value) {
  if (!value) return;
  const CoinSettings settings = Settings();
  if (FreeCoinsNumber >= settings.FreeCoinsMax) return;
  const int before = LastFreeCoinIndexInList;
  ++FreeCoinsNumber;
  // Must come before the time is reset: it measures from the previous grant and may lower the
  // index that is raised below.
  const double timeToNext = TimeToNextFreeCoin();
  LastFreeCoinDateTime = NowInSeconds();
  // The next wait is one interval further on. From the last entry this goes past the end of the
  // table, and TimeToNextFreeCoin() brings it back.
  LastFreeCoinIndexInList = LastFreeCoinIndexInList + 1;
  if (settings.xTimeTonNextFreeCoinDivider != 1.0) {
    host::Log::Info("TimeToNextFreeCoin: Free coin added, changed free coin index:" +
                    host::text::ToString(LastFreeCoinIndexInList) + ", from:" + host::text::ToString(before) +
                    ", timeToNext:" + host::text::ToString(timeToNext));
  }
  SaveNow();
}

// Takes all the coins or none; false means there were too few and nothing was changed or saved.
bool QvPersistenceUserPrefs::UseCoins(int coinsCounter, bool isSavingForced) {
  if (FreeCoinsNumber < coinsCounter) return false;
  FreeCoinsNumber -= coinsCounter;
  if (isSavingForced) {
    SaveNow();
  } else {
    MarkDirty();
  }
  return true;
}

// Pays once per user: the flag set here is saved with the coins and closes the check above.
// FreeCoinsMax does not limit the sum.
void QvPersistenceUserPrefs::EarnFreeCoinsForFBLogin() {
  if (!IsFreeCoinsForFBLogin()) return;
  IsEarnedFB = true;
  FreeCoinsNumber += Settings().FreeCoinsForFBLogin;
  SaveNow();
}

int QvPersistenceUserPrefs::EarnFreeCoinsForNewAchievements() {
  // Counts the bits earned but not yet paid: with 1536 earned and 512 paid, 1024 is left, which is
  // one coin.
  const int count = Zelvo::Common::Toolkit::BitCount(AchivementsMask & ~AchivementsMaskForEarnedCoins);
  if (count <= 0) return 0;
  // Marks the bits as paid before the save, so coins and mask are stored together and a repeated
  // call returns 0.
  AchivementsMaskForEarnedCoins = AchivementsMask;
  FreeCoinsNumber += count;
  SaveNow();
  return count;
}

}  // namespace Qv
