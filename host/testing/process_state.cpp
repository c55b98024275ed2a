#include "host/testing/process_state.h"

#include "host/audio/test_resets.h"
#include "host/core/test_reset.h"
#include "host/core/test_resets.h"
#include "host/data/test_resets.h"
#include "host/input/test_resets.h"
#include "host/render/test_resets.h"
#include "host/testing/hook_recorder.h"

namespace host::testing {

void RegisterHostTestResets() {
  RegisterCoreTestResets();
  RegisterDataTestResets();
  RegisterInputTestResets();
  RegisterAudioTestResets();
  RegisterRenderTestResets();
  TestReset::Add("host/testing: hook journal", [] { HookRecorder::Journal().clear(); });
}

void ResetProcessState(void (*registerMore)()) {
  RegisterHostTestResets();
  if (registerMore != nullptr) registerMore();
  ResetProcessStateForTests();
}

}  // namespace host::testing
