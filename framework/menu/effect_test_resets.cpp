/*
 * Registers a reset step that drops the decoration random stream and its count of open scopes.
 */
#include "framework/menu/effect_test_resets.h"

#include "framework/menu/effect_random.h"
#include "host/core/test_reset.h"

namespace Zelvo::Effects {

void RegisterEffectTestResets() {
  host::TestReset::Add("framework/menu: effects' random stream", [] { EffectRandomScope::ResetForTests(); });
}

}  // namespace Zelvo::Effects
