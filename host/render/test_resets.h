#pragma once

namespace host {

// The process state of host/render, for ResetProcessStateForTests.
void RegisterRenderTestResets();

}  // namespace host
