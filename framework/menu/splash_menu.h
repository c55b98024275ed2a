#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/menu.h"
#include "host/core/ref.h"

namespace host {
class GameObject;
}

namespace Zelvo::Visuals {
class AnySprite;
class FaderSprite;
}  // namespace Zelvo::Visuals

namespace Zelvo::Menu::Proto {

// Where the splash goes on for a player who left the game at Place.
struct SplashContinueTransition {
  Common::PersistenceUserPrefs::ContinuePlaces Place = Common::PersistenceUserPrefs::ContinuePlaces::Default;
  std::string Transition;
};

// Shows its logos one after another, uncovered and covered again by a fader
// layer, fades the loading bar out, and then moves on once to the target
// for where the player last left the game.
class SplashMenu : public Menu {
 public:
  enum class MenuStatus : std::int32_t {
    SelectFirstLogo = 0, SelectNextLogo = 1, LogoFadingInBegin = 2, LogoFadingIn = 3, LogoFadingInEnd = 4,
    LogoShowingBegin = 5, LogoShowing = 6, LogoFadingOutBegin = 7, LogoFadingOut = 8, LogoFadingOutEnd = 9,
    SplashingEnded = 10, LoadingFadingOut = 11, TransitionToTarget = 12, Finished = 13,
  };
  static constexpr const char* NoTransitionMessage = "There is no transition defined after splash!";

  // ---- scene data ----
  float ShowTime = 1.0f;
  // Negative: ShowTime.
  float ShowTimeForLast = -1.0f;
  // Empty slots are skipped.
  std::vector<host::Ref<host::GameObject>> Logos;
  // Fully faded in, it covers the logos.
  host::Ref<Visuals::FaderSprite> LogoFader;
  host::Ref<Visuals::AnySprite> LoadingProgressBar;
  bool IsBeginingFadedIn = false;
  bool IsEndingFadedIn = false;
  std::vector<SplashContinueTransition> ContinueTransitions;
  std::string LowPlatformTransitionExt;

  // ---- state ----
  MenuStatus CurrentMenuStatus() const { return menuStatus; }
  float MenuStatusTimer() const { return menuStatusTimer; }
  int SelectedLogoIndex() const { return selectedLogoIndex; }

  bool SelectLogo();
  bool IsNextLogo() const;
  bool SelectNextLogo();
  // The hook's target, with the low-platform suffix where it applies.
  std::string GetTargetTransitionAfterSplashes();

  // The target by the current user's continue place; throws when neither
  // that place nor Default has one.
  virtual std::string OnGettingTargetTransitionAfterSplashes();

 protected:
  void OnControlIsStarting() override { Menu::OnControlIsStarting(); }
  void OnControlIsActiveUpdating() override;

 private:
  void StepMenuStatus();
  // The next set logo after the selected index; the end when none is left.
  int NextLogoIndex() const;

  MenuStatus menuStatus = MenuStatus::SelectFirstLogo;
  float menuStatusTimer = 0.0f;
  float menuStatusTime = 0.0f;
  int selectedLogoIndex = 0;
};

const char* ToString(SplashMenu::MenuStatus status);

}  // namespace Zelvo::Menu::Proto
