#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/menu/menu_item.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/ref.h"

namespace Zelvo::Visuals {
class AnySprite;
class RichTextSprite;
}  // namespace Zelvo::Visuals

namespace Zelvo::Menu {

// A box with a title and a description that its menu shows (at most one at a
// time): it fades its sprites in and out, shows or hides its object at the
// ends of the fade, and tells the menu the result it closed with once it
// has finished hiding.
class MessageBox : public MenuItem {
 public:
  enum class Results : std::int32_t {
    CantBeActivated = 0, Inactivated = 1, Ok = 2, Cancel = 3, Yes = 4, No = 5, Close = 6, Next = 7,
    Prev = 8, Play = 9, Save = 10, Load = 11, Delete = 12, Insert = 13, Exit = 14,
  };
  friend constexpr std::array<Common::Toolkit::EnumMember<Results>, 15> EnumMembers(Results) {
    return {{{"CantBeActivated", Results::CantBeActivated}, {"Inactivated", Results::Inactivated},
             {"Ok", Results::Ok}, {"Cancel", Results::Cancel}, {"Yes", Results::Yes}, {"No", Results::No},
             {"Close", Results::Close}, {"Next", Results::Next}, {"Prev", Results::Prev}, {"Play", Results::Play},
             {"Save", Results::Save}, {"Load", Results::Load}, {"Delete", Results::Delete},
             {"Insert", Results::Insert}, {"Exit", Results::Exit}}};
  }
  // The fading action model, shared with the progress bar.
  enum class Actions : std::int32_t {
    Awake = 0, Start = 1, Inactive = 2, ActivatingBegin = 3, Activating = 4, ActivatingEnd = 5, Active = 6,
    InactivatingBegin = 7, Inactivating = 8, InactivatingEnd = 9,
  };

  // ---- scene data ----
  // The object's name when empty at load.
  std::string Name;
  // The sprite of the box's own object when empty at load.
  host::Ref<Visuals::AnySprite> MainSprite;
  host::Ref<Visuals::AnySprite> ShadowSprite;
  host::Ref<Visuals::RichTextSprite> TitleText;
  host::Ref<Visuals::RichTextSprite> DescriptionText;
  float ActivatingTime = 0.5f;
  float InactivatingTime = 0.5f;

  // ---- state ----
  Actions CurrentAction() const { return action; }
  float ActivatingValue() const { return activatingValue; }
  Results LatestResult() const { return latestResult; }

  // ---- operations ----
  // Asks the menu to show this box by its name.
  void Show(const std::string& descriptionText, const std::string& titleText);
  // Only the menu's active box closes: the result is kept and the menu hides
  // its boxes; it is reported once the box has faded out.
  void Close(Results result);
  // A result's name or number; anything else closes with Close.
  void Close(const std::string& resultText);

  void LoadActions();
  void UpdateActions();
  void ProcessActions() { ProcessActions(action); }
  void ProcessActions(Actions newAction);

  // ---- menu item hooks ----
  void OnMenuIsLoading() override;
  void OnMenuIsUpdating() override { UpdateActions(); }
  bool OnMenuItemIsGettingUpdating() override { return action != Actions::Inactive; }

  // ---- called by the menu ----
  virtual void OnMessageBoxIsActivatingByMenu(const std::string& descriptionText, const std::string& titleText);
  virtual void OnMessageBoxIsInactivatingByMenu();

 private:
  void StepAction();

  Actions action = Actions::Awake;
  float activatingValue = 0.0f;
  std::string originalTitleText;
  std::string originalDescriptionText;
  Results latestResult = Results::Close;
};

// The one progress bar of a menu: wanted or not, it fades in and out like a
// message box, and tells its menu at once that it ended ready or cancelled.
class ProgressBar : public MenuItem {
 public:
  enum class Results : std::int32_t { Ready = 0, Cancel = 1 };
  using Actions = MessageBox::Actions;

  // ---- scene data ----
  host::Ref<Visuals::AnySprite> MainSprite;
  host::Ref<Visuals::AnySprite> ShadowSprite;
  host::Ref<Visuals::RichTextSprite> TitleText;
  float ActivatingTime = 0.5f;
  float InactivatingTime = 0.5f;

  // ---- state ----
  Actions CurrentAction() const { return action; }
  float ActivatingValue() const { return activatingValue; }
  // Wanted, or still fading out.
  bool IsActive();
  // True shows it through the menu; false hides it through the menu when active.
  void SetIsActive(bool value);

  // ---- operations ----
  void Ready() { Finish(Results::Ready); }
  void Cancel() { Finish(Results::Cancel); }

  void LoadActions();
  void UpdateActions();
  void ProcessActions() { ProcessActions(action); }
  void ProcessActions(Actions newAction);

  // ---- menu item hooks ----
  void OnMenuIsLoading() override;
  void OnMenuIsUpdating() override { UpdateActions(); }
  bool OnMenuItemIsGettingUpdating() override { return action != Actions::Inactive; }

  // ---- called by the menu ----
  virtual void OnProgressBarIsActivatingByMenu(const std::string& titleText);
  virtual void OnProgressBarIsInactivatingByMenu(bool isReady) {
    if (isReady) {
      Ready();
    } else {
      Cancel();
    }
  }

 private:
  void StepAction();
  void Finish(Results result);

  bool mIsActivated = false;
  Actions action = Actions::Awake;
  float activatingValue = 0.0f;
  std::string originalTitleText;
};

}  // namespace Zelvo::Menu
