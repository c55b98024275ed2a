/*
 * Checks boolean operations on pairs of unit cubes whose volumes and triangle counts are known in
 * advance. Each test builds a modeller, which does the cutting, and then compares the solids
 * composed from it. Some cases rely on the order of the output, where faces of the first cube
 * precede those of the second. Others reuse one modeller for several operations to show that none
 * of them leaves a trace.
 */
#include "framework/geometry/boolean_modeller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/test_resets.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Plomark {
namespace {

using testing::ClosedProblem;
using testing::UnitCube;
using testing::Volume;

class BooleanModellerTest : public host::testing::HostFixture {
 protected:
  BooleanModellerTest() : HostFixture(&RegisterGeometryTestResets) {}
};

int Triangles(const Solid& s) { return static_cast<int>(s.indices().size() / 3); }

// Nothing is cut, so the union keeps 2 × 12 triangles and the difference is the first cube as it
// was.
TEST_F(BooleanModellerTest, DisjointCubes) {
  BooleanModeller m(UnitCube(), UnitCube(Point3d(3, 0, 0)));
  EXPECT_EQ(Triangles(m.getUnion()), 24);
  EXPECT_TRUE(m.getIntersection().isEmpty());
  const Solid difference = m.getDifference();
  EXPECT_EQ(Triangles(difference), 12);
  EXPECT_NEAR(Volume(difference), 1.0, 1e-12);
}

TEST_F(BooleanModellerTest, NestedCubes) {
  // Three times as large and shifted so that the unit cube lies wholly inside with no faces
  // touching. The union must then be the big cube alone, with volume 3 × 3 × 3 = 27.
  const Solid big = testing::PoseTable(UnitCube().vertices(), UnitCube().indices(), Point3d(3, 3, 3),
                                       {1, 0, 0, 0, 1, 0, 0, 0, 1}, Point3d(-0.5, -0.5, -0.5));
  BooleanModeller m(UnitCube(), big);
  const Solid intersection = m.getIntersection();
  EXPECT_EQ(Triangles(intersection), 12);
  EXPECT_NEAR(Volume(intersection), 1.0, 1e-12);
  EXPECT_TRUE(m.getDifference().isEmpty());
  EXPECT_NEAR(Volume(m.getUnion()), 27.0, 1e-9);
}

TEST_F(BooleanModellerTest, EqualCubesAreOneCube) {
  BooleanModeller m(UnitCube(), UnitCube());
  // With every face SAME, union and intersection take the first cube's 12 triangles and skip the
  // second's. Difference asks for OUTSIDE, OPPOSITE and INSIDE, finds none and is empty.
  for (int i = 0; i < m.getObject1()->getNumFaces(); ++i) EXPECT_EQ(m.getObject1()->getFace(i)->getStatus(), Face::SAME);
  EXPECT_EQ(Triangles(m.getUnion()), 12);
  EXPECT_EQ(Triangles(m.getIntersection()), 12);
  EXPECT_TRUE(m.getDifference().isEmpty());
}

TEST_F(BooleanModellerTest, CornerCutTurnsTheCutFacesWithVerticesOfTheirOwn) {
  BooleanModeller m(UnitCube(), UnitCube(Point3d(0.5, 0.5, 0.5)));
  const Solid d = m.getDifference();
  EXPECT_EQ(ClosedProblem(d), "");
  // The overlap is a cube of side 0.5, with volume 0.125.
  EXPECT_NEAR(Volume(d), 1.0 - 0.125, 1e-9);
  // Every triangle from the second cube points into the first: normals of
  // its corners were negated (the inputs had zero normals, so look at the
  // winding instead) and none of its vertices is shared with the first's.
  int firstCount = 0;
  for (int i = 0; i < m.getObject1()->getNumFaces(); ++i) {
    const int s = m.getObject1()->getFace(i)->getStatus();
    // These are the statuses a difference takes from the first object, so the first firstCount * 3
    // indices of the result belong to it.
    if (s == Face::OUTSIDE || s == Face::OPPOSITE) ++firstCount;
  }
  // Vertices are numbered in order of first use, so the highest index among the first object's
  // triangles, plus one, is the number of vertices it contributed.
  const int firstVertices = [&] {
    int highest = -1;
    for (int t = 0; t < firstCount * 3; ++t) highest = std::max(highest, d.indices()[t]);
    return highest + 1;
  }();
  // An index below that number would mean that a turned face borrowed a vertex, and with it an
  // unturned normal, from the first object.
  for (size_t t = firstCount * 3; t < d.indices().size(); ++t) EXPECT_GE(d.indices()[t], firstVertices);
}

TEST_F(BooleanModellerTest, DifferenceTwiceAndUnionAfterItAreUnchanged) {
  BooleanModeller m(UnitCube(), UnitCube(Point3d(0.5, 0.25, 0.1)));
  const Solid union1 = m.getUnion();
  // A difference flips the second object and flips it back. A missed restore would show up in the
  // second difference or in the union after it.
  const Solid d1 = m.getDifference();
  const Solid d2 = m.getDifference();
  const Solid union2 = m.getUnion();
  EXPECT_EQ(d1.indices(), d2.indices());
  EXPECT_EQ(union1.indices(), union2.indices());
  ASSERT_EQ(d1.vertices().size(), d2.vertices().size());
  for (size_t i = 0; i < d1.vertices().size(); ++i) EXPECT_EQ(d1.vertices()[i].x, d2.vertices()[i].x);
}

TEST_F(BooleanModellerTest, MergeKeepsEveryTriangleAndNoNewVertex) {
  const Solid merged = BooleanModeller::ComposeSolidByMerge(UnitCube(), UnitCube(Point3d(0.5, 0, 0)));
  EXPECT_EQ(Triangles(merged), 24);
  // Two cubes of 8 vertices each: corners are shared within a cube but never between the two.
  EXPECT_EQ(merged.vertices().size(), 16u);
}

// Unit cubes offset by half along x: union, intersection and difference are
// closed with the exact volumes.
TEST_F(BooleanModellerTest, HalfOffsetCubes) {
  // The overlap has volume 0.5, so the union is 1 + 1 - 0.5 = 1.5 and the difference 1 - 0.5 =
  // 0.5. The cubes also share the planes of their sides along x, so coplanar faces are exercised
  // too.
  BooleanModeller m(UnitCube(), UnitCube(Point3d(0.5, 0, 0)));
  struct Case {
    const char* name;
    Solid result;
    double volume;
  } cases[] = {{"union", m.getUnion(), 1.5}, {"intersection", m.getIntersection(), 0.5},
               {"difference", m.getDifference(), 0.5}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClosedProblem(c.result), "") << c.name;
    EXPECT_NEAR(Volume(c.result), c.volume, 1e-9) << c.name;
  }
}

TEST_F(BooleanModellerTest, EmptySolidIsTheEmptySet) {
  // Must exist before the modellers are built, since the warnings come from their constructor.
  host::testing::LogCapture log;
  const Solid cube = UnitCube();
  BooleanModeller m(cube, Solid());
  EXPECT_EQ(Triangles(m.getUnion()), 12);
  EXPECT_NEAR(Volume(m.getUnion()), 1.0, 1e-12);
  EXPECT_TRUE(m.getIntersection().isEmpty());
  EXPECT_EQ(Triangles(m.getDifference()), 12);
  BooleanModeller n(Solid(), cube);
  EXPECT_EQ(Triangles(n.getUnion()), 12);
  EXPECT_TRUE(n.getIntersection().isEmpty());
  EXPECT_TRUE(n.getDifference().isEmpty());
  // One warning per modeller, as each is given exactly one empty solid; the operations themselves
  // add none.
  EXPECT_EQ(log.Count("has no positions and counts as the empty set"), 2);
}

TEST_F(BooleanModellerTest, CloneFailsOnceClassified) {
  BooleanModeller m(UnitCube(), UnitCube(Point3d(0.5, 0, 0)));
  try {
    (void)m.Clone();
    // Reached only if Clone returns normally, which would otherwise let the test pass without
    // checking the message.
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "CLONE of adjacents! ");
  }
  // With no objects to copy, Clone has nothing that could throw.
  EXPECT_NO_THROW((void)BooleanModeller().Clone());
}

TEST_F(BooleanModellerTest, AttributesRideOntoTheCut) {
  // The first cube is red with material 2 and u, v from x, y: the cut
  // vertices on its faces keep the material and interpolate u, v.
  const Solid plain = UnitCube();
  std::vector<Color3f> colors(plain.vertices().size(), Color3f(1, 0, 0));
  std::vector<Vector3d> normals(plain.vertices().size(), Vector3d(0, 0, 1));
  std::vector<Point3d> uvms;
  // The third component carries the material, while u and v repeat the position. Interpolation
  // along a cut is linear, so a new vertex at x = 0.5 must also have u = 0.5.
  for (const Point3d& p : plain.vertices()) uvms.emplace_back(p.x, p.y, 2.0);
  const Solid painted(plain.vertices(), plain.indices(), colors, normals, uvms);
  BooleanModeller m(painted, UnitCube(Point3d(0.5, 0.5, 0.5)));
  const Solid u = m.getUnion();
  int fromFirst = 0;
  for (size_t i = 0; i < u.vertices().size(); ++i) {
    // Vertices from the second cube lack the painted material and are skipped.
    if (u.uvms()[i].z != 2.0) continue;
    ++fromFirst;
    EXPECT_NEAR(u.uvms()[i].x, u.vertices()[i].x, 1e-9);
    EXPECT_NEAR(u.uvms()[i].y, u.vertices()[i].y, 1e-9);
    EXPECT_EQ(u.colors()[i].r, 1.0);
  }
  // The painted cube has only 8 vertices, so a higher count proves that vertices made by the cut
  // were among those checked.
  EXPECT_GT(fromFirst, 8);
}

}  // namespace
}  // namespace Plomark
