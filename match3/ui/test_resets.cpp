#include "match3/ui/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"

void RegisterUiTestResets() {
  host::TestReset::Add("match3/ui: sounds mixed this frame", [] { AudioAssistant::mixBuffer.clear(); });
  host::TestReset::Add("match3/ui: panels animating", [] { CPanel::uiAnimation = 0; });
}
