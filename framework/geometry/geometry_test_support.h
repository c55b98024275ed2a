#pragma once

// Measures of result solids for the geometry tests and the bench: welding,
// closedness, volume and primitive solids in any pose.

#include <array>
#include <string>
#include <vector>

#include "framework/geometry/solid.h"

namespace Plomark::testing {

// A solid from a primitive table, each position turned by the rotation
// (row-major 3x3), scaled and moved; one colour, zero normals and uvms.
Solid PoseTable(const std::vector<Point3d>& vertices, const std::vector<int>& indices, const Point3d& scale,
                const std::array<double, 9>& rotation, const Point3d& offset);
Solid UnitCube(const Point3d& offset = Point3d());

// Empty when, after welding positions within Vertex::TOL, every edge lies
// on faces in opposite directions as often one way as the other, an edge
// passing through another vertex counting as its pieces; otherwise what is
// wrong.
std::string ClosedProblem(const Solid& solid);
// By the divergence theorem.
double Volume(const Solid& solid);

}  // namespace Plomark::testing
