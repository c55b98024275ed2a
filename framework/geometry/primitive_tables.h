#pragma once

#include <vector>

#include "framework/geometry/tuple3d.h"

namespace Plomark {

// Closed unit primitives centred on the origin, one vertex per position and
// triangles wound counter-clockwise seen from outside: the box spans
// -0.5..0.5, the cone, cylinder and sphere have radius 0.5 (the cone and
// cylinder stand along y from -0.5 to 0.5).
struct PrimitiveTable {
  std::vector<Point3d> vertices;
  std::vector<int> indices;
};

const PrimitiveTable& BoxTable();       // 8 vertices, 36 indices
const PrimitiveTable& ConeTable();      // 146 vertices, 864 indices
const PrimitiveTable& CylinderTable();  // 110 vertices, 648 indices
const PrimitiveTable& SphereTable();    // 482 vertices, 2880 indices

// A sphere of radius 0.5 from `segments` meridians and `innerRings`
// parallels between the poles: 2 * segments * innerRings triangles.
PrimitiveTable LatheSphere(int segments, int innerRings);

}  // namespace Plomark
