#include "match3/meta/profile_assistant.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>

#include "host/core/date_time.h"
#include "host/core/time.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_info.h"

namespace {

constexpr int kFirstLevelWithPlayedMapDialog = 67;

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
    user->lastSave = host::ToTicks(host::ToDateTime(host::Time::GetClock().UtcNow()));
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
