#include "host/core/test_resets.h"

#include "host/core/host.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/test_reset.h"

namespace host {

void RegisterCoreTestResets() {
  TestReset::Add("host/core: objects, routines and time", [] { Host::ResetForTests(); });
  // The state the generator has before the application seeds it.
  TestReset::Add("host/core: log lines of other threads", [] { Log::DropPendingForTests(); });
  TestReset::Add("host/core: random", [] { Random::InitState(0); });
}

}  // namespace host
