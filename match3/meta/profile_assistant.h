#pragma once

#include <string>
#include <vector>

#include "core/delayed_access.h"
#include "host/core/date_time.h"
#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "match3/meta/item_id.h"
#include "match3/ui/i_localized.h"
#include "match3/ui/ui_assistant.h"

// Owns the profile's life cycle around the game: creating it loads the
// current slot's profile and makes it current; every page change then writes
// it back, and pages tagged "SAVE" also record the save time. New profiles
// start with the first-start inventory held here.
class ProfileAssistant : public Kestav::GameCore::SingletonAssistant<ProfileAssistant>, public ILocalized {
 public:
  // The social connection's events; nothing in the game raises them.
  static inline host::Event<> onConnectionStarted;
  static inline host::Event<> onConnectionFinished;
  static inline host::Event<> onConnectionCanceled;
  static inline host::Event<> onDisconnectionStarted;
  static inline host::Event<> onDisconnectionFinished;
  static inline host::Event<const std::string&> onConnectionFailed;
  static inline host::Event<const std::string&> onConnectionStatusChanged;

  bool firstStartMenuSkiping = false;
  std::vector<InitialItem> firstStartInventory;
  // Explicit saves: one per 3 seconds, the first at once.
  static inline Kestav::GameCore::DelayedAccess saveAccess{3.0f, false};
  // While set, page changes leave the profile unsaved.
  bool isConnecting = false;

  ProfileAssistant() = default;

  void Awake() override;
  // The stay-away reminders.
  void Start() override;
  void OnDestroy() override;

  void TryToSaveProfile(const UIAssistant::Page& page);
  // Tester command: every level of the list counts as complete (a best
  // score kept, 1 where there was none), map dialogues from level 67 on as
  // played.
  void UnlockAllLevels();
  // Deletes the current slot's saved data and starts a new profile.
  void ClearData();
  // Lives without limit for an hour or a day, the slots filled.
  void SetUnlimitedLivesHour();
  void SetUnlimitedLivesDay();
  void RefuelLives();
  // Three reminders for a player who stays away: 3 days, then 12 s apart.
  struct Reminder {
    std::string name;
    host::Ticks delay{0};
    std::string title;
    std::string message;
  };
  static std::vector<Reminder> IMissYouReminders();
  static void IMissYouNotification();

  std::vector<std::string> RequriedLocalizationKeys() const override;

 private:
  host::ScopedConnection pageChange_;
};
