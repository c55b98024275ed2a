#include "match3/meta/profile_assistant.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>

#include "host/core/time.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_info.h"

namespace {

constexpr int kFirstLevelWithPlayedMapDialog = 67;

// The profile's time form: 100 ns ticks since 00:00 of 1 January of year 1 (UTC).
int64_t NowTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
  // Ticks from year 1 to the Unix epoch; a system_clock instant cannot reach year 1 itself.
  constexpr int64_t kUnixEpochTicks = 621355968000000000;
  return std::chrono::floor<Ticks>(host::Time::GetClock().UtcNow().time_since_epoch()).count() + kUnixEpochTicks;
}

}  // namespace

void ProfileAssistant::Awake() {
  CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
  pageChange_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { TryToSaveProfile(page); });
}

void ProfileAssistant::OnDestroy() { pageChange_.Reset(); }

void ProfileAssistant::TryToSaveProfile(const UIAssistant::Page& page) {
  if (isConnecting) return;
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  user->Save();
  if (page.HasTag("SAVE") && saveAccess.GetAccess()) {
    user->lastSave = NowTicks();
    UserUtils::WriteProfileOnDevice(*user);
  }
}

void ProfileAssistant::UnlockAllLevels() {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  if (LevelAssistant* levels = LevelAssistant::main()) {
    for (const auto& design : levels->designs) {
      if (!design) continue;
      const int number = design->number;
      user->UpdateLevelStatistic(number, [number](User::LevelStatistic& statistic) {
        if (!statistic.complete()) statistic.bestScore = 1;
        if (number >= kFirstLevelWithPlayedMapDialog) statistic.mapDialogIsPlayed = true;
      });
    }
  }
  user->Save();
}

void ProfileAssistant::ClearData() {
  SessionInfo::RemoveSavedSession();
  UserUtils::RemoveProfileFromDevice();
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
}

std::vector<std::string> ProfileAssistant::RequriedLocalizationKeys() const {
  return {"notifications/lives-title",          "notifications/lives-message",
          "notifications/i-miss-you-title",     "notifications/i-miss-you-message1",
          "notifications/i-miss-you-message2",  "notifications/i-miss-you-message3"};
}
