/*
 * Joins three things in one class: a status that outside callers push forward, a lock on the
 * controls worked out from that status, and hooks through which subclasses react. The public
 * OnControl calls belong to the scene and the transitions, which must load a menu before starting
 * it and start it before updating it. Requests such as TransitionTo can come from the menu's own
 * controls. Overrides of the item hooks should call the base, since the base versions pass the
 * event on to the items or drop the cached list.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/item.h"
#include "host/core/ref.h"

namespace Zelvo::Menu {

class MenuControlScene;
class MenuItem;
class MessageBox;
class ProgressBar;

// One screen of a menu control scene, with its menu items. Its life is a
// control-status machine that the scene and the transitions drive; while
// active it can lock its controls, delay a transition and ask for one.
class Menu : public Common::Item {
 public:
  // Error and Destroying stop a run of steps; Destroying also blocks later calls of
  // ProcessOnControl. Loaded, Inactive, Active, TransitionWaiting and Transition are the statuses
  // in which a menu can rest between frames.
  enum class ControlStatus : std::int32_t {
    Awake = 0,
    Loading = 1,
    Loaded = 2,
    Starting = 3,
    Started = 4,
    InactiveBegin = 5,
    Inactive = 6,
    ActiveBegin = 7,
    Active = 8,
    TransitionWaiting = 9,
    TransitionBegin = 10,
    Transition = 11,
    Error = 12,
    Destroying = 13,
  };

  // As a MusicName this stops the music, whereas an empty MusicName leaves the current music
  // playing.
  static constexpr const char* StopMusicName = "Stop";

  // ---- scene data ----
  std::string DefaultTransitionTargetName;
  host::Ref<MessageBox> ActiveMessageBox;
  host::Ref<Zelvo::Menu::ProgressBar> ProgressBar;
  // The state last applied by SetEnableOnControl, which uses it to skip repeated notices.
  bool IsEnabled = false;
  std::string MusicName;

  // ---- properties ----
  MenuControlScene* Scene();
  bool IsActive();
  bool IsNext();
  bool IsVisible() const { return gameObject().activeSelf(); }
  ControlStatus CurrentControlStatus() const { return controlStatus; }
  const std::vector<host::Ref<MenuItem>>& Items();
  bool IsUpdating() { return OnControlIsGettingUpdating(); }
  bool IsProgressBarActive();
  // Seconds since ProcessOnControl last entered a new status.
  float ControlTimer() const { return controlTimer; }
  float PauseInteractionTimer() const { return pauseInteractionTimer; }

  // ---- driven by the scene and the transitions ----
  void LoadOnControl();
  void StartOnControl();
  void UpdateOnControl();
  // Repeats the step of the current status without announcing a new one.
  void ProcessOnControl() { ProcessOnControl(controlStatus); }
  void ProcessOnControl(ControlStatus newStatus);
  void SetActiveOnControl();
  void SetInactiveOnControl();
  void BeginTransitionOnControl();
  void FinishTransitionOnControl(bool isActivating);
  bool IsTransitioning() const;
  void SetEnableOnControl(bool isNewEnabled, bool isForcedOnControl);

  // ---- for the menu's own controls, subclasses and other components ----
  void TransitionTo(const std::string& targetName);
  void TransitionWaitingTo(const std::string& targetName, float time);
  bool TransitionBack();
  void SetInteraction(bool isInteractable);
  void PauseInteraction(float time);
  bool IsInteractive();
  void RefreshInteraction();
  void ShowMessageBox(const std::string& name, const std::string& descriptionText, const std::string& titleText);
  void HideMessageBox() { ShowMessageBox({}, {}, {}); }
  void LoadMessageBoxes() { ShowMessageBox({}, {}, {}); }
  void ShowProgressBar(const std::string& titleText);
  void ReadyProgressBar();
  void HideProgressBar();
  void LoadProgressBar() { HideProgressBar(); }
  void ReloadMenuItems();

  // ---- hooks ----
  virtual void OnInteractionIsRefreshed() {}
  // The returned name replaces the requested target; an empty one cancels the transition.
  virtual std::string OnMenuWillBeTransitioningTo(const std::string& targetName) { return targetName; }
  virtual void OnControlHasNewStatus(ControlStatus status) { (void)status; }
  virtual void OnControlIsLoading();
  virtual void OnControlIsStarting();
  virtual void OnControlIsUpdating();
  virtual void OnControlIsActiveUpdating();
  virtual void OnControlIsEnabled() { RefreshInteraction(); }
  virtual void OnControlIsDisabled() { RefreshInteraction(); }
  // The scene asks this before each update, so an override returning true for Inactive keeps a
  // hidden menu updating.
  virtual bool OnControlIsGettingUpdating() { return controlStatus != ControlStatus::Inactive; }
  virtual void OnMenuItemIsAdded(MenuItem& menuItem);
  virtual void OnMenuItemIsRemoved(MenuItem& menuItem);
  virtual void OnMessageBoxIsClosed(MessageBox& messageBox, int result);
  virtual void OnProgressBarIsClosed(Zelvo::Menu::ProgressBar& progressBar, int result) {
    (void)progressBar;
    (void)result;
  }

 protected:
  // A subclass or hook may take the menu to Error, which ends every pass.
  void SetControlStatus(ControlStatus status) { controlStatus = status; }
  void OnComponentIsLoading() override { Common::Item::OnComponentIsLoading(); }
  void OnComponentIsDestroying() override;

 private:
  void StepOnControl();
  // The item list, built when missing.
  std::vector<host::Ref<MenuItem>>& ItemList();

  ControlStatus controlStatus = ControlStatus::Awake;
  float controlTimer = 0.0f;
  std::string waitingTransition;
  float waitingTransitionTimer = 0.0f;
  // The state last written to the widgets, compared to find a flip; isSetAsInteractable is what
  // callers asked for.
  bool wasInteractable = false;
  bool isSetAsInteractable = false;
  float pauseInteractionTimer = 0.0f;
  // No value means that the list must be rebuilt, while an empty list is a valid result.
  std::optional<std::vector<host::Ref<MenuItem>>> tcMenuItems;
};

const char* ToString(Menu::ControlStatus status);

}  // namespace Zelvo::Menu
