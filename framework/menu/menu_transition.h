#pragma once

#include <cstdint>
#include <string>

#include "framework/common/item.h"
#include "host/core/component.h"
#include "host/core/ref.h"

namespace Zelvo::Menu {

class MenuControlScene;

// Carries a menu control scene from its active menu to the next menu, or
// out of the scene. Its own control-status machine begins the two menus'
// transitions, runs the subclass's visual steps and finishes the menus.
// The scene finds a transition by its type, the name of its object.
class MenuTransition : public Common::Item {
 public:
  enum class ControlStatus : std::int32_t {
    Awake = 0,
    Loading = 1,
    Loaded = 2,
    Starting = 3,
    Started = 4,
    InactiveBegin = 5,
    Inactive = 6,
    TransitionBegin = 7,
    Transition = 8,
    TransitionEnd = 9,
    TransitionFinished = 10,
    Error = 11,
  };

  MenuControlScene* Scene();
  const std::string& Type() const { return gameObject().name(); }
  bool IsActive();
  ControlStatus CurrentStatus() const { return controlStatus; }

  void LoadOnControl();
  void StartOnControl();
  void UpdateOnControl() { ProcessOnControl(); }
  void BeginOnControl();
  void FinishIt();
  void CancelOnControl();
  void AccomplishOnControl();
  bool IsTransitioning() const;
  bool IsTransitioningFinished();
  void ProcessOnControl() { ProcessOnControl(controlStatus); }
  void ProcessOnControl(ControlStatus newStatus);

 protected:
  virtual void OnControlHasNewStatus(ControlStatus status) { (void)status; }
  virtual void OnControlIsLoading() {}
  virtual void OnControlIsStarting() {}
  virtual void OnControlIsBeginingOfTransitioning() {}
  virtual void OnControlIsTransitioning() {}
  virtual void OnControlIsAccomplishing() {}
  void SetControlStatus(ControlStatus status) { controlStatus = status; }
  void OnComponentIsLoading() override { Common::Item::OnComponentIsLoading(); }

 private:
  void StepOnControl();
  static bool IsInside(ControlStatus status);

  ControlStatus controlStatus = ControlStatus::Awake;
};

const char* ToString(MenuTransition::ControlStatus status);

// The full-screen layer a fader transition covers the switch with. The
// visual framework's fader sprite answers it; reading "faded" is true once
// one of the layer's own updates has reached that end.
class IFaderLayer {
 public:
  virtual ~IFaderLayer() = default;
  // Activates the layer and jumps to fully in (covering) or out.
  virtual void SetFadeNow(bool isFadedIn) = 0;
  virtual void SetIsFadeIn(bool value) = 0;
  virtual void SetIsFadeOut(bool value) = 0;
  virtual void SetIsFadedIn(bool value) = 0;
  virtual void SetIsFadedOut(bool value) = 0;
  virtual bool IsFadedIn() const = 0;
  virtual bool IsFadedOut() const = 0;
};

}  // namespace Zelvo::Menu

namespace Zelvo::Menu::Proto {

// Switches at once: the whole transition runs within its begin.
class ImmediateTransition : public MenuTransition {
 protected:
  void OnControlIsTransitioning() override { FinishIt(); }
};

// A leaving half, a switch and an arriving half. The open-ended statuses
// (ConjuringAway, ConjuringUp) wait for a subclass to move them on.
class ConjureTransition : public MenuTransition {
 public:
  enum class ConjuringStatus : std::int32_t {
    Begining = 0,
    ConjuringAwayBegin = 1,
    ConjuringAway = 2,
    ConjuringAwayEnd = 3,
    SwitchingToNext = 4,
    SwitchingToNextUpdating = 5,
    ConjuringUpBegin = 6,
    ConjuringUp = 7,
    ConjuringUpEnd = 8,
    Finished = 9,
  };

  ConjuringStatus CurrentConjuringStatus() const { return conjuringStatus; }
  float ConjuringStatusTimer() const { return conjuringStatusTimer; }
  int ConjuringStatusUpdateCounter() const { return conjuringStatusUpdateCounter; }

 protected:
  void OnControlHasNewStatus(ControlStatus status) override;
  void OnControlIsStarting() override {}
  void OnControlIsBeginingOfTransitioning() override { conjuringStatus = ConjuringStatus::Begining; }
  void OnControlIsTransitioning() override;
  void OnControlIsAccomplishing() override;
  virtual void OnConjureIsProcessing() {}
  virtual int OnConjureIsGettingWaitCounterBeforeUp() { return 0; }
  void SetConjuringStatus(ConjuringStatus status) { conjuringStatus = status; }

 private:
  void StepConjure();

  ConjuringStatus conjuringStatus = ConjuringStatus::Begining;
  float conjuringStatusTimer = 0.0f;
  int conjuringStatusUpdateCounter = 0;
};

// A conjure transition through a full-screen fader layer that covers the switch.
class FaderTransition : public ConjureTransition {
 public:
  static constexpr const char* NoFaderMessage = "Fader transition needs a fader layer set:";

  // An IFaderLayer component; required.
  host::Ref<host::Component> Fader;
  bool IsFollowingMusicFadingOut = true;

 protected:
  void OnControlIsStarting() override;
  void OnConjureIsProcessing() override;
  int OnConjureIsGettingWaitCounterBeforeUp() override { return 10; }

 private:
  IFaderLayer* Layer() const;
};

}  // namespace Zelvo::Menu::Proto
