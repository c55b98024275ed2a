/*
 * Registers named reset actions that empty the static rocket reservations and region renderers, so
 * that state kept by the process does not carry over between tests.
 */
#include "match3/content/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/content/dirt.h"
#include "match3/content/ice.h"
#include "match3/content/rocket_chip.h"

void RegisterContentTestResets() {
  host::TestReset::Add("match3/content: rocket reservations", [] { RocketChip::stack.clear(); });
  host::TestReset::Add("match3/content: region meshes", [] {
    Dirt::renderers.Reset();
    Ice::renderer.Reset();
    Ice::crushed.Reset();
    UndeadBlocker::renderer.Reset();
    Water::renderer.Reset();
  });
}
