/*
 * Drives the game's menus by itself: a countdown runs while the driver is on and started, and when
 * it ends one turn goes to a dialogue or to a control of the front page. LoadIt has to run first,
 * as it claims the shared instance, lists the pages and sets the first wait. UpdateIt then picks
 * the page and draws a control by weight, and the control's record carries out the press. The
 * static queries read the same instance, so they answer false until a switched-on driver has
 * loaded.
 */
#include "match3/rules/autoplayer.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "match3/rules/ai_player.h"
#include "match3/session/session_assistant.h"
#include "match3/story/dialogue.h"
#include "match3/story/speech_bubble.h"
#include "match3/ui/c_panel.h"
#include "title/zqk_service.h"

using Qv::ZQKService;

namespace {

bool IsActiveObject(const host::GameObject& object) { return object.activeInHierarchy() && object.activeSelf(); }

}  // namespace

// ---- UIAutoplayerButton ----------------------------------------------------

IAutoplayerButton* UIAutoplayerButton::IButton() const {
  host::GameObject* object = IButtonObject.get();
  return object != nullptr ? object->GetComponent<IAutoplayerButton>() : nullptr;
}

// The first reference that is set decides alone: an unusable button gives false even when a usable
// slider is set too. Press tests the references in the same order, so the two must change
// together.
bool UIAutoplayerButton::IsUsable() const {
  if (host::ui::Button* button = Button.get())
    return IsActiveObject(button->gameObject()) && button->IsInteractable();
  if (host::ui::Slider* slider = Slider.get())
    return IsActiveObject(slider->gameObject()) && slider->IsInteractable();
  IAutoplayerButton* control = IButton();
  return control != nullptr && IButtonObject->activeInHierarchy() && control->IsInteractiveByAutoplayer();
}

void UIAutoplayerButton::Press() const {
  if (host::ui::Button* button = Button.get())
    button->Press();
  else if (host::ui::Slider* slider = Slider.get())
    slider->SetValue(ZQKService::RandomRange(slider->minValue, slider->maxValue));
  else if (IAutoplayerButton* control = IButton())
    control->ClickByAutoplayer();
}

// ---- UIAutoplayerPage ------------------------------------------------------

void UIAutoplayerPage::Awake() {
  if (!Panel) Panel = host::Ref<CPanel>(GetComponent<CPanel>());
  // Records added to Buttons later have no Page until Awake runs again.
  for (UIAutoplayerButton& button : Buttons) button.Page = host::Ref<UIAutoplayerPage>(this);
}

// ---- UIAutoplayer ----------------------------------------------------------

bool UIAutoplayer::IsAutoplayingOn() { return Instance() != nullptr && Instance()->IsOn; }

bool UIAutoplayer::IsAutoplayingForFullGame() {
  return Instance() != nullptr && Instance()->IsOn && Instance()->IsStarted;
}

void UIAutoplayer::StartAutoplaying() {
  if (IsOn) IsStarted = !IsStarted;
}

void UIAutoplayer::Start() {
  if (IsOn) LoadIt();
}

void UIAutoplayer::Update() {
  if (IsOn && IsStarted) UpdateIt();
}

void UIAutoplayer::LoadIt() {
  if (!IsOn) return;
  // The instance itself may load again and rebuilds its lists, while a second driver turns itself
  // off before it lists anything.
  if (Instance() == nullptr) {
    instance_ = host::Ref<UIAutoplayer>(this);
  } else if (Instance() != this) {
    IsOn = false;
    IsStarted = false;
    return;
  }
  if (!Pages) Pages = host::Ref<host::Transform>(transform().parent());
  pagesInOrder.clear();
  pagesByName.clear();
  if (host::Transform* pages = Pages.get()) {
    for (int i = 0; i < pages->childCount(); ++i) {
      host::GameObject& child = pages->GetChild(i).gameObject();
      if (UIAutoplayerPage* page = child.GetComponent<UIAutoplayerPage>()) {
        pagesInOrder.emplace_back(page);
        // Two pages of one name both stay in pagesInOrder, but the map keeps the later one.
        pagesByName[child.name()] = host::Ref<UIAutoplayerPage>(page);
      }
    }
  }
  buttonTimer = ZQKService::RandomRange(ButtonTimeRange);
}

void UIAutoplayer::UpdateIt() {
  const float timeScale = SessionAssistant::main() != nullptr ? SessionAssistant::main()->timeScale : 1.0f;
  // The wait follows the session's speed, not the host's time scale: 0.1 unscaled seconds at a
  // session scale of 2 take 0.2 off the timer.
  buttonTimer -= host::Time::UnscaledDeltaTime() * timeScale;
  if (buttonTimer > 0.0f) return;

  if (Dialogue::IsShowing()) {
    buttonTimer = 2.0f * ZQKService::RandomRange(ButtonTimeRange);
    if (ZQKService::RandomRange(0, 99) > 9)
      ActionSay::ClickOnBubble();
    else
      Dialogue::IsSkipped = true;
    return;
  }

  // Drawn before the checks below, so a turn that finds nothing to press costs a full wait instead
  // of being retried on the next frame.
  buttonTimer = ZQKService::RandomRange(ButtonTimeRange);
  if (CPanel::uiAnimation > 0) return;

  UIAutoplayerPage* page = nullptr;
  // Runs backwards because later children count as lying on top. A frozen page is passed over,
  // which lets the page beneath take the turn.
  for (auto it = pagesInOrder.rbegin(); it != pagesInOrder.rend(); ++it) {
    UIAutoplayerPage* candidate = it->get();
    if (candidate == nullptr || !candidate->gameObject().activeInHierarchy()) continue;
    CPanel* panel = candidate->Panel.get();
    if (panel != nullptr && panel->freez) continue;
    page = candidate;
    break;
  }
  if (page == nullptr) return;
  // Unlike a frozen panel, a playing one ends the turn: the pages beneath are not tried.
  if (CPanel* panel = page->Panel.get(); panel != nullptr && panel->isPlaying()) return;

  std::vector<const UIAutoplayerButton*> candidates;
  float sum = 0.0f;
  for (const UIAutoplayerButton& button : page->Buttons) {
    if (button.Ratio <= 0.0f || !button.IsUsable()) continue;
    candidates.push_back(&button);
    sum += button.Ratio;
  }
  if (candidates.empty()) return;

  // Against a floor of 100, so that light weights leave some turns unpressed.
  float r = ZQKService::RandomRange(0.0f, std::max(sum, 100.0f));
  // With weights 30 and 50 the draw goes up to 100: a value up to 30 presses the first, up to 80
  // the second, and above 80 nothing.
  for (const UIAutoplayerButton* button : candidates) {
    r -= button->Ratio;
    if (r <= 0.0f) {
      button->Press();
      return;
    }
  }
}

void RegisterAutoplayerTypes(host::TypeRegistry& registry) {
  host::Reflect<UIAutoplayerButton>(registry, "UIAutoplayerButton")
      .Field("Button", &UIAutoplayerButton::Button)
      .Field("Slider", &UIAutoplayerButton::Slider)
      .Field("IButtonObject", &UIAutoplayerButton::IButtonObject)
      .Field("Ratio", &UIAutoplayerButton::Ratio);
  host::Reflect<UIAutoplayerPage>(registry, "UIAutoplayerPage", "Component")
      .Field("Panel", &UIAutoplayerPage::Panel)
      .Field("Buttons", &UIAutoplayerPage::Buttons);
  // IsStarted is not registered as a field; it begins false and is switched on through
  // StartAutoplaying.
  host::Reflect<UIAutoplayer>(registry, "UIAutoplayer", "Component")
      .Field("Pages", &UIAutoplayer::Pages)
      .Field("IsOn", &UIAutoplayer::IsOn)
      .Field("ButtonTimeRange", &UIAutoplayer::ButtonTimeRange);
  RegisterAIPlayers(registry.Kinds<AIPlayer>());
}
