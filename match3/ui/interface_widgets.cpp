/*
 * Small components that tie interface elements to saved settings, the screen, input and the
 * player's state. Most look up their own element on waking and then act when enabled or on each
 * frame, doing nothing when that element is absent. The screen mode buttons differ in running a
 * routine, which stores the choice, applies it and then reads back the real state.
 */
#include "match3/ui/interface_widgets.h"

#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "host/core/game_object.h"
#include "host/core/routine.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/input/input.h"
#include "host/render/text_mesh.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "match3/meta/current_user.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"
#include "match3/ui/audio_assistant.h"
#include "title/zqk_service.h"

using Zelvo::Common::Globals;

void SliderValueFromMemory::Awake() { slider = GetComponent<host::ui::Slider>(); }

void SliderValueFromMemory::OnEnable() {
  // Runs on each enabling, so the slider picks up a value saved since it was last shown. A missing
  // key gives 0.
  if (host::ui::Slider* s = slider.get()) s->SetValue(host::Prefs::GetFloat(key, 0.0f));
}

void ScreenModeButton::RefreshButtons() { RefreshButtons(Zelvo::Common::PersistenceGlobals::IsFullscreen()); }

void ScreenModeButton::RefreshButtons(bool IsFullscreen) {
  if (host::ui::Button* b = FullScreenButton.get()) b->gameObject().SetActive(IsFullscreen);
  if (host::ui::Button* b = WindowedButton.get()) b->gameObject().SetActive(!IsFullscreen);
}

void ScreenModeButton::SetByButton(bool isFullscreen) { StartRoutine(SetScreen(isFullscreen)); }

// The buttons change at once to the requested mode, and after half a second they are set again
// from the mode really in force. If the change did not take, they return to the old state.
host::Routine ScreenModeButton::SetScreen(bool isFullscreen) {
  if (Zelvo::Common::PersistenceGlobals::IsFullscreen() == isFullscreen) co_return;
  RefreshButtons(isFullscreen);
  if (Globals::Current() != nullptr) {
    if (Zelvo::Common::PersistenceGlobals* services = Globals::PersistenceGlobals()) {
      // The choice is stored and the preferences marked as changed before RefreshScreen is called.
      services->IsFullscreenSet = isFullscreen ? 1 : 0;
      if (Zelvo::Common::PersistencePrefs* prefs = services->Prefs()) {
        prefs->SetDirty();
        if (Zelvo::Common::PersistenceUserPrefs* user = prefs->CurrentUser()) user->OnRefreshingAsCurrentUser();
      }
      services->RefreshScreen();
    }
  }
  co_await host::WaitSeconds{0.5f};
  RefreshButtons();
}

// Width of the interface when its height is fixed at UIHeight: a height of 1000 on a 1920 by 1080
// screen gives about 1778. Returns 0 when the screen has no height, avoiding a division by zero.
float ScreenFilter::InterfaceWidth() const {
  const int height = Globals::ScreenHeight();
  if (height <= 0) return 0.0f;
  return UIHeight * static_cast<float>(Globals::ScreenWidth()) / static_cast<float>(height);
}

void ScreenFilter::OnEnable() {
  const float w = InterfaceWidth();
  // A negative limit is switched off, and a width equal to a limit is still within it.
  const bool filtered = (UIWidthMax >= 0.0f && UIWidthMax < w) || (UIWidthMin >= 0.0f && w < UIWidthMin);
  if (!FilteredObject) FilteredObject = &gameObject();
  if (host::GameObject* altered = AlteredObject.get()) altered->SetActive(filtered);
  // FilteredObject may be this very object, so this can switch the component itself off; the
  // replacement is handled before it.
  FilteredObject->SetActive(!filtered);
}

void AndroidBackButton::Awake() { button = GetComponent<host::ui::Button>(); }

void AndroidBackButton::Update() {
  if (!host::Input::GetKeyDown(host::KeyCode::Escape)) return;
  if (host::ui::Button* b = button.get()) b->onClick.Raise();
}

void ButtonSound::Start() {
  if (SoundName.empty()) SoundName = "UIButton";
  auto* button = GetComponent<host::ui::Button>();
  if (button == nullptr) return;
  // SoundName is read at the time of the click, so a later change to it is heard.
  click_ = button->onClick.Add(*this, [this] { AudioAssistant::Shot(SoundName); });
}

void Heart::Awake() {
  image = GetComponent<host::ui::Image>();
  if (host::ui::Image* i = image.get()) {
    color = i->color;
    color.a = 1.0f;
    i->color = color;
  }
}

// With 2 lives, hearts 0 and 1 are opaque, heart 2 shows the progress towards the next life and
// heart 3 is invisible. When the life system is full, all are opaque.
void Heart::Update() {
  host::ui::Image* i = image.get();
  CurrentUser* user = CurrentUser::main();
  if (i == nullptr || user == nullptr) return;
  const int lives = (*user)[ItemID::life];
  float alpha = 0.0f;
  const CurrentUser::LifeSystemTask* task = user->lifeSystem.get();
  if ((task != nullptr && task->IsFull()) || number < lives)
    alpha = 1.0f;
  else if (number == lives && task != nullptr)
    alpha = task->GetLifeProgression();
  // The colour is read afresh so that a tint set elsewhere survives; just the alpha is replaced.
  color = i->color;
  color.a = alpha;
  i->color = color;
}

void TipSelectorByLevel::OnEnable() {
  richTextLabelUI = GetComponent<host::ui::Text>();
  richTextLabel = GetComponent<host::TextMesh>();
  int level = -1;
  // A selected level design takes priority over the running session. With neither, level stays -1
  // and a random tip is used.
  if (LevelDesign::selected != nullptr)
    level = LevelDesign::selected->number;
  else if (SessionInfo* session = SessionInfo::current())
    level = session->level();
  std::string key;
  // The level number indexes the list directly, from 0. An empty entry here gives an empty label
  // and does not fall back to a random tip.
  if (level >= 0 && level < static_cast<int>(LevelTips.size()))
    key = LevelTips[static_cast<size_t>(level)];
  else if (!RandomTips.empty())
    key = RandomTips[static_cast<size_t>(Qv::ZQKService::RandomRange(static_cast<int>(RandomTips.size())))];
  const std::string text = key.empty() ? std::string() : Qv::ZQKService::GetFormatedLanguage(key);
  if (host::ui::Text* label = richTextLabelUI.get()) label->text = text;
  if (host::TextMesh* label = richTextLabel.get()) label->text = text;
}
