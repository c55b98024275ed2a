/*
 * Loads the profile of the current slot when the component awakes and writes it back whenever a
 * page is shown. The page event is held by a connection that lasts from Awake to OnDestroy. Start
 * hands the stay-away reminders to the notification service. The tester commands work on whichever
 * profile or assistant is current when they are pressed, so they tolerate finding none.
 */
#include "match3/meta/profile_assistant.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>

#include "host/core/date_time.h"
#include "host/core/time.h"
#include "match3/meta/current_user.h"
#include "match3/meta/level_map.h"
#include "match3/meta/notifications.h"
#include "match3/meta/online.h"
#include "match3/meta/true_time.h"
#include "match3/session/item_counter.h"
#include "match3/ui/debug_panel.h"
#include "match3/ui/localization_assistant.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "host/text/number_format.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_info.h"

namespace {

// Level 66 gets just a score from UnlockAllLevels; level 67 is the first whose map dialogue is
// marked as played too.
constexpr int kFirstLevelWithPlayedMapDialog = 67;
constexpr int kSomeStuff = 10;
constexpr int kSomeCoins = 100;

// Does nothing without a profile or its life system, and refuses with a warning while the time is
// unknown.
void SetUnlimitedLives(int hours) {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr || !user->lifeSystem) return;
  if (!TrueTime::IsKnown()) {
    host::Log::Warning("ProfileAssistant: SetUnlimitedLives: the time is not known yet");
    return;
  }
  user->lifeSystem->SetUnlimitedLives(hours);
}

void RefuelLivesOfMain() {
  if (CurrentUser* user = CurrentUser::main(); user != nullptr && user->lifeSystem) user->lifeSystem->Refuel();
}

}  // namespace

void ProfileAssistant::Awake() {
  CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
  // The lambda captures this, so the connection must not outlive the component; OnDestroy resets
  // it. Subscribing before the panel check keeps saving active in a game without a debug panel.
  pageChange_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { TryToSaveProfile(page); });
  if (DebugPanel::main() == nullptr) return;
  // The panel's actions outlive a scene: they reach the profile services of the running one.
  DebugPanel::AddDelegate("Clear Data", [] {
    if (ProfileAssistant* services = main()) services->ClearData();
  });
  DebugPanel::AddDelegate("Unlock all levels", [] {
    if (ProfileAssistant* services = main()) services->UnlockAllLevels();
  });
  DebugPanel::AddDelegate("Add Lifes", [] { RefuelLivesOfMain(); });
  DebugPanel::AddDelegate("Add Coins", [] {
    if (CurrentUser* user = CurrentUser::main()) (*user)[ItemID::coin] += kSomeCoins;
  });
  DebugPanel::AddDelegate("Add Some Stuff", [] {
    CurrentUser* user = CurrentUser::main();
    if (user == nullptr) return;
    for (ItemID id : ItemIDMembers())
      if (id != ItemID::coin && id != ItemID::life) (*user)[id] += kSomeStuff;
    ItemCounter::RefreshAll();
  });
}

void ProfileAssistant::Start() { IMissYouNotification(); }

std::vector<ProfileAssistant::Reminder> ProfileAssistant::IMissYouReminders() {
  constexpr host::Ticks kFirst = std::chrono::hours(24 * 3);
  // The delays come out as 72 h, 72 h 12 s and 72 h 24 s, because the first step is multiplied by
  // zero.
  constexpr host::Ticks kStep = std::chrono::seconds(12);
  std::vector<Reminder> reminders;
  // The number ends both the name and the message key, so a fourth reminder would also need its
  // key in RequriedLocalizationKeys.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = host::text::ToString(i);
    reminders.push_back({"IMissYou" + n, kFirst + kStep * (i - 1),
                         LocalizationAssistant::Phrase("notifications/i-miss-you-title"),
                         LocalizationAssistant::Phrase("notifications/i-miss-you-message" + n)});
  }
  return reminders;
}

void ProfileAssistant::IMissYouNotification() {
  for (const Reminder& r : IMissYouReminders()) Notifications::Notification(r.name, r.delay, r.title, r.message);
}

void ProfileAssistant::SetUnlimitedLivesHour() { SetUnlimitedLives(1); }

void ProfileAssistant::SetUnlimitedLivesDay() { SetUnlimitedLives(24); }

void ProfileAssistant::RefuelLives() { RefuelLivesOfMain(); }

void ProfileAssistant::OnDestroy() { pageChange_.Reset(); }

void ProfileAssistant::TryToSaveProfile(const UIAssistant::Page& page) {
  if (isConnecting) return;
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  user->Save();
  // The gate is asked last, so a page without the tag, or one shown before the time is known, does
  // not use up the three-second allowance. When the gate refuses, the plain save above has still
  // been made.
  if (page.HasTag("SAVE") && TrueTime::IsKnown() && saveAccess.GetAccess()) Online::Save();
}

void ProfileAssistant::UnlockAllLevels() {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  if (LevelAssistant* levels = LevelAssistant::main()) {
    for (const auto& design : levels->designs) {
      if (!design) continue;
      const int number = design->number;
      user->UpdateLevelStatistic(number, [number](User::LevelStatistic& statistic) {
        // An existing result is kept: a best score of 250 stays 250, while a level not yet
        // complete gets 1.
        if (!statistic.complete()) statistic.bestScore = 1;
        if (number >= kFirstLevelWithPlayedMapDialog) statistic.mapDialogIsPlayed = true;
      });
    }
  }
  // Saved directly, so isConnecting does not hold this write back.
  user->Save();
  LevelMapDisplayer::RefreshAll();
}

void ProfileAssistant::ClearData() {
  SessionInfo::RemoveSavedSession();
  UserUtils::RemoveProfileFromDevice();
  // The fresh profile exists in memory alone; nothing is stored for it until a later save, such as
  // the next page change.
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  LevelMapDisplayer::RefreshAll();
  if (host::Application::IsPlaying()) ItemCounter::RefreshAll();
}

std::vector<std::string> ProfileAssistant::RequriedLocalizationKeys() const {
  return {"notifications/lives-title",          "notifications/lives-message",
          "notifications/i-miss-you-title",     "notifications/i-miss-you-message1",
          "notifications/i-miss-you-message2",  "notifications/i-miss-you-message3"};
}
