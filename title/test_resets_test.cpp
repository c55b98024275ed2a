/*
 * Checks the game's combined list of test resets from two sides. The first test reads the
 * registered names and looks for one per folder; the second dirties static state in several
 * layers, runs the reset once and checks that each piece is back at its starting value.
 */
#include "title/test_resets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/debug_display.h"
#include "host/core/game_object.h"
#include "host/core/test_reset.h"
#include "host/testing/process_state.h"
#include "match3/field/slot.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/story/limit_actions.h"
#include "match3/ui/audio_assistant.h"
#include "title/zqk_service.h"

namespace {

// Every game folder's list is in the game's list of lists.
TEST(GameTestResetsTest, EveryGameFolderRegistersItsList) {
  host::testing::ResetProcessState(RegisterGameTestResets);
  const std::vector<std::string> names = host::TestReset::Names();
  for (const char* folder : {"core:", "framework/toolkit:", "framework/common:", "match3/field:", "match3/session:",
                             "match3/content:", "match3/rules:", "match3/story:", "match3/ui:", "match3/meta:",
                             "title:"}) {
    bool found = false;
    // Only a match at position 0 counts, so "title: service" answers for "title:". One name per
    // folder is enough to pass.
    for (const std::string& name : names)
      if (name.rfind(folder, 0) == 0) found = true;
    EXPECT_TRUE(found) << folder;
  }
}

// State a test leaves behind in the game's layers is gone after the one call.
TEST(GameTestResetsTest, TheOneCallPutsBackWhatTheLayersKeep) {
  // Starts from a known state, whatever an earlier test left behind.
  host::testing::ResetProcessState(RegisterGameTestResets);
  // Lives outside the table because a lambda captures it by reference and leaves its address in a
  // static pointer.
  LevelDesign design;
  struct Piece {
    const char* name;
    std::function<void()> leave;
    std::function<bool()> isBack;
  };
  const Piece pieces[] = {
      {"the running level", [] { SessionInfo::SetCurrent(std::make_unique<SessionInfo>()); },
       [] { return SessionInfo::current() == nullptr; }},
      {"the selected design", [&design] { LevelDesign::selected = &design; },
       [] { return LevelDesign::selected == nullptr; }},
      {"the dialogue counter", [] { Dialogue::dialogShowingCounter = 1; },
       [] { return Dialogue::dialogShowingCounter == 0; }},
      {"the slots", [] { Slot::all[Kestav::GameCore::int2(1, 2)] = host::Ref<Slot>(); },
       [] { return Slot::all.empty(); }},
      {"the mixed sounds", [] { AudioAssistant::mixBuffer.push_back("Pop"); },
       [] { return AudioAssistant::mixBuffer.empty(); }},
      {"the debug display", [] { Zelvo::Common::DebugDisplay::Text = "left"; },
       [] { return Zelvo::Common::DebugDisplay::Text == "."; }},
      {"the service", [] { Qv::ZQKService::xTestLogBuilder = "left"; },
       [] { return Qv::ZQKService::xTestLogBuilder.empty(); }},
  };
  // All pieces are dirtied before the single reset, so that one call has to restore them together.
  // The expectations do not stop at a failure, so each piece still dirty is named.
  for (const Piece& p : pieces) p.leave();
  host::testing::ResetProcessState(RegisterGameTestResets);
  for (const Piece& p : pieces) EXPECT_TRUE(p.isBack()) << p.name;
}

}  // namespace
