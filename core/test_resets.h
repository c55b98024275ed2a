#pragma once

namespace Kestav::GameCore {

// The process state of core/, for host::ResetProcessStateForTests.
void RegisterGameCoreTestResets();

}  // namespace Kestav::GameCore
