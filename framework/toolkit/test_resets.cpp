/*
 * Registers one reset with the host, which clears the language lookup by setting it to null.
 */
#include "framework/toolkit/test_resets.h"

#include "framework/toolkit/toolkit_tags.h"
#include "host/core/test_reset.h"

namespace Zelvo::Common::Toolkit {

void RegisterToolkitTestResets() {
  host::TestReset::Add("framework/toolkit: language lookup", [] { SetLanguageLookup(nullptr); });
}

}  // namespace Zelvo::Common::Toolkit
