#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/toolkit/min_max_range.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/ui/controls.h"
#include "host/ui/widgets.h"

namespace host {
class TypeRegistry;
}

class CPanel;
class UIAutoplayerPage;

// A control the UI autoplayer can use that is not a plain button (the level
// map picks and opens levels through it).
class IAutoplayerButton {
 public:
  virtual ~IAutoplayerButton() = default;
  virtual bool IsInteractiveByAutoplayer() = 0;
  virtual void ClickByAutoplayer() = 0;
};

// One control of a page the autoplayer may press, with its weight.
class UIAutoplayerButton {
 public:
  // Set by the page when it wakes.
  host::Ref<UIAutoplayerPage> Page;
  host::Ref<host::ui::Button> Button;
  // Moved to a random value when chosen.
  host::Ref<host::ui::Slider> Slider;
  // A scene object carrying an IAutoplayerButton.
  host::Ref<host::GameObject> IButtonObject;
  // The weight in the random choice; 0 or less: never chosen.
  float Ratio = 100.0f;

  // The IAutoplayerButton of IButtonObject, or nullptr.
  IAutoplayerButton* IButton() const;
  // The control can be pressed now: the button when set, else the slider,
  // else the IButton.
  bool IsUsable() const;
  // Presses it.
  void Press() const;
};

// Lists a page's controls for the autoplayer.
class UIAutoplayerPage : public host::Component {
 public:
  // The page's animated panel; the one on this object when not set.
  host::Ref<CPanel> Panel;
  std::vector<UIAutoplayerButton> Buttons;

  void Awake() override;
};

// The tester's driver that plays the whole game without a human: at random
// intervals it presses a weighted random usable control of the topmost open
// page and clicks through dialogues; with the AI players it plays every level
// it starts. Inert unless switched on in the scene and started.
class UIAutoplayer : public host::Component {
 public:
  // The object whose children are the pages; this object's parent when unset.
  host::Ref<host::Transform> Pages;
  bool IsOn = false;
  bool IsStarted = false;
  // Seconds between two presses, drawn anew each time.
  Zelvo::Common::MinMaxRange ButtonTimeRange{0.5f, 3.0f};
  std::vector<host::Ref<UIAutoplayerPage>> pagesInOrder;
  std::map<std::string, host::Ref<UIAutoplayerPage>> pagesByName;
  float buttonTimer = 0.0f;

  // The one active autoplayer, or nullptr.
  static UIAutoplayer* Instance() { return instance_.get(); }
  static bool IsAutoplayingOn();
  static bool IsAutoplayingForFullGame();
  static bool IsAutoplayingForBenefitMeasuring() { return false; }

  // When switched on, starts or stops pressing (a tester button's action).
  void StartAutoplaying();
  // Set-up: the first autoplayer becomes the instance, later ones switch
  // themselves off; lists the pages and draws the first wait.
  void LoadIt();
  // One frame of driving.
  void UpdateIt();

  void Start() override;
  void Update() override;

 private:
  static inline host::Ref<UIAutoplayer> instance_;
};

// Registers the autoplayer's components and records and the AI player kinds.
void RegisterAutoplayerTypes(host::TypeRegistry& registry);
