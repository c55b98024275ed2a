/*
 * Registers clean-up callbacks that put the shared state of the session code back to its starting
 * point between tests. Registering runs none of them; the bodies run when the host resets the
 * process state.
 */
#include "match3/session/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/session/game_camera.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/reaction.h"
#include "match3/session/reaction_provider.h"
#include "match3/session/score_bar.h"
#include "match3/session/session_info.h"

void RegisterSessionTestResets() {
  host::TestReset::Add("match3/session: the running level", [] {
    SessionInfo::SetCurrent(nullptr);
    LevelDesign::selected = nullptr;
    Project::ClearDelegates();
    ReactionProviderRegistry::Clear();
    Reaction::ClearKinds();
  });
  // Handlers left on a static event would still be called when a later test raises it.
  host::TestReset::Add("match3/session: score bar", [] { ScoreBar::onStarGet.RemoveAll(); });
  host::TestReset::Add("match3/session: item counters", [] { ItemCounter::refresh.RemoveAll(); });
  host::TestReset::Add("match3/session: game camera", [] { GameCamera::ResetForTests(); });
}
