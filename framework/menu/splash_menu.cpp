/*
 * Runs the splash as a state machine driven by frame updates: logos appear in order under a fader,
 * the loading bar fades, and a transition is requested. Each active update adds the frame's time
 * to one timer, then repeats StepMenuStatus until the status holds, so statuses with nothing to
 * wait for pass within a single frame. The status, the timer and the selected logo index carry the
 * progress from one frame to the next. The target is looked up only at the end, from the user's
 * continue place and the platform's quality.
 */
#include "framework/menu/splash_menu.h"

#include <algorithm>

#include "core/errors.h"
#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/fader_sprite.h"
#include "host/core/game_object.h"
#include "host/core/time.h"

namespace Zelvo::Menu::Proto {

namespace {

using Status = SplashMenu::MenuStatus;
using Places = Common::PersistenceUserPrefs::ContinuePlaces;

}  // namespace

// ---- logos ------------------------------------------------------------------------

bool SplashMenu::SelectLogo() {
  if (Logos.empty()) return false;
  for (int i = 0; i < static_cast<int>(Logos.size()); ++i) {
    if (host::GameObject* logo = Logos[static_cast<std::size_t>(i)].get()) logo->SetActive(i == selectedLogoIndex);
  }
  // An index in range is not enough: an empty slot also gives false, although the loop has by then
  // switched the other logos off.
  return selectedLogoIndex >= 0 && selectedLogoIndex < static_cast<int>(Logos.size()) &&
         Logos[static_cast<std::size_t>(selectedLogoIndex)];
}

int SplashMenu::NextLogoIndex() const {
  // With [A, empty, B] and A selected this steps over 1 and gives 2; from B it gives 3, the list's
  // size, which callers read as no logo left.
  int index = selectedLogoIndex + 1;
  while (index < static_cast<int>(Logos.size()) && !Logos[static_cast<std::size_t>(index)]) ++index;
  return index;
}

bool SplashMenu::IsNextLogo() const { return NextLogoIndex() < static_cast<int>(Logos.size()); }

bool SplashMenu::SelectNextLogo() {
  // The index may already stand at the end, where the search would give size + 1; the clamp keeps
  // it at the size.
  selectedLogoIndex = std::min(NextLogoIndex(), static_cast<int>(Logos.size()));
  // Returning before SelectLogo leaves the last logo active; an index past the end would switch
  // every logo off.
  if (selectedLogoIndex >= static_cast<int>(Logos.size())) return false;
  return SelectLogo();
}

// ---- the sequence -----------------------------------------------------------------

void SplashMenu::OnControlIsActiveUpdating() {
  Menu::OnControlIsActiveUpdating();
  menuStatusTimer += host::Time::DeltaTime();
  for (;;) {
    const Status at = menuStatus;
    StepMenuStatus();
    if (menuStatus == at || CurrentControlStatus() == ControlStatus::Error) return;
    // Time left over from the old status is dropped, and the next one starts from zero even within
    // the same frame. While a status holds, the return above skips this, so its time adds up.
    menuStatusTimer = 0.0f;
  }
}

void SplashMenu::StepMenuStatus() {
  Visuals::FaderSprite* fader = LogoFader.get();
  switch (menuStatus) {
    case Status::SelectFirstLogo:
      selectedLogoIndex = 0;
      // A leading empty slot is skipped like any other.
      if (!SelectLogo() && !SelectNextLogo()) {
        menuStatus = Status::SplashingEnded;
      } else if (!IsBeginingFadedIn) {
        // The cover must be complete before the fade starts, or the first logo would be seen at
        // once.
        if (fader != nullptr) fader->SetIsFadedIn(true);
        menuStatus = Status::LogoFadingInBegin;
      } else {
        if (fader != nullptr) fader->SetIsFadedOut(true);
        menuStatus = Status::LogoShowingBegin;
      }
      break;
    case Status::SelectNextLogo:
      menuStatus = SelectNextLogo() ? Status::LogoFadingInBegin : Status::SplashingEnded;
      break;
    case Status::LogoFadingInBegin:
      if (fader == nullptr) {
        menuStatus = Status::LogoFadingInEnd;
      } else {
        // The fader is a cover, so the logo fades in as the fader fades out; LogoFadingOutBegin is
        // the reverse.
        fader->SetIsFadeOut(true);
        menuStatus = Status::LogoFadingIn;
      }
      break;
    case Status::LogoFadingIn:
      // The fader is fetched anew on each step, so one that is gone in mid-fade ends the wait
      // instead of holding the splash here.
      if (fader == nullptr || fader->IsFadedOut()) menuStatus = Status::LogoFadingInEnd;
      break;
    case Status::LogoFadingInEnd: menuStatus = Status::LogoShowingBegin; break;
    case Status::LogoShowingBegin:
      // Zero is a valid time for the last logo: the timer starts at 0, 0 >= 0 holds, and the
      // showing ends in the same frame.
      menuStatusTime = ShowTimeForLast >= 0.0f && !IsNextLogo() ? ShowTimeForLast : ShowTime;
      menuStatus = Status::LogoShowing;
      break;
    case Status::LogoShowing:
      if (menuStatusTimer >= menuStatusTime) {
        menuStatus = IsEndingFadedIn && !IsNextLogo() ? Status::SplashingEnded : Status::LogoFadingOutBegin;
      }
      break;
    case Status::LogoFadingOutBegin:
      if (fader == nullptr) {
        menuStatus = Status::LogoFadingOutEnd;
      } else {
        fader->SetIsFadeIn(true);
        menuStatus = Status::LogoFadingOut;
      }
      break;
    case Status::LogoFadingOut:
      if (fader == nullptr || fader->IsFadedIn()) menuStatus = Status::LogoFadingOutEnd;
      break;
    case Status::LogoFadingOutEnd: menuStatus = Status::SelectNextLogo; break;
    case Status::SplashingEnded:
      menuStatus = LoadingProgressBar ? Status::LoadingFadingOut : Status::TransitionToTarget;
      break;
    case Status::LoadingFadingOut: {
      // The bar's fade takes a fixed second: 0.25 s in, 0.75 is left. It runs its full time even
      // if the bar disappears meanwhile.
      const float left = std::max(0.0f, 1.0f - menuStatusTimer);
      if (Visuals::AnySprite* bar = LoadingProgressBar.get()) bar->SetLocalTransparency(left);
      if (left <= 0.0f) menuStatus = Status::TransitionToTarget;
      break;
    }
    case Status::TransitionToTarget: {
      // Set before the lookup, which may throw: otherwise the status would still ask for the
      // transition on a later update.
      menuStatus = Status::Finished;
      const std::string target = GetTargetTransitionAfterSplashes();
      if (MenuControlScene* scene = Scene()) scene->TransitionTo(target);
      break;
    }
    case Status::Finished: break;
  }
}

// ---- the target -------------------------------------------------------------------

std::string SplashMenu::GetTargetTransitionAfterSplashes() {
  std::string name = OnGettingTargetTransitionAfterSplashes();
  const bool isLow = Common::Globals::Current() != nullptr && Common::Globals::PlatformQuality().IsLow;
  // An override of the hook may return an empty name; it stays empty rather than turning into the
  // bare suffix.
  if (isLow && !name.empty() && !LowPlatformTransitionExt.empty()) name += LowPlatformTransitionExt;
  return name;
}

std::string SplashMenu::OnGettingTargetTransitionAfterSplashes() {
  const Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  const Places place = user != nullptr ? user->ContinuePlace : Places::Default;
  std::string match;
  std::string fallback;
  for (const SplashContinueTransition& entry : ContinueTransitions) {
    // Later entries overwrite earlier ones, so the last entry for a place wins, even an empty one,
    // which then leads to the fallback.
    if (entry.Place == place) match = entry.Transition;
    if (entry.Place == Places::Default) fallback = entry.Transition;
  }
  if (!match.empty()) return match;
  if (!fallback.empty()) return fallback;
  throw Kestav::GameCore::InvalidOperationError(NoTransitionMessage);
}

const char* ToString(SplashMenu::MenuStatus status) {
  switch (status) {
    case Status::SelectFirstLogo: return "SelectFirstLogo";
    case Status::SelectNextLogo: return "SelectNextLogo";
    case Status::LogoFadingInBegin: return "LogoFadingInBegin";
    case Status::LogoFadingIn: return "LogoFadingIn";
    case Status::LogoFadingInEnd: return "LogoFadingInEnd";
    case Status::LogoShowingBegin: return "LogoShowingBegin";
    case Status::LogoShowing: return "LogoShowing";
    case Status::LogoFadingOutBegin: return "LogoFadingOutBegin";
    case Status::LogoFadingOut: return "LogoFadingOut";
    case Status::LogoFadingOutEnd: return "LogoFadingOutEnd";
    case Status::SplashingEnded: return "SplashingEnded";
    case Status::LoadingFadingOut: return "LoadingFadingOut";
    case Status::TransitionToTarget: return "TransitionToTarget";
    case Status::Finished: return "Finished";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

}  // namespace Zelvo::Menu::Proto
