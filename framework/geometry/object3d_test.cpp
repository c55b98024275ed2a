#include "framework/geometry/object3d.h"

#include <gtest/gtest.h>

#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/primitive_tables.h"
#include "framework/geometry/solid.h"
#include "framework/geometry/test_resets.h"
#include "host/math/matrix4x4.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Plomark {
namespace {

class Object3DTest : public host::testing::HostFixture {
 protected:
  Object3DTest() : HostFixture(&RegisterGeometryTestResets) {}
};

// A cube with four vertices per side, each with its side's normal.
Solid SidedCube() {
  const Solid plain = testing::UnitCube();
  std::vector<Point3d> vertices;
  std::vector<Vector3d> normals;
  std::vector<int> indices;
  for (size_t t = 0; t < plain.indices().size(); t += 3) {
    const Point3d &a = plain.vertices()[plain.indices()[t]], &b = plain.vertices()[plain.indices()[t + 1]],
                  &c = plain.vertices()[plain.indices()[t + 2]];
    Vector3d n;
    n.cross(Difference(b, a), Difference(c, a));
    n.normalize();
    for (const Point3d& p : {a, b, c}) {
      indices.push_back(static_cast<int>(vertices.size()));
      vertices.push_back(p);
      normals.push_back(n);
    }
  }
  return Solid(vertices, indices, {}, normals, {});
}

TEST_F(Object3DTest, CubesMergeTheirVertices) {
  const Object3D sided(SidedCube());
  EXPECT_EQ(sided.getNumVertices(), 24);
  EXPECT_EQ(sided.getNumFaces(), 12);
  const Object3D plain(testing::UnitCube());
  EXPECT_EQ(plain.getNumVertices(), 8);
  EXPECT_EQ(plain.getNumFaces(), 12);
  EXPECT_EQ(plain.getFace(-1), nullptr);
  EXPECT_EQ(plain.getFace(12), nullptr);
}

TEST_F(Object3DTest, RepeatedTriangleOnceReversedTwice) {
  // Indices 3 to 5 repeat the first three corners: they merge into them.
  const std::vector<Point3d> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  struct Case {
    std::vector<int> indices;
    int faces;
  } cases[] = {{{0, 1, 2, 0, 1, 2}, 1}, {{0, 1, 2, 1, 2, 0}, 1}, {{0, 1, 2, 0, 2, 1}, 2}, {{0, 0, 1}, 0},
               {{0, 1, 2, 2, 0, 1}, 1}, {{0, 1, 2, 5, 3, 4}, 1}, {{0, 1, 2, 4, 5, 3}, 1}, {{0, 1, 2, 3, 5, 4}, 2},
               {{0, 2, 1, 1, 0, 2, 2, 1, 0}, 1}};
  for (const Case& c : cases) EXPECT_EQ(Object3D(Solid(p, c.indices, {}, {}, {})).getNumFaces(), c.faces);
}

TEST_F(Object3DTest, MissingAttributesAndBadIndices) {
  host::testing::LogCapture log;
  const std::vector<Point3d> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5}};
  const Object3D object(Solid(p, {0, 1, 2, 0, 1, 9, -1, 1, 2, 3, 4}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}, {}));
  EXPECT_EQ(object.getNumFaces(), 1);
  EXPECT_EQ(object.getVertex(3)->getColor().r, 1.0);
  EXPECT_EQ(object.getVertex(4)->getColor().g, 1.0);
  EXPECT_EQ(log.Count("3 triangles with a missing or bad index are skipped"), 1);
}

TEST_F(Object3DTest, ApplyMatrix) {
  Solid solid({{0.1, 0.2, 0.3}}, {}, {}, {{0.1, 0.7, 0.3}}, {});
  solid.ApplyMatrix(host::Matrix4x4::Identity());
  EXPECT_EQ(solid.vertices()[0].x, 0.1);
  EXPECT_EQ(solid.normals()[0].y, 0.7);
  solid.ApplyMatrix(host::Matrix4x4::Translate({1, 2, 3}));
  EXPECT_EQ(solid.normals()[0].y, static_cast<double>(0.7f));
  EXPECT_EQ(solid.vertices()[0].x, static_cast<double>(0.1f + 1.0f));
}

TEST_F(Object3DTest, InvertInsideFacesTwiceRestores) {
  Object3D cube(testing::UnitCube());
  Object3D big(testing::PoseTable(BoxTable().vertices, BoxTable().indices, {3, 3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1},
                                  {0.5, 0.5, 0.5}));
  cube.classifyFaces(big);
  const Vertex* first = cube.getFace(0)->v1;
  cube.invertInsideFaces();
  EXPECT_NE(cube.getFace(0)->v1, first);
  cube.invertInsideFaces();
  EXPECT_EQ(cube.getFace(0)->v1, first);
}

Solid Triangle(Point3d a, Point3d b, Point3d c) { return Solid({a, b, c}, {0, 1, 2}, {}, {}, {}); }

// One triangle of the first object cut by one of the second.
TEST_F(Object3DTest, BreakCases) {
  const Solid face = Triangle({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
  struct Case {
    const char* name;
    Solid cutter;
    int faces;
  } cases[] = {
      {"edge to the opposite corner", Triangle({-1, -1, -1}, {3, 3, -1}, {1, 1, 3}), 2},
      {"across two edges", Triangle({0.5, -5, -1}, {0.5, 5, -1}, {0.5, 0, 5}), 3},
      {"from an edge into the inside", Triangle({0.5, -1, -1}, {0.5, -1, 1}, {0.5, 0.5, 0}), 4},
      {"wholly inside", Triangle({0.5, 0.2, -1}, {0.5, 0.2, 1}, {0.5, 0.6, 0}), 5},
      {"shrinking to a point", Triangle({0.5, 0.5, 0}, {0.5, 0, 1}, {0.5, 1, 1}), 3},
      {"touching one corner", Triangle({2, -1, -1}, {2, 1, -1}, {2, 0, 1}), 1},
      {"in the same plane", Triangle({0.5, 0.5, 0}, {3, 0.5, 0}, {0.5, 3, 0}), 1},
      {"bounds apart", Triangle({5, 5, -1}, {6, 5, -1}, {5, 5, 1}), 1},
  };
  for (const Case& c : cases) {
    Object3D a(face), b(c.cutter);
    a.splitFaces(b);
    EXPECT_EQ(a.getNumFaces(), c.faces) << c.name;
    double area = 0.0;
    for (int i = 0; i < a.getNumFaces(); ++i) area += a.getFace(i)->getArea();
    EXPECT_NEAR(area, 2.0, 1e-12) << c.name;
  }
  Object3D a(face), corner(cases[5].cutter);
  a.splitFaces(corner);
  EXPECT_EQ(a.getVertex(1)->getStatus(), Vertex::BOUNDARY);
  EXPECT_EQ(a.getVertex(0)->getStatus(), Vertex::UNKNOWN);
}

TEST_F(Object3DTest, NewVertexOnTheLongEdgeKeepsTheFirstMaterial) {
  // The long edge runs v2 -> v3; v2 is material 0, v3 material 1.
  Vertex v1(Point3d(0, 0, 0), Color3f(0, 0, 0), Vector3d(0, 0, 1), Point3d(0, 0, 0), 1);
  Vertex v2(Point3d(2, 0, 0), Color3f(0, 0, 0), Vector3d(0, 0, 1), Point3d(0.2, 0.4, 0), 1);
  Vertex v3(Point3d(0, 2, 0), Color3f(1, 1, 1), Vector3d(0, 1, 0), Point3d(0.9, 0.9, 1), 1);
  const Face f(&v1, &v2, &v3);
  EXPECT_EQ(f.GetVerticesByLargestEdge()[0], &v2);
  const Vertex n = f.CreateVertexAverageInterpolated(Point3d(1, 1, 0), Vertex::BOUNDARY);
  EXPECT_NEAR(n.x, 1.0, 1e-12);
  EXPECT_NEAR(n.color.r, 0.5, 1e-12);
  EXPECT_NEAR(n.normal.y, 0.5, 1e-12);
  EXPECT_EQ(n.uvm.x, 0.2);
  EXPECT_EQ(n.uvm.y, 0.4);
  EXPECT_EQ(n.uvm.z, 0.0);
  EXPECT_EQ(n.getStatus(), Vertex::BOUNDARY);
}

TEST_F(Object3DTest, NewVertexStaysAtTheCutPoint) {
  // Points within the tolerance of a corner or of the long edge: the blend
  // snaps there, the position must not, or the other object's cut through
  // the same point misses this one by up to the tolerance.
  Vertex v1(Point3d(0, 0, 0), Color3f(0, 0, 0), Vector3d(0, 0, 1), Point3d(0, 0, 0), 1);
  Vertex v2(Point3d(2, 0, 0), Color3f(1, 0, 0), Vector3d(0, 0, 1), Point3d(1, 0, 0), 1);
  Vertex v3(Point3d(0, 2, 0), Color3f(0, 1, 0), Vector3d(0, 0, 1), Point3d(0, 1, 0), 1);
  const Face f(&v1, &v2, &v3);
  for (const Point3d& p : {Point3d(8e-6, 0, 0), Point3d(1 - 4e-6, 1 - 4e-6, 0), Point3d(0.5, 0.25, 0)}) {
    const Vertex n = f.CreateVertexAverageInterpolated(p, Vertex::BOUNDARY);
    EXPECT_EQ(n.x, p.x);
    EXPECT_EQ(n.y, p.y);
    EXPECT_EQ(n.z, p.z);
  }
  EXPECT_EQ(f.CreateVertexAverageInterpolated(Point3d(8e-6, 0, 0), Vertex::BOUNDARY).color.r, 0.0);
}

TEST_F(Object3DTest, ParallelPlanesCrossingAreSkipped) {
  // Large faces whose planes cross at an angle below TOL: the corners lie on
  // both sides of each other's plane, but the normals are parallel within
  // TOL and give no cut line (a line through the origin, had its point
  // been read anyway, would cut both along x = 0). The pair is left alone.
  Object3D a(Triangle({-50, 0, 0}, {50, 0, 0}, {-50, 100, 0}));
  Object3D b(Triangle({-50, 0, -1e-9}, {50, 0, 4e-9}, {-50, 100, -1e-9}));
  a.splitFaces(b);
  b.splitFaces(a);
  EXPECT_EQ(a.getNumFaces(), 1);
  EXPECT_EQ(b.getNumFaces(), 1);
}

TEST_F(Object3DTest, StalledSplittingPassesAFaceOverWithoutAWord) {
  // Sixty strips across the plane x = 0.5, in a row: each split puts the
  // next strip at the same position, and after fifty the splitting passes
  // one over, unsplit, and keeps the splits it made.
  std::vector<Point3d> p;
  std::vector<int> indices;
  for (int k = 0; k < 60; ++k) {
    const int base = static_cast<int>(p.size());
    p.insert(p.end(), {{0, k * 0.1, 0}, {1, k * 0.1, 0}, {1, k * 0.1 + 0.1, 0}});
    indices.insert(indices.end(), {base, base + 1, base + 2});
  }
  Object3D strips(Solid(p, indices, {}, {}, {}), "strips");
  Object3D wall(Triangle({0.5, -10, -1}, {0.5, 20, -1}, {0.5, 5, 1}));
  host::testing::LogCapture log;
  strips.splitFaces(wall);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_GT(strips.getNumFaces(), 60);
}

TEST_F(Object3DTest, CubeClassification) {
  const Solid big = testing::PoseTable(BoxTable().vertices, BoxTable().indices, {3, 3, 3},
                                       {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.5, 0.5, 0.5});
  struct Case {
    const char* name;
    Solid other;
    int status;
  } cases[] = {{"inside a larger cube", big, Face::INSIDE},
               {"far away", testing::UnitCube({10, 0, 0}), Face::OUTSIDE},
               {"equal", testing::UnitCube(), Face::SAME}};
  for (const Case& c : cases) {
    Object3D cube(testing::UnitCube()), other(c.other);
    cube.classifyFaces(other);
    for (int i = 0; i < cube.getNumFaces(); ++i) EXPECT_EQ(cube.getFace(i)->getStatus(), c.status) << c.name;
  }
  // Sharing one side from outside: after the splitting marks the shared
  // corners BOUNDARY, that side is OPPOSITE on both.
  Object3D left(testing::UnitCube()), right(testing::UnitCube({1, 0, 0}));
  left.splitFaces(right);
  right.splitFaces(left);
  left.classifyFaces(right);
  right.classifyFaces(left);
  int opposite = 0;
  for (Object3D* o : {&left, &right}) {
    for (int i = 0; i < o->getNumFaces(); ++i) {
      const Face& f = *o->getFace(i);
      const bool onShared = f.getBound().xMin == 1.0 && f.getBound().xMax == 1.0;
      EXPECT_EQ(f.getStatus(), onShared ? Face::OPPOSITE : Face::OUTSIDE);
      opposite += onShared ? 1 : 0;
    }
  }
  EXPECT_EQ(opposite, 4);
}

TEST_F(Object3DTest, SimpleClassifyTakesTheFirstInsideOrOutsideCorner) {
  Vertex a(0, 0, 0, Color3f(), Vertex::BOUNDARY), b(1, 0, 0, Color3f(), Vertex::OUTSIDE),
      c(0, 1, 0, Color3f(), Vertex::INSIDE);
  Face f(&a, &b, &c);
  EXPECT_TRUE(f.simpleClassify());
  EXPECT_EQ(f.getStatus(), Face::OUTSIDE);
  b.setStatus(Vertex::BOUNDARY);
  c.setStatus(Vertex::UNKNOWN);
  Face g(&a, &b, &c);
  EXPECT_FALSE(g.simpleClassify());
  EXPECT_EQ(g.getStatus(), Face::UNKNOWN);
}

TEST_F(Object3DTest, ZeroNormalFaceIsIgnoredAfter25Perturbations) {
  // The second object's first face has two corners at one position with
  // different colours: it is kept, its normal is zero, and every ray lies in
  // its "plane".
  const std::vector<Point3d> p = {{5, 5, 5}, {5, 5, 5}, {6, 5, 5}};
  Object3D other(Solid(p, {0, 1, 2}, {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}, {}, {}));
  ASSERT_EQ(other.getNumFaces(), 1);
  Object3D cube(testing::UnitCube());
  Face& face = *cube.getFace(0);
  face.rayTraceClassify(other);
  EXPECT_EQ(other.getFace(0)->safetyCounter, 25);
  EXPECT_EQ(face.getStatus(), Face::OUTSIDE);
}

TEST_F(Object3DTest, RayAlongAFacePlaneIsCastAgain) {
  // The ray from the first face's centre (0.5, 0.5, 0) runs along z, in the
  // plane x = 0.5 of the other triangle, which it would otherwise miss.
  Object3D a(Triangle({0, 0, 0}, {1, 0, 0}, {0.5, 1.5, 0}));
  Object3D b(Solid({{0.5, -5, -5}, {0.5, 5, -5}, {0.5, 0, 5}}, {0, 1, 2}, {}, {}, {}));
  a.getFace(0)->rayTraceClassify(b);
  EXPECT_GE(b.getFace(0)->safetyCounter, 1);
}

}  // namespace
}  // namespace Plomark
