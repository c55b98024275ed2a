#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

class CPanel;
class ProfilePage;
namespace host::ui {
class InputField;
class Text;
class Toggle;
}  // namespace host::ui

// One slot's row on the profile page.
struct ProfileButton {
  host::Ref<ProfilePage> Page;
  host::Ref<host::ui::Toggle> Checkbox;
  host::Ref<host::ui::Text> NameText;
};

// The page where the player picks, names and resets a profile slot. Names
// and reset marks stay on the page until it is confirmed; confirming another
// slot, or a reset one, loads that slot's profile and restarts the interface.
class ProfilePage : public host::Component {
 public:
  static constexpr const char* kEnterPage = "ProfileEnter";
  static constexpr const char* kRestartPage = "TitleNoSplash";

  static ProfilePage* current() { return current_.get(); }

  host::Ref<CPanel> Panel;
  std::vector<ProfileButton> Buttons;
  std::string SoundName;
  int SelectedUserIndex = 0;
  float openEnterNamePageTimer = -1.0f;
  std::vector<std::string> profileNames;
  std::string defaultName;
  std::string emptyName;
  std::vector<bool> profileIsReseted;

  void OnUserSelected(int userIndex);
  void SelectUserAndNewName(int userIndex);
  void EnterNameForSelectedUser();
  void OnNameEntered(const std::string& name);
  void OnProfileSelected();
  void OnProfileCancelled(const std::string& page);
  void OnProfileReseted();
  std::string GetSelectedUserName() const;
  void SelectUser(int userIndex);
  void LoadProfiles();
  void ReloadsProfiles();
  // The name a slot shows: its stored name, `defaultName` for a profile
  // saved unnamed or named by default, empty for a free slot.
  static std::string SlotName(int userIndex, const std::string& defaultName);
  // The current player's name as the slots show it, the default name for
  // a profile not saved yet.
  static std::string CurrentPlayerName();
  void RefreshesProfiles();
  void ReloadGameByNewUser();
  host::Routine RoutineProfileReseted();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool IsCurrent() const { return current_.get() == this; }
  void LeaveCurrent();
  host::ui::Toggle* RowToggle(int index) const;
  static inline host::Ref<ProfilePage> current_;
};

// The small page where a slot's name is typed.
class ProfileEnterPage : public host::Component {
 public:
  host::Ref<host::ui::InputField> NameInput;

  void OnEnable() override;
  void OnNameEntered();
};
