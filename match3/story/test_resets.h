#pragma once

// The process state of match3/story, for host::ResetProcessStateForTests.
void RegisterStoryTestResets();
