#include "match3/story/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/story/dialogue_seams.h"

void RegisterStoryTestResets() {
  host::TestReset::Add("match3/story: hooks", [] { DialogueSeams::Reset(); });
}
