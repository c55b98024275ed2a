#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/color.h"

namespace host {
class GameObject;
class TextMesh;
}  // namespace host
namespace host::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace host::ui

// Shows the number stored under `key` on the object's slider.
class SliderValueFromMemory : public host::Component {
 public:
  std::string key;

  void Awake() override;
  void OnEnable() override;

 private:
  host::Ref<host::ui::Slider> slider;
};

// The pair of buttons switching between full screen and a window.
class ScreenModeButton : public host::Component {
 public:
  host::Ref<host::ui::Button> FullScreenButton;
  host::Ref<host::ui::Button> WindowedButton;

  void OnEnable() override { RefreshButtons(); }
  void RefreshButtons();
  void RefreshButtons(bool IsFullscreen);
  void SetByButton(bool isFullscreen);

 private:
  host::Routine SetScreen(bool isFullscreen);
};

// Shows an object only within a range of interface widths at a reference
// height (screen aspect ratios), and another one outside it.
class ScreenFilter : public host::Component {
 public:
  float UIHeight = 1200.0f;
  float UIWidthMin = -1.0f;
  float UIWidthMax = -1.0f;
  host::Ref<host::GameObject> FilteredObject;
  host::Ref<host::GameObject> AlteredObject;

  // The interface width at the reference height on this display.
  float InterfaceWidth() const;
  void OnEnable() override;
};

// The platform's back key (Escape) presses the object's button.
class AndroidBackButton : public host::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  host::Ref<host::ui::Button> button;
};

// Plays a click sound when the object's button is pressed.
class ButtonSound : public host::Component {
 public:
  std::string SoundName;

  void Start() override;

 private:
  host::ScopedConnection click_;
};

// One heart of the lives row: full while the player has that life, filling
// while it refills, empty otherwise.
class Heart : public host::Component {
 public:
  int number = 0;
  host::Color color = host::Color::White();

  void Awake() override;
  void Update() override;

 private:
  host::Ref<host::ui::Image> image;
};

// A loading tip: the level's own, else a random one.
class TipSelectorByLevel : public host::Component {
 public:
  std::vector<std::string> LevelTips;
  std::vector<std::string> RandomTips;

  void OnEnable() override;

 private:
  host::Ref<host::ui::Text> richTextLabelUI;
  host::Ref<host::TextMesh> richTextLabel;
};
