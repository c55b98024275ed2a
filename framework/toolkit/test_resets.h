#pragma once

namespace Zelvo::Common::Toolkit {

// The process state of framework/toolkit, for host::ResetProcessStateForTests.
void RegisterToolkitTestResets();

}  // namespace Zelvo::Common::Toolkit
