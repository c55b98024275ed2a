#pragma once

#include "framework/menu/menu_item.h"
#include "host/core/ref.h"

namespace Zelvo::Menu {

class DebugInputField;

// An invisible-looking button for testers: enough quick clicks open the
// debug input field. Clicks fade away at a quarter of a click per second,
// so slow clicking never gets there.
class DebugInputActivator : public MenuItem {
 public:
  static constexpr float DecayPerSecond = 0.25f;

  bool IsEnabled = true;
  float ClickLimit = 5.0f;  // clicks needed
  host::Ref<DebugInputField> InputField;
  float clickCounter = 0.0f;

  // Wired to the item's button in scene data.
  void Click();
  void Update() override;

 protected:
  void OnComponentIsAwaking() override;
};

}  // namespace Zelvo::Menu
