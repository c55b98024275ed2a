#include "match3/content/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/content/chip_seams.h"

void RegisterContentTestResets() {
  host::TestReset::Add("match3/content: hooks", [] { ChipSeams::Reset(); });
}
