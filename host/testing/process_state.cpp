#include "host/testing/process_state.h"

#include <memory>

#include "host/audio/test_resets.h"
#include "host/core/test_reset.h"
#include "host/core/test_resets.h"
#include "host/data/test_resets.h"
#include "host/input/test_resets.h"
#include "host/physics2d/test_resets.h"
#include "host/render/test_resets.h"
#include "host/testing/hook_recorder.h"
#include "host/testing/memory_store.h"

namespace host::testing {

void RegisterHostTestResets() {
  RegisterCoreTestResets();
  RegisterDataTestResets();
  RegisterInputTestResets();
  RegisterAudioTestResets();
  RegisterRenderTestResets();
  RegisterPhysics2DTestResets();
  TestReset::Add("host/testing: hook journal", [] { HookRecorder::Journal().clear(); });
  // After the store was closed: a test that keeps its saved data in memory
  // gets a fresh store there, never the data directory's file.
  TestReset::Add("host/testing: memory store", [] {
    if (ScopedMemoryPrefs::live > 0) Prefs::Use(std::make_unique<KeyValueStore>());
  });
}

void ResetProcessState(void (*registerMore)()) {
  RegisterHostTestResets();
  if (registerMore != nullptr) registerMore();
  ResetProcessStateForTests();
}

}  // namespace host::testing
