#pragma once

#include <string>

#include "framework/menu/menu_item.h"
#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/input/input.h"
#include "host/render/particles.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {

// A two-button on/off switch: the On button shows while on, the Off button
// while off; clicking the shown one flips the switch and fires the callback
// of the new state.
class CheckboxButton : public host::Component {
 public:
  host::Ref<host::ui::Button> On;
  host::Ref<host::ui::Button> Off;
  bool IsOnDefault = false;
  host::Event<const host::ui::PointerEventData&> OnCallback;
  host::Event<const host::ui::PointerEventData&> OffCallback;

  bool IsOn() const { return mIsOn; }
  void SetIsOn(bool value);
  // Names the clicked button: true for On (shown while on).
  void SetIsClickedOn(bool value);

  void Awake() override;
  void Start() override { RefreshButtons(); }

 private:
  void RefreshButtons();
  bool mIsOn = false;
};

}  // namespace Zelvo::Menu

namespace Zelvo::Menu::Proto {

// Presses a UI button from the keyboard. A key slot set to None is off.
class KeyButton : public host::Component {
 public:
  host::KeyCode inputKey = host::KeyCode::None;
  host::KeyCode inputKey2 = host::KeyCode::None;
  host::KeyCode inputKey3 = host::KeyCode::None;
  host::Ref<host::ui::Button> Button;

  void Start() override;
  void Update() override;
};

// A menu item that shows a whole number counting step by step towards its
// target value.
class BasicNumberButton : public MenuItem {
 public:
  host::Ref<host::ui::Text> TextSprite;
  // Played on each upward step; stopped once the count has arrived.
  host::Ref<host::ParticleSystem> IncreasingPx;
  float IncreasingTime = 0.0f;
  int IncreasingStepPercent = 100;
  // Played on each downward step; stopped once the count has arrived.
  host::Ref<host::ParticleSystem> DecreasingPx;
  float DecreasingTime = 0.0f;
  int DecreasingStepPercent = 100;

  int Value() const { return mValue; }
  // The target only; the shown number follows over the next frames.
  void SetValue(int value) { mValue = value; }
  int DisplayedValue() const { return mDisplayedValue; }
  // Target and shown value at once.
  void SetDisplayedValue(int value);

  void LoadValue();
  void UpdateValue();

  void OnMenuIsLoading() override;
  void OnMenuIsUpdating() override { UpdateValue(); }
  virtual void OnDisplayedValueIsChanged();

 private:
  int mValue = 0;
  int mDisplayedValue = 0;
  float changeTimer = 0.0f;
};

class AddNumberButton : public BasicNumberButton {
 public:
  std::string AdditionTarget;
};

}  // namespace Zelvo::Menu::Proto
