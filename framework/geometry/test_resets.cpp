/*
 * Registers two named test resets, one calling Helper::Reset and one making ProceduralMesh forget
 * its combined solids, so neither state carries over.
 */
#include "framework/geometry/test_resets.h"

#include "framework/geometry/helper.h"
#include "framework/geometry/procedural_mesh.h"
#include "host/core/test_reset.h"

namespace Plomark {

void RegisterGeometryTestResets() {
  host::TestReset::Add("framework/geometry: random", [] { Helper::Reset(); });
  host::TestReset::Add("framework/geometry: combined solids",
                       [] { Zelvo::Visuals::ProceduralMesh::ForgetCombinedSolids(); });
}

}  // namespace Plomark
