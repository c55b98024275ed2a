#pragma once

#include <string>

#include "framework/common/gui_pass_hook.h"
#include "host/core/component.h"

namespace Zelvo::Common {

// A tester overlay: one class-wide line of text in the top right corner of
// the screen, drawn in the immediate-mode GUI pass while the component is
// enabled on an active object.
class DebugDisplay : public host::Component {
 public:
  static inline std::string Text = ".";

  void OnEnable() override { guiPass.Join([this] { OnGUI(); }); }
  void OnDisable() override { guiPass.Leave(); }
  // One GUI pass: Text in a band a twentieth of the usable screen high.
  void OnGUI();

 private:
  GuiPassHook guiPass;
};

}  // namespace Zelvo::Common
