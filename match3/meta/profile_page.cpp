/*
 * Lets the player choose, name and reset profile slots, and applies the choice only on
 * confirmation. Names, reset marks and the selection live in the page's own fields, indexed like
 * Buttons, and OnProfileSelected is the step that writes them to the device. A short timer opens
 * the name page for a selected slot without a name. That page finds its owner through the shared
 * current pointer, which is set in OnEnable and cleared when the page is left. Accepting another
 * slot, or any stored slot's reset, reloads the profile and restarts the game.
 */
#include "match3/meta/profile_page.h"

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/ui/controls.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/story/question_by_exit.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

namespace {

std::string Phrase(std::string_view key) { return Qv::ZQKService::GetFormatedLanguage(key); }

constexpr float kNamePageDelay = 0.5f;

}  // namespace

void ProfilePage::Awake() {
  if (SoundName.empty()) SoundName = "UIButton";
  if (!Panel) Panel = GetComponent<CPanel>();
  for (ProfileButton& row : Buttons) row.Page = this;
  LoadProfiles();
}

void ProfilePage::LoadProfiles() {
  defaultName = Phrase("Profile.DefaultPlayer");
  emptyName = Phrase("Profile.EmptyPlayer");
  // Both lists get one entry per button, so a row number is a valid index into all three.
  profileNames.assign(Buttons.size(), std::string());
  profileIsReseted.assign(Buttons.size(), false);
}

void ProfilePage::OnEnable() {
  openEnterNamePageTimer = kNamePageDelay;
  current_ = this;
  // Dropped first, then replaced by the stored slot in ReloadsProfiles, which also discards
  // unconfirmed names and resets.
  SelectedUserIndex = -1;
  ReloadsProfiles();
}

void ProfilePage::OnDisable() { LeaveCurrent(); }

void ProfilePage::LeaveCurrent() {
  if (IsCurrent()) current_ = nullptr;
}

// An empty result means a free slot. A slot with data but no name, or with the stored default
// name, gives the translated default.
std::string ProfilePage::SlotName(int userIndex, const std::string& defaultName) {
  std::string name = UserUtils::GetUserName(userIndex).value_or("");
  if (name.empty()) return UserUtils::HasUser(userIndex) ? defaultName : "";
  return name == UserUtils::userNameDefault ? defaultName : name;
}

std::string ProfilePage::CurrentPlayerName() {
  const std::string defaultName = Phrase("Profile.DefaultPlayer");
  const std::string name = SlotName(UserUtils::GetUserIndex(), defaultName);
  return name.empty() ? defaultName : name;
}

void ProfilePage::ReloadsProfiles() {
  SelectedUserIndex = UserUtils::GetUserIndex();
  for (int i = 0; i < static_cast<int>(profileNames.size()); ++i) {
    profileNames[static_cast<size_t>(i)] = SlotName(i, defaultName);
  }
  profileIsReseted.assign(profileNames.size(), false);
  RefreshesProfiles();
}

host::ui::Toggle* ProfilePage::RowToggle(int index) const {
  if (index < 0 || index >= static_cast<int>(Buttons.size())) return nullptr;
  return Buttons[static_cast<size_t>(index)].Checkbox.get();
}

void ProfilePage::RefreshesProfiles() {
  if (profileNames.empty()) return;
  for (size_t i = 0; i < Buttons.size() && i < profileNames.size(); ++i) {
    if (host::ui::Text* label = Buttons[i].NameText.get())
      label->text = profileNames[i].empty() ? emptyName : profileNames[i];
  }
  // SetIsOn can lead back to SelectUser, which returns at once because the index is already the
  // selected one.
  host::ui::Toggle* toggle = RowToggle(SelectedUserIndex);
  if (toggle != nullptr && !toggle->isOn()) toggle->SetIsOn(true);
}

std::string ProfilePage::GetSelectedUserName() const {
  if (SelectedUserIndex < 0 || SelectedUserIndex >= static_cast<int>(profileNames.size())) return "";
  return profileNames[static_cast<size_t>(SelectedUserIndex)];
}

void ProfilePage::SelectUser(int userIndex) {
  // Rejecting the row already selected keeps the sound and the timer from starting again.
  if (!IsCurrent() || userIndex < 0 || userIndex >= static_cast<int>(Buttons.size()) ||
      userIndex == SelectedUserIndex)
    return;
  SelectedUserIndex = userIndex;
  // A free slot starts the half-second wait for the name page; a named one switches the timer off.
  openEnterNamePageTimer = GetSelectedUserName().empty() ? kNamePageDelay : -1.0f;
  RefreshesProfiles();
  AudioAssistant::Shot(SoundName);
}

void ProfilePage::OnUserSelected(int userIndex) {
  host::ui::Toggle* toggle = RowToggle(userIndex);
  // A row that was just switched off, or is hidden or disabled, must not become the selection.
  if (toggle != nullptr && toggle->enabled() && toggle->gameObject().activeInHierarchy() && toggle->isOn())
    SelectUser(userIndex);
}

// On a row that is off this only switches it on; on the row that is on it opens the name page.
void ProfilePage::SelectUserAndNewName(int userIndex) {
  host::ui::Toggle* toggle = RowToggle(userIndex);
  if (!IsCurrent() || toggle == nullptr) return;
  if (toggle->isOn()) {
    EnterNameForSelectedUser();
  } else {
    toggle->SetIsOn(true);
    RefreshesProfiles();
  }
}

void ProfilePage::EnterNameForSelectedUser() {
  // Stops the timer so that Update does not open the page a second time.
  openEnterNamePageTimer = -1.0f;
  UIAssistant::ShowPageOfMain(kEnterPage);
}

void ProfilePage::Update() {
  // Zero or less means the timer is off. It also stands still while panels animate, so the delay
  // counts from the end of the animation: with frames of 0.125 s the page opens on the fourth.
  if (openEnterNamePageTimer <= 0.0f || CPanel::uiAnimation != 0) return;
  openEnterNamePageTimer -= host::Time::DeltaTime();
  if (openEnterNamePageTimer > 0.0f) return;
  openEnterNamePageTimer = -1.0f;
  // A name may have been entered during the wait, so the slot is checked again.
  if (GetSelectedUserName().empty()) EnterNameForSelectedUser();
}

// Changes the name in the page alone; an empty name is ignored and leaves the old one.
void ProfilePage::OnNameEntered(const std::string& name) {
  if (name.empty() || SelectedUserIndex < 0 || SelectedUserIndex >= static_cast<int>(profileNames.size())) return;
  profileNames[static_cast<size_t>(SelectedUserIndex)] = name;
  RefreshesProfiles();
}

void ProfilePage::OnProfileReseted() { StartRoutine(RoutineProfileReseted()); }

host::Routine ProfilePage::RoutineProfileReseted() {
  if (Buttons.empty()) co_return;
  const std::string title = Phrase("Profile.ResetWarning.Title");
  std::string question = Phrase("Profile.ResetWarning.Text");
  const std::string name = GetSelectedUserName();
  if (!name.empty()) {
    question = Phrase("Profile.ResetWarningWithName.Text");
    // The search goes on behind the inserted name, so a player name that itself contains the
    // placeholder cannot cause an endless loop. The 8 is the length of "{player}".
    for (size_t at = question.find("{player}"); at != std::string::npos; at = question.find("{player}", at + name.size()))
      question.replace(at, 8, name);
  }
  AudioAssistant::Shot("NoMoreMoves");
  // A popup destroyed while it waits answers nothing: no profile is reset.
  host::Ref<QuestionByExit> popup(QuestionByExit::mainByExit());
  if (!popup) co_return;
  popup->Ask(title, question, 0, {Phrase("Button.No"), Phrase("Button.Yes")});
  while (popup && popup->Wait()) co_yield nullptr;
  // Answers count from zero in the order given above, so 1 is Yes.
  if (!popup || popup->GetResult() != 1) co_return;
  if (SelectedUserIndex < 0 || SelectedUserIndex >= static_cast<int>(profileNames.size())) co_return;
  // Only marks the slot; its data stays on the device until OnProfileSelected, so leaving by
  // cancel keeps it.
  profileIsReseted[static_cast<size_t>(SelectedUserIndex)] = true;
  profileNames[static_cast<size_t>(SelectedUserIndex)].clear();
  RefreshesProfiles();
  openEnterNamePageTimer = kNamePageDelay;
}

void ProfilePage::OnProfileSelected() {
  bool reset = false;
  for (int i = 0; i < static_cast<int>(profileIsReseted.size()); ++i) {
    if (!profileIsReseted[static_cast<size_t>(i)] || !UserUtils::HasUser(i)) continue;
    // Removal works on the current slot, so the index has to be moved to each marked slot first.
    // It is left there, and the selected index is set again further down.
    UserUtils::SetUserIndex(i);
    UserUtils::RemoveProfileFromDevice();
    reset = true;
  }
  for (int i = 0; i < static_cast<int>(profileNames.size()); ++i) {
    const std::string& name = profileNames[static_cast<size_t>(i)];
    if (name.empty()) continue;
    // The translated default is stored as its neutral constant, so the shown name follows a later
    // change of language.
    UserUtils::SetUserName(i, name == defaultName ? UserUtils::userNameDefault : name);
  }
  LeaveCurrent();
  // With no reset and the same slot, the loaded profile is still right and no restart is needed. A
  // reset rules this out, since the loop above has moved the current index.
  if (!reset && SelectedUserIndex == UserUtils::GetUserIndex()) {
    if (UIAssistant* ui = UIAssistant::main()) ui->ShowPreviousPage();
    return;
  }
  // Must come before the read, which takes the profile of the current slot.
  UserUtils::SetUserIndex(SelectedUserIndex);
  CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
  // Reading the slot's unfinished level selects its design; the profile's
  // own level then takes the selection.
  (void)SessionInfo::Load();
  const int level = CurrentUser::main() != nullptr ? CurrentUser::main()->level() : 1;
  LevelDesign::selected = LevelAssistant::SelectDesignWithLoadOnly(level);
  ReloadGameByNewUser();
}

void ProfilePage::ReloadGameByNewUser() {
  // Has no effect when OnProfileSelected has already given up the current page.
  LeaveCurrent();
  SessionAssistant::LoadPageByLoading(kRestartPage);
}

// Nothing needs undoing: edits were never stored, and the next OnEnable reads the slots afresh. An
// empty page name means going back.
void ProfilePage::OnProfileCancelled(const std::string& page) {
  LeaveCurrent();
  UIAssistant* ui = UIAssistant::main();
  if (ui == nullptr) return;
  if (page.empty())
    ui->ShowPreviousPage();
  else
    ui->ShowPage(page);
}

void ProfileEnterPage::OnEnable() {
  UIAssistant* ui = UIAssistant::main();
  // Disabling ProfilePage clears this pointer, so name entry works only while that page stays
  // enabled; otherwise this one closes itself.
  ProfilePage* page = ProfilePage::current();
  if (page == nullptr) {
    if (ui != nullptr) ui->ShowPreviousPage();
    return;
  }
  if (host::ui::InputField* input = NameInput.get()) {
    const std::string name = page->GetSelectedUserName();
    input->SetText(name == UserUtils::userNameDefault ? "" : name);
    input->ActivateInputField();
  }
}

void ProfileEnterPage::OnNameEntered() {
  ProfilePage* page = ProfilePage::current();
  // The name goes to the slot selected at this moment. The page closes even when there is no owner
  // or the text is empty.
  if (page != nullptr && NameInput) page->OnNameEntered(NameInput->text());
  if (UIAssistant* ui = UIAssistant::main()) ui->ShowPreviousPage();
}
