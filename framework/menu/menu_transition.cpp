/*
 * Runs a change of menu as two nested state machines. The outer one takes a transition through
 * loading, starting and resting, then through begin, transition, end and finished, telling the
 * outgoing and incoming menus at both edges. While it stays in Transition, ConjureTransition runs
 * the inner one on each update: cover the screen, swap the menus, wait a few updates, uncover.
 * FaderTransition supplies the covering by watching a fade layer. Progress comes only from calls:
 * IsTransitioningFinished both advances a running transition and reports on it.
 */
#include "framework/menu/menu_transition.h"

#include "core/errors.h"
#include "framework/common/persistence_globals.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "host/core/log.h"
#include "host/core/time.h"

namespace Zelvo::Menu {

// ---- MenuTransition ---------------------------------------------------------------

MenuControlScene* MenuTransition::Scene() { return dynamic_cast<MenuControlScene*>(Common::Item::Scene()); }

bool MenuTransition::IsActive() {
  MenuControlScene* scene = Scene();
  return scene != nullptr && scene->ActiveTransition() == this;
}

// TransitionFinished is not inside: the menus have been told by then, and only CancelOnControl
// takes the transition on to rest.
bool MenuTransition::IsInside(ControlStatus status) {
  return status == ControlStatus::TransitionBegin || status == ControlStatus::Transition ||
         status == ControlStatus::TransitionEnd;
}

bool MenuTransition::IsTransitioning() const { return IsInside(controlStatus); }

void MenuTransition::LoadOnControl() {
  if (controlStatus == ControlStatus::Awake) ProcessOnControl(ControlStatus::Loading);
}

// If the scene has already started, loading runs on through Starting to Inactive within the first
// call, and the second test finds nothing to do. Otherwise the status waits at Loaded and is
// pushed on here.
void MenuTransition::StartOnControl() {
  if (controlStatus == ControlStatus::Awake) ProcessOnControl(ControlStatus::Loading);
  if (controlStatus == ControlStatus::Loaded) ProcessOnControl(ControlStatus::Starting);
}

// Reports a status, runs its step, and repeats until a step leaves the status where it was. From
// Awake with Loading it stops at Loaded while the scene has not started, and otherwise goes on
// through Starting, Started and InactiveBegin to Inactive in one call. Passing the current status
// reports nothing and only runs its step, which is how a waiting status is polled.
void MenuTransition::ProcessOnControl(ControlStatus newStatus) {
  ControlStatus previous = controlStatus;
  controlStatus = newStatus;
  ControlStatus pass = newStatus;
  for (;;) {
    if (pass != previous) OnControlHasNewStatus(pass);
    if (controlStatus == ControlStatus::Error) return;
    StepOnControl();
    if (controlStatus == ControlStatus::Error || controlStatus == pass) return;
    previous = pass;
    pass = controlStatus;
  }
}

void MenuTransition::StepOnControl() {
  // A hook that moved the status itself keeps its choice.
  const ControlStatus at = controlStatus;
  auto then = [&](ControlStatus next) {
    if (controlStatus == at) controlStatus = next;
  };
  switch (at) {
    case ControlStatus::Loading:
      OnControlIsLoading();
      then(ControlStatus::Loaded);
      break;
    case ControlStatus::Loaded:
      if (MenuControlScene* scene = Scene(); scene != nullptr && scene->IsStarted()) then(ControlStatus::Starting);
      break;
    case ControlStatus::Starting:
      OnControlIsStarting();
      then(ControlStatus::Started);
      break;
    case ControlStatus::Started: then(ControlStatus::InactiveBegin); break;
    case ControlStatus::InactiveBegin: then(ControlStatus::Inactive); break;
    case ControlStatus::TransitionBegin: {
      MenuControlScene* scene = Scene();
      // Held as refs because the active menu's hooks run first and could destroy the next one;
      // get() is read again just before each call.
      host::Ref<Menu> active(scene ? scene->ActiveMenu() : nullptr);
      host::Ref<Menu> next(scene ? scene->NextMenu() : nullptr);
      if (Menu* m = active.get()) m->BeginTransitionOnControl();
      if (Menu* m = next.get()) m->BeginTransitionOnControl();
      OnControlIsBeginingOfTransitioning();
      then(ControlStatus::Transition);
      break;
    }
    // There is no automatic successor here: the status stays until FinishIt or a hook moves it.
    case ControlStatus::Transition: OnControlIsTransitioning(); break;
    case ControlStatus::TransitionEnd: {
      if (MenuControlScene* scene = Scene()) {
        host::Ref<Menu> active(scene->ActiveMenu());
        host::Ref<Menu> next(scene->NextMenu());
        // A change of scene has no next menu: its menus stay in their
        // transition statuses until the scene goes.
        if (scene->NextScene().empty() || next) {
          if (Menu* m = active.get()) m->FinishTransitionOnControl(false);
          if (Menu* m = next.get()) m->FinishTransitionOnControl(true);
        }
      }
      then(ControlStatus::TransitionFinished);
      break;
    }
    default: break;
  }
}

void MenuTransition::BeginOnControl() {
  if (controlStatus != ControlStatus::Inactive) {
    ProcessOnControl();
    if (controlStatus != ControlStatus::Inactive) {
      // One round of processing may already have brought the transition to rest, for example when
      // the scene has started since. Only if it has not is the scene's running transition
      // cancelled.
      if (MenuControlScene* scene = Scene()) scene->CancelTransition();
    }
  }
  // This goes through TransitionBegin into Transition and runs its first update before returning.
  ProcessOnControl(ControlStatus::TransitionBegin);
}

// Can be called from inside OnControlIsTransitioning: the nested processing takes the status to
// TransitionFinished before the outer loop looks at it again.
void MenuTransition::FinishIt() {
  if (controlStatus == ControlStatus::Transition || controlStatus == ControlStatus::TransitionEnd) {
    ProcessOnControl(ControlStatus::TransitionEnd);
    return;
  }
  ProcessOnControl();
  if (IsInside(controlStatus)) ProcessOnControl(ControlStatus::TransitionEnd);
}

// While the transition runs, each call is also an update that adds the frame's time, so asking
// twice in one frame counts that frame twice.
bool MenuTransition::IsTransitioningFinished() {
  if (!IsInside(controlStatus)) return controlStatus == ControlStatus::TransitionFinished;
  ProcessOnControl();
  if (IsInside(controlStatus)) return false;
  return controlStatus == ControlStatus::TransitionFinished;
}

void MenuTransition::CancelOnControl() {
  // Finishing comes first so that the menus get their closing calls before the transition goes
  // back to rest.
  FinishIt();
  if (controlStatus != ControlStatus::TransitionFinished) {
    ProcessOnControl();
    if (controlStatus != ControlStatus::TransitionFinished) return;
  }
  ProcessOnControl(ControlStatus::InactiveBegin);
}

void MenuTransition::AccomplishOnControl() {
  if (!IsInside(controlStatus)) {
    ProcessOnControl();
    if (!IsInside(controlStatus)) return;
  }
  // The hook only jumps ahead; the processing after it carries out the step jumped to.
  OnControlIsAccomplishing();
  ProcessOnControl();
}

const char* ToString(MenuTransition::ControlStatus status) {
  using S = MenuTransition::ControlStatus;
  switch (status) {
    case S::Awake: return "Awake";
    case S::Loading: return "Loading";
    case S::Loaded: return "Loaded";
    case S::Starting: return "Starting";
    case S::Started: return "Started";
    case S::InactiveBegin: return "InactiveBegin";
    case S::Inactive: return "Inactive";
    case S::TransitionBegin: return "TransitionBegin";
    case S::Transition: return "Transition";
    case S::TransitionEnd: return "TransitionEnd";
    case S::TransitionFinished: return "TransitionFinished";
    case S::Error: return "Error";
  }
  return "?";
}

}  // namespace Zelvo::Menu

namespace Zelvo::Menu::Proto {

namespace {

// Back to normal speed after the slowed switch, unless something else (a
// pause at 0, a fast-forward above 1) owns the time scale.
void RestoreTimeScale() {
  const float scale = host::Time::TimeScale();
  // A scale of 0.1 goes back to 1, while 0 and 2 are left as they are.
  if (scale > 0.0f && scale <= 1.0f) host::Time::SetTimeScale(1.0f);
}

constexpr float SwitchTimeScale = 0.1f;

}  // namespace

// ---- ConjureTransition ------------------------------------------------------------

void ConjureTransition::OnControlHasNewStatus(ControlStatus status) {
  // Cancelled during the switch: the slowed time must not outlive it.
  if (status == ControlStatus::TransitionEnd && conjuringStatus == ConjuringStatus::SwitchingToNextUpdating) {
    RestoreTimeScale();
  }
}

void ConjureTransition::OnControlIsAccomplishing() {
  // Skips the covering phase, so the menus are swapped in the next update.
  if (CurrentStatus() == ControlStatus::Transition) conjuringStatus = ConjuringStatus::SwitchingToNext;
}

// One update can pass through several statuses: the first runs Begining and ConjuringAwayBegin and
// stops in ConjuringAway until the cover is complete. Timer and counter restart on each change
// made in this loop, before the new status is processed.
void ConjureTransition::OnControlIsTransitioning() {
  conjuringStatusTimer += host::Time::DeltaTime();
  ++conjuringStatusUpdateCounter;
  ConjuringStatus previous = conjuringStatus;
  for (;;) {
    if (conjuringStatus != previous) {
      conjuringStatusTimer = 0.0f;
      conjuringStatusUpdateCounter = 0;
    }
    const ConjuringStatus pass = conjuringStatus;
    OnConjureIsProcessing();
    StepConjure();
    if (conjuringStatus == pass) return;
    previous = pass;
  }
}

void ConjureTransition::StepConjure() {
  using C = ConjuringStatus;
  switch (conjuringStatus) {
    case C::Begining: conjuringStatus = C::ConjuringAwayBegin; break;
    case C::ConjuringAwayBegin: conjuringStatus = C::ConjuringAway; break;
    case C::ConjuringAwayEnd: conjuringStatus = C::SwitchingToNext; break;
    case C::SwitchingToNext: {
      MenuControlScene* scene = Scene();
      if (scene != nullptr && !scene->NextScene().empty()) {
        // The screen stays covered; the scene hands the change over.
        FinishIt();
        conjuringStatus = C::Finished;
        break;
      }
      host::Ref<Menu> active(scene ? scene->ActiveMenu() : nullptr);
      host::Ref<Menu> next(scene ? scene->NextMenu() : nullptr);
      if (Menu* m = active.get()) m->SetEnableOnControl(false, false);
      if (Menu* m = next.get()) m->SetEnableOnControl(true, false);
      host::Time::SetTimeScale(SwitchTimeScale);
      conjuringStatus = C::SwitchingToNextUpdating;
      break;
    }
    case C::SwitchingToNextUpdating:
      // Counts updates rather than seconds, since time is slowed here. With a wait of 2, the
      // counter is 0 in the update that swapped the menus, and uncovering begins two updates
      // later.
      if (conjuringStatusUpdateCounter >= OnConjureIsGettingWaitCounterBeforeUp()) {
        RestoreTimeScale();
        conjuringStatus = C::ConjuringUpBegin;
      }
      break;
    case C::ConjuringUpBegin: conjuringStatus = C::ConjuringUp; break;
    case C::ConjuringUpEnd:
      FinishIt();
      conjuringStatus = C::Finished;
      break;
    default: break;  // ConjuringAway, ConjuringUp: a subclass moves them on
  }
}

// ---- FaderTransition --------------------------------------------------------------

IFaderLayer* FaderTransition::Layer() const { return dynamic_cast<IFaderLayer*>(Fader.get()); }

void FaderTransition::OnControlIsStarting() {
  IFaderLayer* layer = Layer();
  // The layer is null both when Fader is unset and when it is not an IFaderLayer. Failing at start
  // matters because, without a layer, nothing would move ConjuringAway or ConjuringUp on.
  if (layer == nullptr) throw Kestav::GameCore::InvalidOperationError(NoFaderMessage + ToString());
  layer->SetFadeNow(false);
}

void FaderTransition::OnConjureIsProcessing() {
  IFaderLayer* layer = Layer();
  if (layer == nullptr) return;
  using C = ConjuringStatus;
  switch (CurrentConjuringStatus()) {
    case C::ConjuringAwayBegin:
      // The end state is set before the fade starts, so a layer left halfway by a cancelled
      // transition begins from a known point.
      layer->SetIsFadedOut(true);
      layer->SetIsFadeIn(true);
      break;
    case C::ConjuringAway: {
      if (!layer->IsFadedIn()) break;
      // The swap can also wait for the music; without services there is nothing to wait for.
      if (IsFollowingMusicFadingOut) {
        Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
        if (services != nullptr && services->IsMusicFadingOrLoading()) break;
      }
      SetConjuringStatus(C::ConjuringAwayEnd);
      break;
    }
    case C::ConjuringAwayEnd: host::Log::Info("FADED END!"); break;
    case C::ConjuringUpBegin:
      layer->SetIsFadedIn(true);
      layer->SetIsFadeOut(true);
      break;
    case C::ConjuringUp:
      if (layer->IsFadedOut()) SetConjuringStatus(C::ConjuringUpEnd);
      break;
    default: break;
  }
}

}  // namespace Zelvo::Menu::Proto
