#pragma once

namespace Zelvo::Common {

// The process state of framework/common, for host::ResetProcessStateForTests.
void RegisterCommonTestResets();

}  // namespace Zelvo::Common
