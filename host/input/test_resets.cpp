/*
 * Registers a named callback that clears the input state on reset.
 */
#include "host/input/test_resets.h"

#include "host/core/test_reset.h"
#include "host/input/input.h"

namespace host {

void RegisterInputTestResets() {
  TestReset::Add("host/input: input", [] { Input::ResetForTests(); });
}

}  // namespace host
