/*
 * Hands host::TestReset a named callback that kills live content through ILiveContent.
 */
#include "core/test_resets.h"

#include "core/live_content.h"
#include "host/core/test_reset.h"

namespace Kestav::GameCore {

void RegisterGameCoreTestResets() {
  host::TestReset::Add("core: live content", [] { ILiveContent::KillEverything(); });
}

}  // namespace Kestav::GameCore
