#pragma once

namespace Zelvo::Effects {

// The process state of the scene effects, for host::ResetProcessStateForTests.
void RegisterEffectTestResets();

}  // namespace Zelvo::Effects
