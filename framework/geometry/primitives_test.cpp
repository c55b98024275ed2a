/*
 * Pins down the numeric behaviour of the geometry building blocks: tolerances, vectors, bounds,
 * vertices, lines, the random source and the primitive tables. Several tests run a small table of
 * cases through one loop, with values placed just inside or outside a tolerance. Many comparisons
 * are exact, so a change in the order of arithmetic can fail them. The tests build their own
 * objects; the random source is shared state and is reset before use.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "framework/geometry/bound.h"
#include "framework/geometry/helper.h"
#include "framework/geometry/line.h"
#include "framework/geometry/object3d.h"
#include "framework/geometry/primitive_tables.h"
#include "framework/geometry/segment.h"
#include "framework/geometry/vertex.h"

namespace Plomark {
namespace {

// The expected values are the floats 1e-5, 1e-6 and 1e-10 widened to double, not the nearest
// doubles. Comparing bits catches a constant rewritten as a plain double literal.
TEST(GeometryPrimitives, ToleranceBits) {
  struct Case {
    double value;
    std::uint64_t bits;
  } cases[] = {{Vertex::TOL, std::bit_cast<std::uint64_t>(9.999999747378752e-6)},
               {Vertex::TOL_NORMAL, std::bit_cast<std::uint64_t>(9.999999974752427e-7)},
               {Vertex::TOL_UV, std::bit_cast<std::uint64_t>(9.999999974752427e-7)},
               {Vertex::TOL_M, std::bit_cast<std::uint64_t>(0.5)},
               {Line::TOL, std::bit_cast<std::uint64_t>(1.000000013351432e-10)},
               {Bound::TOL, std::bit_cast<std::uint64_t>(1.000000013351432e-10)},
               {Face::TOL, std::bit_cast<std::uint64_t>(1.000000013351432e-10)},
               {Segment::TOL, std::bit_cast<std::uint64_t>(1.000000013351432e-10)},
               {Object3D::TOL, std::bit_cast<std::uint64_t>(1.000000013351432e-10)}};
  for (const Case& c : cases) EXPECT_EQ(std::bit_cast<std::uint64_t>(c.value), c.bits) << c.value;
}

// A zero vector has to stay zero instead of becoming NaN. Squaring 1e-200 underflows to 0 in a
// double, so a plain sum of squares would lose that vector's length, and the 1e-16 case shows that
// small vectors are not treated as zero.
TEST(GeometryPrimitives, Normalize) {
  struct Case {
    Vector3d in, out;
  } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{1e-200, 0, 0}, {1, 0, 0}}, {{3, 0, 4}, {0.6, 0, 0.8}}, {{1e-16, 0, 0}, {1, 0, 0}}};
  for (Case& c : cases) {
    const Vector3d n = c.in.Clone().normalize();
    EXPECT_EQ(n.x, c.out.x);
    EXPECT_EQ(n.y, c.out.y);
    EXPECT_EQ(n.z, c.out.z);
  }
}

// The second box starts at 1 + gap: sharing a side counts as overlap, while a gap of 2e-10 exceeds
// the tolerance of about 1e-10.
TEST(GeometryPrimitives, BoundsOverlapWhenTouching) {
  const Bound unit(Point3d(0, 0, 0), Point3d(1, 1, 1), Point3d(0.5, 0.5, 0.5));
  struct Case {
    double gap;
    bool overlap;
  } cases[] = {{0.0, true}, {-0.5, true}, {2e-10, false}};
  for (const Case& c : cases) {
    const Bound other(Point3d(1 + c.gap, 0, 0), Point3d(2, 1, 1), Point3d(1.5, 0.5, 0.5));
    EXPECT_EQ(unit.overlap(other), c.overlap) << c.gap;
  }
  EXPECT_EQ(unit.toString(), "x: 0 .. 1\ny: 0 .. 1\nz: 0 .. 1");
}

TEST(GeometryPrimitives, InterpolationAcrossMaterials) {
  const Vertex v1(Point3d(0, 0, 0), Color3f(0, 0, 0), Vector3d(0, 0, 1), Point3d(0.25, 0.75, 0), Vertex::UNKNOWN);
  const Vertex v2(Point3d(2, 0, 0), Color3f(1, 1, 1), Vector3d(0, 1, 0), Point3d(1, 1, 1), Vertex::UNKNOWN);
  const Vertex half = Vertex::interpolate(v1, v2, 0.5, Vertex::BOUNDARY);
  EXPECT_EQ(half.x, 1.0);
  EXPECT_EQ(half.color.r, 0.5);
  // The blended normal is not brought back to unit length: halfway between two perpendicular unit
  // normals it is (0, 0.5, 0.5).
  EXPECT_EQ(half.normal.y, 0.5);
  EXPECT_EQ(half.normal.z, 0.5);
  // uvm.z holds the material, 0 against 1 here, so u and v are not blended and stay those of the
  // first vertex.
  EXPECT_EQ(half.uvm.x, 0.25);
  EXPECT_EQ(half.uvm.y, 0.75);
  EXPECT_EQ(half.uvm.z, 0.0);
  EXPECT_EQ(half.getStatus(), Vertex::BOUNDARY);
  // Only 5e-7 short of the end, the result takes the second vertex's attributes, material
  // included, but still the status passed in.
  const Vertex end = Vertex::interpolate(v1, v2, 0.9999995, Vertex::INSIDE);
  EXPECT_TRUE(end.equals(v2));
  EXPECT_EQ(end.getStatus(), Vertex::INSIDE);
  // One material: u, v blend and the first material index stays.
  const Vertex v3(Point3d(2, 0, 0), Color3f(1, 1, 1), Vector3d(0, 1, 0), Point3d(1, 1, 0.4), Vertex::UNKNOWN);
  const Vertex blended = Vertex::interpolate(v1, v3, 0.5, Vertex::BOUNDARY);
  EXPECT_EQ(blended.uvm.x, 0.625);
  EXPECT_EQ(blended.uvm.z, 0.0);
}

// The offsets 1e-5 and 1e-6 lie just above the tolerances, which are slightly smaller than those
// decimals, and 5e-7 lies below. The other vertex is INSIDE and the base UNKNOWN, so the equal
// cases also show that status is not compared.
TEST(GeometryPrimitives, VertexEquality) {
  const Vertex base(Point3d(1, 2, 3), Color3f(0.5, 0.5, 0.5), Vector3d(0, 0, 1), Point3d(0, 0, 0), Vertex::UNKNOWN);
  struct Case {
    Color3f color;
    Vector3d normal;
    Point3d uvm;
    bool equal;
  } cases[] = {{{0.5, 0.5, 0.5}, {0, 0, 1}, {0, 0, 0}, true},
               {{0.5 + 1e-5, 0.5, 0.5}, {0, 0, 1}, {0, 0, 0}, false},
               {{0.5, 0.5, 0.5}, {0, 1e-6, 1}, {0, 0, 0}, false},
               {{0.5, 0.5, 0.5}, {0, 0, 1}, {0, 1e-6, 0}, false},
               {{0.5, 0.5, 0.5}, {0, 5e-7, 1}, {0, 0, 0}, true}};
  for (const Case& c : cases) {
    const Vertex other(Point3d(1, 2, 3), c.color, c.normal, c.uvm, Vertex::INSIDE);
    EXPECT_EQ(base.equals(other), c.equal);
  }
}

TEST(GeometryPrimitives, StatusAndMarking) {
  Vertex v(0, 0, 0, Color3f());
  // setStatus ignores a value it does not know, whereas mark stores it as given.
  v.setStatus(5);
  EXPECT_EQ(v.getStatus(), Vertex::UNKNOWN);
  v.mark(5);
  EXPECT_EQ(v.getStatus(), 5);

  // A chain of a million vertices marks without recursion; marking with
  // UNKNOWN stops at once.
  constexpr int kCount = 1000000;
  std::vector<Vertex> chain;
  chain.reserve(kCount);
  for (int i = 0; i < kCount; ++i) chain.emplace_back(i, 0, 0, Color3f());
  // Neighbours are linked by address, so this waits until the chain has its full length; growing
  // the vector later could move the vertices.
  for (int i = 0; i + 1 < kCount; ++i) {
    chain[i].addAdjacentVertex(&chain[i + 1]);
    chain[i + 1].addAdjacentVertex(&chain[i]);
  }
  // The BOUNDARY vertex at 500000 stops the marking from either side: the first call reaches
  // 499999 and the one from the far end 500001.
  chain[kCount / 2].setStatus(Vertex::BOUNDARY);
  chain[0].mark(Vertex::UNKNOWN);
  chain[0].mark(Vertex::INSIDE);
  EXPECT_EQ(chain[kCount / 2 - 1].getStatus(), Vertex::INSIDE);
  EXPECT_EQ(chain[kCount / 2].getStatus(), Vertex::BOUNDARY);
  EXPECT_EQ(chain[kCount / 2 + 1].getStatus(), Vertex::UNKNOWN);
  chain[kCount - 1].mark(Vertex::OUTSIDE);
  EXPECT_EQ(chain[kCount / 2 + 1].getStatus(), Vertex::OUTSIDE);
}

TEST(GeometryPrimitives, CloneWithNeighboursFails) {
  Vertex a(0, 0, 0, Color3f()), b(1, 0, 0, Color3f());
  EXPECT_NO_THROW((void)a.Clone());
  a.addAdjacentVertex(&b);
  // Adding the same neighbour again leaves one entry.
  a.addAdjacentVertex(&b);
  EXPECT_EQ(a.getAdjacentVertices().size(), 1u);
  try {
    (void)a.Clone();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "CLONE of adjacents! ");
  }
}

TEST(GeometryPrimitives, LineIntersections) {
  const Line line(Vector3d(1, 0, 0), Point3d(0, 0, 0));
  // The line lies in this plane, so the result is the line's own point with x = 0, not the plane's
  // point with x = 5. A parallel plane that is apart gives no point.
  const auto inside = line.computePlaneIntersection(Vector3d(0, 0, 1), Point3d(5, 5, 0));
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->x, 0.0);
  EXPECT_FALSE(line.computePlaneIntersection(Vector3d(0, 0, 1), Point3d(0, 0, 1)).has_value());
  const auto crossing = line.computePlaneIntersection(Vector3d(1, 0, 0), Point3d(3, 0, 0));
  ASSERT_TRUE(crossing.has_value());
  EXPECT_EQ(crossing->x, 3.0);
  // The distance is signed along the direction, so a point behind the origin gives -2.
  EXPECT_EQ(line.computePointToPointDistance(Point3d(-2, 0, 0)), -2.0);
  const auto meet = line.computeLineIntersection(Line(Vector3d(0, 1, 0), Point3d(4, -1, 0)));
  ASSERT_TRUE(meet.has_value());
  EXPECT_EQ(meet->x, 4.0);
  EXPECT_FALSE(line.computeLineIntersection(Line(Vector3d(2, 0, 0), Point3d(0, 1, 0))).has_value());
}

TEST(GeometryPrimitives, RandomSourceIsRepeatable) {
  Helper::Reset();
  const double first = Helper::random();
  Helper::Reset();
  EXPECT_EQ(Helper::random(), first);
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 1.0);
}

// The sizes follow from the rings: the cone has 2 rings of 72 points and 2 centres, 146 vertices,
// and 72 * 4 triangles, 864 indices.
TEST(GeometryPrimitives, TableSizes) {
  struct Case {
    const PrimitiveTable& table;
    size_t vertices, indices;
  } cases[] = {{BoxTable(), 8, 36}, {ConeTable(), 146, 864}, {CylinderTable(), 110, 648}, {SphereTable(), 482, 2880}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.vertices.size(), c.vertices);
    EXPECT_EQ(c.table.indices.size(), c.indices);
  }
}

}  // namespace
}  // namespace Plomark
