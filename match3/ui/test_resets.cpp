/*
 * Registers one named reset for each piece of static interface state, so that what one test leaves
 * behind can be cleared before another.
 */
#include "match3/ui/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/debug_panel.h"
#include "match3/ui/object_tag.h"
#include "match3/session/item_counter.h"
#include "match3/ui/vimo_label.h"

void RegisterUiTestResets() {
  // The callbacks capture nothing and work on static members, so they do not depend on any object
  // still being alive.
  host::TestReset::Add("match3/ui: sounds mixed this frame", [] { AudioAssistant::mixBuffer.clear(); });
  host::TestReset::Add("match3/ui: panels animating", [] { CPanel::uiAnimation = 0; });
  host::TestReset::Add("match3/ui: debug panel lines, categories and buttons", [] { DebugPanel::ResetForTests(); });
  host::TestReset::Add("match3/ui: tagged objects", [] { ObjectTag::ResetForTests(); });
  host::TestReset::Add("match3/ui: item counter listeners", [] { ItemCounter::refresh.RemoveAll(); });
  // Each table is cleared together with its flag, so that it is not left empty while still marked
  // as initialized.
  host::TestReset::Add("match3/ui: label word tables", [] {
    VimoLabel::words.clear();
    VimoLabel::initialized = false;
    VimoLabelExt::words.clear();
    VimoLabelExt::initialized = false;
  });
}
