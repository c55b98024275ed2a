/*
 * Runs a menu through its life as a status machine and keeps its items, message boxes, progress
 * bar and controls in step. The scene and the transitions set a status through ProcessOnControl;
 * StepOnControl does that status's work and picks the next one until the status rests. Items hear
 * of the stages through a cached list that is rebuilt on demand. Requests for another menu go back
 * to the scene, at once or after a wait.
 */
#include "framework/menu/menu.h"

#include <algorithm>

#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_item.h"
#include "framework/menu/message_box.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/time.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {

namespace {

using Status = Menu::ControlStatus;

// Hooks may drop or rebuild the list while it is walked.
std::vector<host::Ref<MenuItem>> Copy(const std::vector<host::Ref<MenuItem>>& items) { return items; }

}  // namespace

// ---- properties -------------------------------------------------------------------

MenuControlScene* Menu::Scene() { return dynamic_cast<MenuControlScene*>(Common::Item::Scene()); }

bool Menu::IsActive() {
  MenuControlScene* scene = Scene();
  return scene != nullptr && scene->ActiveMenu() == this;
}

bool Menu::IsNext() {
  MenuControlScene* scene = Scene();
  return scene != nullptr && scene->NextMenu() == this;
}

bool Menu::IsProgressBarActive() {
  Zelvo::Menu::ProgressBar* bar = ProgressBar.get();
  return bar != nullptr && bar->IsActive();
}

// The reference points into the cache, so adding or removing an item can invalidate it. Copy the
// list before calling code that may do so.
const std::vector<host::Ref<MenuItem>>& Menu::Items() { return ItemList(); }

std::vector<host::Ref<MenuItem>>& Menu::ItemList() {
  ReloadMenuItems();
  return *tcMenuItems;
}

bool Menu::IsTransitioning() const {
  return controlStatus == Status::TransitionWaiting || controlStatus == Status::TransitionBegin ||
         controlStatus == Status::Transition;
}

// ---- driven by the scene ----------------------------------------------------------

void Menu::LoadOnControl() {
  ReloadMenuItems();
  LoadMessageBoxes();
  LoadProgressBar();
  wasInteractable = false;
  // The flag alone unlocks nothing: IsInteractive stays false until this is the scene's active
  // menu in status Active.
  isSetAsInteractable = true;
  pauseInteractionTimer = 0.0f;
  if (controlStatus == Status::Awake) ProcessOnControl(Status::Loading);
}

void Menu::StartOnControl() {
  // In a started scene this call can run right through; otherwise it rests at Loaded and the next
  // line pushes on without asking the scene.
  if (controlStatus == Status::Awake) ProcessOnControl(Status::Loading);
  if (controlStatus == Status::Loaded) ProcessOnControl(Status::Starting);
}

void Menu::UpdateOnControl() {
  if (controlStatus != Status::Awake && controlStatus != Status::Loading && controlStatus != Status::Inactive) {
    OnControlIsUpdating();
  }
  const float dt = host::Time::DeltaTime();
  controlTimer += dt;
  if (controlStatus == Status::TransitionWaiting) waitingTransitionTimer -= dt;
  ProcessOnControl();
}

// Enters the given status and goes on until a step leaves it unchanged. For a menu that isn't the
// active one, Loading in a started scene runs through Loaded, Starting and Started to Inactive in
// one call. Each change resets controlTimer and calls OnControlHasNewStatus before the step;
// passing the current status just repeats its step. Error and Destroying end the run.
void Menu::ProcessOnControl(ControlStatus newStatus) {
  if (controlStatus == Status::Destroying) return;
  ControlStatus previous = controlStatus;
  controlStatus = newStatus;
  ControlStatus pass = newStatus;
  for (;;) {
    if (pass != previous) {
      controlTimer = 0.0f;
      OnControlHasNewStatus(pass);
    }
    if (controlStatus == Status::Error || controlStatus == Status::Destroying) return;
    StepOnControl();
    if (controlStatus == Status::Error || controlStatus == Status::Destroying || controlStatus == pass) return;
    previous = pass;
    pass = controlStatus;
  }
}

void Menu::StepOnControl() {
  // A hook that moved the status itself keeps its choice.
  const ControlStatus at = controlStatus;
  auto then = [&](ControlStatus next) {
    if (controlStatus == at) controlStatus = next;
  };
  switch (at) {
    case Status::Loading:
      OnControlIsLoading();
      then(Status::Loaded);
      break;
    case Status::Loaded:
      if (MenuControlScene* scene = Scene(); scene != nullptr && scene->IsStarted()) then(Status::Starting);
      break;
    case Status::Starting:
      OnControlIsStarting();
      then(Status::Started);
      break;
    case Status::Started:
      if (IsActive()) {
        controlStatus = Status::ActiveBegin;
      } else {
        controlStatus = Status::Inactive;
        // Forced because IsEnabled starts as false: without it SetEnableOnControl would return
        // before the items and OnControlIsDisabled hear of the change.
        SetEnableOnControl(false, true);
      }
      break;
    case Status::InactiveBegin:
      SetEnableOnControl(false, false);
      then(Status::Inactive);
      break;
    case Status::ActiveBegin:
      SetEnableOnControl(true, false);
      then(Status::Active);
      break;
    case Status::Active: OnControlIsActiveUpdating(); break;
    case Status::TransitionWaiting:
      OnControlIsActiveUpdating();
      // An item's update may have moved the status, hence the second check. The status returns to
      // Active before the request because BeginTransitionOnControl doesn't accept
      // TransitionWaiting.
      if (controlStatus == Status::TransitionWaiting && waitingTransitionTimer <= 0.0f) {
        const std::string target = std::exchange(waitingTransition, std::string());
        controlStatus = Status::Active;
        TransitionTo(target);
      }
      break;
    case Status::TransitionBegin:
      // The status is no longer Active, so this locks the controls. Transition has no step of its
      // own and rests until FinishTransitionOnControl.
      RefreshInteraction();
      then(Status::Transition);
      break;
    default: break;
  }
}

// The scene must already hold this menu as its active one, so that a menu at Started goes on to
// ActiveBegin by itself. A menu caught in InactiveBegin is first run to Inactive and then
// activated.
void Menu::SetActiveOnControl() {
  if (controlStatus == Status::Inactive) {
    ProcessOnControl(Status::ActiveBegin);
  } else if (controlStatus != Status::Active) {
    ProcessOnControl();
    if (controlStatus == Status::Inactive) ProcessOnControl(Status::ActiveBegin);
  }
}

// The scene drops this menu as active before calling. A menu caught in ActiveBegin is first run to
// Active and then taken down.
void Menu::SetInactiveOnControl() {
  if (controlStatus == Status::Active) {
    ProcessOnControl(Status::InactiveBegin);
  } else if (controlStatus != Status::Inactive) {
    ProcessOnControl();
    if (controlStatus == Status::Active) ProcessOnControl(Status::InactiveBegin);
  }
}

void Menu::BeginTransitionOnControl() {
  // A leaving menu comes from Active, an arriving one from Inactive; in other statuses the call
  // does nothing.
  if (controlStatus == Status::Active || controlStatus == Status::Inactive) ProcessOnControl(Status::TransitionBegin);
}

void Menu::FinishTransitionOnControl(bool isActivating) {
  if (IsTransitioning()) ProcessOnControl(isActivating ? Status::ActiveBegin : Status::InactiveBegin);
}

// The object is switched even when IsEnabled already matches; the early return skips just the
// notices. Message boxes and the progress bar close before the items are told, and the menu's own
// hook comes last.
void Menu::SetEnableOnControl(bool isNewEnabled, bool isForcedOnControl) {
  gameObject().SetActive(isNewEnabled);
  if (IsEnabled == isNewEnabled && !isForcedOnControl) return;
  IsEnabled = isNewEnabled;
  HideMessageBox();
  HideProgressBar();
  for (const auto& ref : Copy(ItemList())) {
    MenuItem* item = ref.get();
    if (item == nullptr) continue;
    if (isNewEnabled) {
      item->OnMenuIsEnabled();
    } else {
      item->OnMenuIsDisabled();
    }
  }
  if (isNewEnabled) {
    OnControlIsEnabled();
  } else {
    OnControlIsDisabled();
  }
}

// ---- hooks ------------------------------------------------------------------------

void Menu::OnControlIsLoading() {
  for (const auto& ref : Copy(ItemList())) {
    if (MenuItem* item = ref.get()) item->OnMenuIsLoading();
  }
}

void Menu::OnControlIsStarting() {
  for (const auto& ref : Copy(ItemList())) {
    if (MenuItem* item = ref.get()) item->OnMenuIsStarting();
  }
}

void Menu::OnControlIsUpdating() {
  // Counted down before the refresh, so the controls can unlock in the very frame the pause
  // reaches zero.
  if (pauseInteractionTimer > 0.0f) {
    pauseInteractionTimer = std::max(0.0f, pauseInteractionTimer - host::Time::DeltaTime());
  }
  RefreshInteraction();
  for (const auto& ref : Copy(ItemList())) {
    MenuItem* item = ref.get();
    if (item != nullptr && item->IsUpdating()) item->OnMenuIsUpdating();
  }
}

void Menu::OnControlIsActiveUpdating() {
  for (const auto& ref : Copy(ItemList())) {
    MenuItem* item = ref.get();
    if (item != nullptr && item->IsUpdating()) item->OnMenuIsActiveUpdating();
  }
}

void Menu::OnMenuItemIsAdded(MenuItem& menuItem) {
  (void)menuItem;
  tcMenuItems.reset();
}

void Menu::OnMenuItemIsRemoved(MenuItem& menuItem) {
  (void)menuItem;
  tcMenuItems.reset();
}

void Menu::OnMessageBoxIsClosed(MessageBox& messageBox, int result) {
  (void)result;
  // A box that closes after another took its place must not clear the newer reference.
  if (ActiveMessageBox.get() == &messageBox) ActiveMessageBox.reset();
}

void Menu::OnComponentIsDestroying() {
  Common::Item::OnComponentIsDestroying();
  controlStatus = Status::Destroying;
}

// ---- transitions and interaction --------------------------------------------------

void Menu::TransitionTo(const std::string& targetName) {
  if (targetName.empty()) return;
  std::optional<std::string> name;
  float seconds = 0.0f;
  const bool tilded = Common::Toolkit::SplitTextAndTildedNumber(targetName, name, seconds, 0.0f);
  // A name split off with 2 seconds becomes a wait of 2 seconds, after which this method runs
  // again with the bare name.
  if (tilded && seconds > 0.0f && name && !name->empty()) {
    TransitionWaitingTo(*name, seconds);
    return;
  }
  MenuControlScene* scene = Scene();
  if (scene != nullptr && scene->TransitionTo(targetName)) PauseInteraction(1.0f);
}

void Menu::TransitionWaitingTo(const std::string& targetName, float time) {
  if (time <= 0.0f) {
    TransitionTo(targetName);
    return;
  }
  if (controlStatus != Status::Active && controlStatus != Status::TransitionWaiting) return;
  // The pause must come before the status change, because PauseInteraction ignores a menu that
  // isn't interactive. After a wait of 0.4 seconds about 0.6 of the pause is left, which keeps the
  // controls locked once the status is Active again. A second call while waiting replaces target
  // and time.
  PauseInteraction(1.0f);
  waitingTransition = targetName;
  waitingTransitionTimer = time;
  ProcessOnControl(Status::TransitionWaiting);
  RefreshInteraction();
}

bool Menu::TransitionBack() {
  MenuControlScene* scene = Scene();
  return scene != nullptr && scene->TransitionBack();
}

void Menu::SetInteraction(bool isInteractable) {
  if (isSetAsInteractable == isInteractable) return;
  isSetAsInteractable = isInteractable;
  // Turning interaction on also ends a running pause.
  if (isInteractable) pauseInteractionTimer = 0.0f;
  RefreshInteraction();
}

// The longer pause wins: with 0.5 seconds left, asking for 1 gives 1, while asking for 0.2 keeps
// 0.5.
void Menu::PauseInteraction(float time) {
  if (!IsInteractive() && pauseInteractionTimer <= 0.0f) return;
  pauseInteractionTimer = std::max(pauseInteractionTimer, time);
  RefreshInteraction();
}

bool Menu::IsInteractive() {
  return IsActive() && controlStatus == Status::Active && isSetAsInteractable && pauseInteractionTimer <= 0.0f;
}

// Writes to the widgets when the result flips, inactive ones included. A widget added between two
// flips keeps its own setting until the next.
void Menu::RefreshInteraction() {
  const bool state = IsInteractive();
  if (state == wasInteractable) return;
  wasInteractable = state;
  for (host::ui::Selectable* control : gameObject().GetComponentsInChildren<host::ui::Selectable>(true)) {
    control->interactable = state;
  }
  OnInteractionIsRefreshed();
}

// ---- message boxes and the progress bar -------------------------------------------

void Menu::ShowMessageBox(const std::string& name, const std::string& descriptionText,
                          const std::string& titleText) {
  // An empty name matches no box and so closes them all. Asking for the box that is already active
  // leaves its texts as they are. If several boxes share the name, each is activated and the last
  // stays in ActiveMessageBox.
  HideProgressBar();
  if (!name.empty()) {
    if (MessageBox* active = ActiveMessageBox.get(); active != nullptr && active->Name == name) return;
  }
  ActiveMessageBox.reset();
  std::vector<host::Ref<MessageBox>> boxes;
  for (MessageBox* box : LoadChildren<MessageBox>()) boxes.emplace_back(box);
  for (const auto& ref : boxes) {
    MessageBox* box = ref.get();
    if (box == nullptr) continue;
    if (!name.empty() && box->Name == name) {
      ActiveMessageBox = box;
      box->OnMessageBoxIsActivatingByMenu(descriptionText, titleText);
    } else {
      box->OnMessageBoxIsInactivatingByMenu();
    }
  }
}

void Menu::ShowProgressBar(const std::string& titleText) {
  Zelvo::Menu::ProgressBar* bar = ProgressBar.get();
  if (bar != nullptr && !bar->IsActive()) bar->OnProgressBarIsActivatingByMenu(titleText);
}

void Menu::ReadyProgressBar() {
  Zelvo::Menu::ProgressBar* bar = ProgressBar.get();
  if (bar != nullptr && bar->IsActive()) bar->OnProgressBarIsInactivatingByMenu(true);
}

void Menu::HideProgressBar() {
  Zelvo::Menu::ProgressBar* bar = ProgressBar.get();
  if (bar != nullptr && bar->IsActive()) bar->OnProgressBarIsInactivatingByMenu(false);
}

// Builds just when the cache is missing; an empty list counts as built. Each child decides through
// OnMenuIsListingThisItem whether it belongs to this menu.
void Menu::ReloadMenuItems() {
  if (tcMenuItems) return;
  std::vector<host::Ref<MenuItem>> found;
  for (MenuItem* item : LoadChildren<MenuItem>()) found.emplace_back(item);
  std::vector<host::Ref<MenuItem>> listed;
  for (const auto& ref : found) {
    MenuItem* item = ref.get();
    if (item != nullptr && item->OnMenuIsListingThisItem(*this)) listed.push_back(ref);
  }
  // Binding drops the cache; the list built here is the one to keep.
  tcMenuItems = std::move(listed);
}

const char* ToString(Menu::ControlStatus status) {
  switch (status) {
    case Status::Awake: return "Awake";
    case Status::Loading: return "Loading";
    case Status::Loaded: return "Loaded";
    case Status::Starting: return "Starting";
    case Status::Started: return "Started";
    case Status::InactiveBegin: return "InactiveBegin";
    case Status::Inactive: return "Inactive";
    case Status::ActiveBegin: return "ActiveBegin";
    case Status::Active: return "Active";
    case Status::TransitionWaiting: return "TransitionWaiting";
    case Status::TransitionBegin: return "TransitionBegin";
    case Status::Transition: return "Transition";
    case Status::Error: return "Error";
    case Status::Destroying: return "Destroying";
  }
  return "?";
}

}  // namespace Zelvo::Menu
