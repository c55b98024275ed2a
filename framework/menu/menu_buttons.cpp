/*
 * Holds the behaviour of three controls: a switch made of two buttons, a button pressed by keys,
 * and a number that counts towards its target. The switch keeps one flag and derives from it which
 * button shows. The number keeps target and shown value apart, and UpdateValue closes the gap from
 * frame to frame.
 */
#include "framework/menu/menu_buttons.h"

#include <algorithm>
#include <cstdint>

#include "host/core/time.h"
#include "host/text/number_format.h"
#include "host/ui/event_system.h"

namespace Zelvo::Menu {

void CheckboxButton::Awake() { mIsOn = IsOnDefault; }

void CheckboxButton::RefreshButtons() {
  if (host::ui::Button* on = On.get()) on->gameObject().SetActive(mIsOn);
  if (host::ui::Button* off = Off.get()) off->gameObject().SetActive(!mIsOn);
}

// Changes the state silently; the callbacks are raised by SetIsClickedOn.
void CheckboxButton::SetIsOn(bool value) {
  if (value == mIsOn) return;
  mIsOn = value;
  RefreshButtons();
}

void CheckboxButton::SetIsClickedOn(bool value) {
  // A click on the button that isn't showing is ignored. While on, passing true switches off and
  // raises OffCallback.
  if (value != mIsOn) return;
  host::ui::PointerEventData data;
  data.eventSystem = host::ui::EventSystem::Current();
  data.selectedObject = &gameObject();
  SetIsOn(!value);
  if (mIsOn) {
    OnCallback.Raise(data);
  } else {
    OffCallback.Raise(data);
  }
}

}  // namespace Zelvo::Menu

namespace Zelvo::Menu::Proto {

void KeyButton::Start() {
  if (!Button) Button = GetComponent<host::ui::Button>();
}

void KeyButton::Update() {
  host::ui::Button* button = Button.get();
  if (button == nullptr) return;
  for (host::KeyCode key : {inputKey, inputKey2, inputKey3}) {
    if (key != host::KeyCode::None && host::Input::GetKeyDown(key)) {
      button->Press();
      // One press per frame, even if several of the keys go down together.
      return;
    }
  }
}

void BasicNumberButton::SetDisplayedValue(int value) {
  // The target is set before the early return, so a count under way also stops when the shown
  // value already matches.
  mValue = value;
  if (mDisplayedValue == value) return;
  mDisplayedValue = value;
  OnDisplayedValueIsChanged();
}

void BasicNumberButton::LoadValue() {
  if (host::ui::Text* text = TextSprite.get()) text->text = host::text::ToString(mDisplayedValue);
}

void BasicNumberButton::OnMenuIsLoading() {
  MenuItem::OnMenuIsLoading();
  LoadValue();
}

void BasicNumberButton::OnDisplayedValueIsChanged() { LoadValue(); }

// Takes one step each time changeTimer runs out; a time of 0 gives a step on each update.
void BasicNumberButton::UpdateValue() {
  if (mValue == mDisplayedValue) {
    changeTimer = 0.0f;
    if (host::ParticleSystem* px = IncreasingPx.get()) px->Stop();
    if (host::ParticleSystem* px = DecreasingPx.get()) px->Stop();
    return;
  }
  if (changeTimer > 0.0f) {
    changeTimer -= host::Time::DeltaTime();
    if (changeTimer > 0.0f) return;
    changeTimer = 0.0f;
  }
  // Wide enough for any two ints and any percentage a scene sets.
  const std::int64_t difference = static_cast<std::int64_t>(mValue) - mDisplayedValue;
  const std::int64_t shown = mDisplayedValue;
  std::int64_t next;
  if (difference > 0) {
    changeTimer = IncreasingTime;
    // The step is a share of what is left, at least 1. From 0 to 50 at 10 percent the first steps
    // are 5 and 4; below a gap of 10 it counts by 1. The min stops it from passing the target.
    const std::int64_t p = difference * IncreasingStepPercent;
    // A negative percentage in scene data must not count away from the target.
    const std::int64_t step = std::max<std::int64_t>((p >= 100 || p <= -100) ? p / 100 : 1, 1);
    if (host::ParticleSystem* px = IncreasingPx.get()) px->Play();
    next = std::min<std::int64_t>(shown + step, mValue);
  } else {
    changeTimer = DecreasingTime;
    // The same with negative numbers: from 10 to 0 at 25 percent, -250 / 100 gives -2, so 8 is
    // shown next.
    const std::int64_t p = difference * DecreasingStepPercent;
    const std::int64_t step = std::min<std::int64_t>((p <= -100 || p >= 100) ? p / 100 : -1, -1);
    if (host::ParticleSystem* px = DecreasingPx.get()) px->Play();
    next = std::max<std::int64_t>(shown + step, mValue);
  }
  if (next == shown) return;
  mDisplayedValue = static_cast<int>(next);
  OnDisplayedValueIsChanged();
}

}  // namespace Zelvo::Menu::Proto
