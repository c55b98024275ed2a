#pragma once

#include <optional>
#include <string>

#include "framework/menu/menu_item.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace Zelvo::Menu {

// A hidden, masked text field for tester commands, with a help label. What
// the tester enters is published in LastText, where the globals take it
// every frame; a reply they leave there behind "OK:" shows in the help
// label for a while.
class DebugInputField : public MenuItem {
 public:
  static constexpr float PrintTime = 3.0f;

  bool IsEnabled = true;
  host::Ref<host::GameObject> HelpObject;  // carries a UI text; may be empty
  std::string HelpTextOnActivated;
  // The last entry, or a reply; none at start.
  static inline std::optional<std::string> LastText;
  static inline std::string LastText_PrintPrefix_OK = "OK:";
  std::optional<std::string> Text;
  float PrintTimer = 0.0f;  // seconds the reply stays; -1 after opening

  // Opens the field with the input focus, while it is closed.
  void ActivateIt();
  // The end of the tester's edit: publishes the entry and closes the field.
  void InputFinished();
  void OnMenuIsUpdating() override;

  // Whether the debug input answers: in debug mode, or by its own switch
  // outside a release build (a switch on by default must not open a tester
  // tool in a shipped game).
  static bool IsWorking(bool isEnabled);

 protected:
  void OnComponentIsLoading() override;

 private:
  void ShowHelp(const std::string* text);
  void HideHelp();
};

}  // namespace Zelvo::Menu
