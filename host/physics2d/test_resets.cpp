/*
 * Registers one named reset that empties the collider world and lets point queries hit triggers
 * again.
 */
#include "host/physics2d/test_resets.h"

#include "host/core/test_reset.h"
#include "host/physics2d/collider2d.h"

namespace host {

void RegisterPhysics2DTestResets() {
  TestReset::Add("host/physics2d: world", [] {
    Collider2D::ResetForTests();
    Physics2D::queriesHitTriggers = true;
  });
}

}  // namespace host
