/*
 * Registers named callbacks that put static state back to fixed values, so that one test's
 * leftovers do not reach the next. The lambdas capture nothing and can run at any time after
 * registration. A new static that tests can change needs an entry here too.
 */
#include "framework/common/test_resets.h"

#include <string>

#include "framework/common/debug_display.h"
#include "framework/common/debug_mode_text_flashing.h"
#include "framework/common/fps_display.h"
#include "framework/common/globals.h"
#include "framework/common/language_localization.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/scene_transition_loader.h"
#include "framework/menu/debug_input_field.h"
#include "host/core/test_reset.h"

namespace Zelvo::Common {

void RegisterCommonTestResets() {
  host::TestReset::Add("framework/common: globals", [] { Globals::ResetForTests(); });
  host::TestReset::Add("framework/menu: debug input", [] { Zelvo::Menu::DebugInputField::LastText.reset(); });
  host::TestReset::Add("framework/common: language", [] { LanguageLocalization::ResetForTests(); });
  // The instance and both service slots go together, so no later test finds a controller or loader
  // from an earlier one.
  host::TestReset::Add("framework/common: persistent services", [] {
    PersistenceGlobals::SetInstance(nullptr);
    PersistenceGlobals::MenuController = {};
    PersistenceGlobals::SceneLoader = {};
  });
  host::TestReset::Add("framework/common: debug text flashing", [] { DebugModeTextFlashing::Sprites = {}; });
  // Built, then moved in: g++ 12 warns falsely on assigning the literal.
  host::TestReset::Add("framework/common: debug display", [] { DebugDisplay::Text = std::string(1, '.'); });
  host::TestReset::Add("framework/common: fps display", [] {
    FPSDisplay::IsOn = false;
    FPSDisplay::DeltaTime = FPSDisplay::DeltaTimeMS = FPSDisplay::FPS = 0.0f;
    // Minimum and maximum are kept apart from the current figures and need their own reset.
    FPSDisplay::ResetMinMax();
  });
}

}  // namespace Zelvo::Common
