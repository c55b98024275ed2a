/*
 * Exercises mesh building, result placement and solid combining against values worked out by hand.
 * The first tests call CreateMesh directly and check vertex layout, normals, texture coordinates
 * and bending; the later ones call Process and look at the objects, colliders and chain members it
 * leaves behind. Settings are plain public fields, so each test fills them in before the call that
 * reads them. The closing test compares solids bit for bit and depends on two pieces of static
 * state, the kept combinations and the geometry draws, which it puts back itself before each
 * measurement.
 */
#include "framework/geometry/procedural_mesh.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/geometry/csg_components.h"
#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/helper.h"
#include "framework/geometry/test_resets.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/physics3d/collider.h"
#include "host/render/mesh.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"

namespace {

using host::Vector3;
using Zelvo::Visuals::ProceduralMesh;
using P = ProceduralMesh;

// Each test builds its own components in the fixture's scene. Kept combinations and draws are
// static and belong to no scene object, so the geometry's own resets are handed to the base class
// as well.
class ProceduralMeshTest : public host::testing::SceneFixture {
 protected:
  ProceduralMeshTest() : SceneFixture(&Plomark::RegisterGeometryTestResets) {}

  // The reference points into a component owned by the new object and is valid as long as that
  // object lives. Nothing is built here, so callers can still change fields before CreateMesh or
  // Process.
  static P& Make(const char* name, P::Shapes shape) {
    P& p = host::GameObject::Create(name).AddComponent<P>();
    p.Shape = shape;
    return p;
  }
  // The measurement goes through ConvertMeshToSolid, so a wrong volume can come from that
  // conversion as well as from the mesh.
  static double Volume(const host::Mesh& mesh) {
    return Plomark::testing::Volume(P::ConvertMeshToSolid(mesh, 0));
  }
};

// The counts follow from the grids. A sharp box has 6 faces of 4 vertices and 2 triangles, giving
// 24 and 36. A 16-part cylinder has two discs of 1 + 16 vertices and 17 side pairs, the seam being
// doubled: 34 + 34 = 68. The 8 by 4 torus has 45 vertices and room for 270 indices, of which 240
// are written and 30 stay zero.
TEST_F(ProceduralMeshTest, ShapesHaveTheirCounts) {
  struct Case {
    P::Shapes shape;
    int longitude, latitude, depth, rounding;
    std::size_t vertices, indices, written;
  };
  // The sphere's and the torus's index arrays are sized by their vertex
  // grids: the written triangles first, then zeros.
  const Case cases[] = {
      {P::Shapes::Box, 1, 1, 1, 0, 24, 36, 36},
      {P::Shapes::Sphere, 16, 16, 1, 0, 306, 6 * 306, 1536},
      {P::Shapes::Cylinder, 16, 16, 1, 0, 68, 195, 195},
      {P::Shapes::Torus, 8, 4, 1, 0, 5 * 9, 6 * 5 * 9, 6 * 5 * 8},
      // Every side raised to 2 x 2 + 2 = 6 segments: 6 faces of 7 x 7 vertices.
      {P::Shapes::Box, 1, 1, 1, 2, 6 * 49, 6 * 6 * 36, 6 * 6 * 36},
  };
  for (const Case& c : cases) {
    P& p = Make("Shape", c.shape);
    p.LongitudeParts = c.longitude;
    p.LatitudeParts = c.latitude;
    p.DepthParts = c.depth;
    p.RoundingParts = c.rounding;
    const std::shared_ptr<host::Mesh> mesh = p.CreateMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices().size(), c.vertices) << static_cast<int>(c.shape);
    EXPECT_EQ(mesh->triangles().size(), c.indices) << static_cast<int>(c.shape);
    EXPECT_EQ(mesh->normals().size(), c.vertices);
    EXPECT_EQ(mesh->uv().size(), c.vertices);
    EXPECT_EQ(mesh->name(), "Shape-mesh");
    const auto& i = mesh->triangles();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
      // A triple of three zeros counts as unused room, since a real triangle needs three different
      // vertices. The comparison works both ways: an empty triple before the written count fails,
      // and so does a filled one after it. For the sphere the switch must come exactly at index
      // 1536 of 1836.
      const bool empty = i[t] == 0 && i[t + 1] == 0 && i[t + 2] == 0;
      EXPECT_EQ(empty, t >= c.written) << static_cast<int>(c.shape) << " at " << t;
    }
  }
}

// Vertices are stored face after face, four to a face here, so indices 0 and 4 are the first
// corners of the faces at -z and +z.
TEST_F(ProceduralMeshTest, SharpBoxNormalsFaceOutward) {
  P& p = Make("Box", P::Shapes::Box);
  p.LongitudeParts = p.LatitudeParts = p.DepthParts = 1;
  const auto mesh = p.CreateMesh();
  EXPECT_EQ(mesh->normals()[0], Vector3(0, 0, -1));
  EXPECT_EQ(mesh->normals()[4], Vector3(0, 0, 1));
  EXPECT_NEAR(Volume(*mesh), 1.0, 1e-6);
}

TEST_F(ProceduralMeshTest, RoundedBoxBordersMeetTheirNeighbours) {
  P& p = Make("Box", P::Shapes::Box);
  p.LongitudeParts = p.LatitudeParts = p.DepthParts = 1;
  p.RoundingParts = 2;
  p.RoundingScale = 0.2f;
  const auto mesh = p.CreateMesh();
  // Each border vertex of one face lies on a border vertex of another face.
  const auto& v = mesh->vertices();
  // Seven rows of seven vertices, so vertex (f, j, k) is at f * 49 + j * 7 + k; face 2, row 6,
  // column 0 is number 140.
  const int perFace = 49;
  for (int f = 0; f < 6; ++f) {
    for (int j = 0; j <= 6; ++j) {
      for (int k = 0; k <= 6; ++k) {
        // Skips the 25 inner vertices of a face, which have no counterpart elsewhere, and leaves
        // the 24 on its border.
        if (j != 0 && j != 6 && k != 0 && k != 6) continue;
        const Vector3& a = v[f * perFace + j * 7 + k];
        bool met = false;
        for (int g = 0; g < 6 && !met; ++g) {
          // Without this every vertex would meet itself at distance zero and the test could not
          // fail.
          if (g == f) continue;
          for (int i = 0; i < perFace && !met; ++i) met = (v[g * perFace + i] - a).Magnitude() <= 1e-6f;
        }
        EXPECT_TRUE(met) << "face " << f << " row " << j << " column " << k;
      }
    }
  }
}

TEST_F(ProceduralMeshTest, RoundingRadiusIsKeptInsideTheBox) {
  P& p = Make("Box", P::Shapes::Box);
  p.LongitudeParts = p.LatitudeParts = p.DepthParts = 1;
  p.RoundingParts = 1;
  // A rounding scale of 1 asks for a radius as large as the whole side, which two opposite corners
  // cannot both have.
  p.RoundingScale = 1.0f;
  const auto mesh = p.CreateMesh();
  // The first vertex of face 0 starts the arc at 45 degrees off the corner.
  const float r = 1.0f / 2.01f;
  // Rounding takes material off the corners but must not shrink the box: it still reaches half its
  // width, 0.5.
  const Vector3 b = mesh->bounds().Max();
  EXPECT_NEAR(b.x, 0.5f, 1e-5f);
  // With r = 0.4975 the limit is about -0.376. An arc starting at 45 degrees puts x at -0.5 + r *
  // (1 - 0.707), about -0.354, or further in, while a corner left sharp would stay at -0.5 and
  // fail.
  EXPECT_GT(mesh->vertices()[0].x, -0.5f + r * 0.25f);
}

TEST_F(ProceduralMeshTest, FlatSphereNormalsPointAlongZ) {
  P& p = Make("Disc", P::Shapes::Sphere);
  // The depth is tiny but not zero, so vertices still have a front or back side for their normals
  // to follow.
  p.Scale = Vector3(1, 1, 0.00005f);
  const auto mesh = p.CreateMesh();
  for (std::size_t i = 0; i < mesh->normals().size(); ++i) {
    const Vector3& n = mesh->normals()[i];
    // Vertices exactly on the equator belong to neither side, so no direction along z is demanded
    // of them.
    if (mesh->vertices()[i].z == 0.0f) continue;
    EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-5f) << i;
  }
}

TEST_F(ProceduralMeshTest, CylinderTopRimMapsByItsOwnAngle) {
  P& p = Make("Can", P::Shapes::Cylinder);
  const auto mesh = p.CreateMesh();
  const int n = 16;
  // Index 0 is the centre of the bottom disc and 1 to 16 its rim; 17 is the top centre and 18 to
  // 33 the top rim. Equal k must therefore give equal texture coordinates on both discs.
  for (int k = 0; k < n; ++k) EXPECT_EQ(mesh->uv()[n + 2 + k], mesh->uv()[1 + k]) << k;
  P& cone = Make("Cone", P::Shapes::Cylinder);
  // Scale.x is the top diameter, so zero draws the top rim together into a tip at half the height.
  cone.Scale = Vector3(0, 1, 1);
  EXPECT_EQ(cone.CreateMesh()->vertices()[n + 2], Vector3(0, 0.5f, 0));
}

// Rim vertex k of both discs stands k segments round: the first a segment
// past the seam, the last on it, where side pair 0 stands.
TEST_F(ProceduralMeshTest, CylinderRimVertexKStandsKSegmentsRound) {
  P& p = Make("Can", P::Shapes::Cylinder);
  // Scale.z is the bottom diameter and Scale.x the top one: 4 gives a bottom radius of 2, and 2
  // gives a top radius of 1. Different values keep a mix-up of the two from passing.
  p.Scale = Vector3(2, 1, 4);
  const auto mesh = p.CreateMesh();
  const int n = 16;
  const float segment = 360.0f / n * 3.14159265f / 180.0f;
  struct Case {
    int k;
    float angle;
  } cases[] = {{1, segment}, {4, 4 * segment}, {n, 0.0f}};
  // With 22.5 degrees to a segment, rim vertex 4 stands at 90 degrees, which puts the bottom one
  // at (0, -0.5, 2). Vertex 16 has gone full circle and is expected at angle 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const Vector3& bottom = mesh->vertices()[static_cast<std::size_t>(c.k)];
    EXPECT_NEAR(bottom.x, std::cos(c.angle) * 2.0f, 1e-5f);
    EXPECT_NEAR(bottom.z, std::sin(c.angle) * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bottom.y, -0.5f);
    const Vector3& top = mesh->vertices()[static_cast<std::size_t>(n + 1 + c.k)];
    EXPECT_NEAR(top.x, std::cos(c.angle) * 1.0f, 1e-5f);
    EXPECT_NEAR(top.z, std::sin(c.angle) * 1.0f, 1e-5f);
  }
  // The last rim vertex and the first side pair meet on the seam.
  const Vector3& seamTop = mesh->vertices()[static_cast<std::size_t>(2 * n + 2)];
  // The two discs take indices 0 to 33, so 33 is the last top rim vertex and 34 the first vertex
  // of the side.
  EXPECT_NEAR((mesh->vertices()[static_cast<std::size_t>(2 * n + 1)] - seamTop).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(ProceduralMeshTest, BendingTurnsTheTopOfAThinBoxByHalfTheAngle) {
  P& p = Make("Strip", P::Shapes::Box);
  p.LongitudeParts = p.LatitudeParts = p.DepthParts = 1;
  p.Scale = Vector3(1, 1, 0.1f);
  // The 90 degrees are shared between both ends, so the top turns by 45. The radius 0.5 / sin 45 =
  // 0.7071 keeps the top of the middle surface at y = 0.5.
  p.BendingAngle = host::Vector2(90, 0);
  const auto mesh = p.CreateMesh();
  // Face 0's first vertex: y = 0.5 on the front side (z = -0.05), its normal -z.
  const float radius = 0.5f / std::sin(45.0f * 3.14159265f / 180.0f);
  const Vector3 v = mesh->vertices()[0];
  // The front side lies 0.05 nearer the centre of the bend, so its radius is 0.6571: y becomes
  // 0.4646 and z becomes 0.4646 - 0.7071 = -0.2425.
  EXPECT_NEAR(v.y, (radius - 0.05f) * std::sin(45.0f * 3.14159265f / 180.0f), 1e-5f);
  EXPECT_NEAR(v.z, (radius - 0.05f) * std::cos(45.0f * 3.14159265f / 180.0f) - radius, 1e-5f);
  const Vector3 n = mesh->normals()[0];
  EXPECT_NEAR(n.y, -std::sin(45.0f * 3.14159265f / 180.0f), 1e-5f);
  EXPECT_NEAR(n.z, -std::cos(45.0f * 3.14159265f / 180.0f), 1e-5f);
}

// CreateMesh already bends the shape it builds. The Bending step must not bend that mesh a second
// time, which would turn 60 degrees into 120; exact equality is asked for because both ways should
// run the same calculation.
TEST_F(ProceduralMeshTest, BendingOperationOnABuiltBoxBendsOnce) {
  P& once = Make("Once", P::Shapes::Box);
  once.BendingAngle = host::Vector2(60, 0);
  P& step = Make("Step", P::Shapes::Box);
  step.BendingAngle = host::Vector2(60, 0);
  step.Operation = P::Operations::Bending;
  step.Process();
  EXPECT_EQ(step.ResultMesh()->vertices(), once.CreateMesh()->vertices());
}

// A collider is reused when its component type fits the wanted shape: Mesh and ConvexMesh share
// MeshCollider and differ in a flag, whereas a sphere has to make way for a box. None removes what
// an earlier run put there.
TEST_F(ProceduralMeshTest, ResultColliderIsReusedOrReplaced) {
  struct Case {
    P::ColliderShapes before, wanted;
    bool reused;
  };
  const Case cases[] = {
      {P::ColliderShapes::Box, P::ColliderShapes::Box, true},
      {P::ColliderShapes::Sphere, P::ColliderShapes::Box, false},
      {P::ColliderShapes::Mesh, P::ColliderShapes::ConvexMesh, true},
      {P::ColliderShapes::Box, P::ColliderShapes::None, false},
  };
  auto material = std::make_shared<host::PhysicMaterial>("Rubber");
  for (const Case& c : cases) {
    P& p = Make("Body", P::Shapes::Box);
    p.Scale = Vector3(2, 1, 1);
    p.ColliderShape = c.before;
    p.ColliderMaterial = material;
    p.Process();
    // Held by reference, not by address: a replacing collider may be given
    // the memory of the one it replaces.
    const host::Ref<host::Collider> first(p.gameObject().GetComponent<host::Collider>());
    p.ColliderShape = c.wanted;
    // Clearing the material before the second run shows that the old one is carried over, even to
    // a collider that replaces the first.
    p.ColliderMaterial.reset();
    p.Process();
    host::Collider* second = p.gameObject().GetComponent<host::Collider>();
    // The null check matters for None: the old reference and the new lookup are then both null,
    // and comparing them alone would look like reuse.
    EXPECT_EQ(second != nullptr && first.get() == second, c.reused)
        << static_cast<int>(c.before) << " to " << static_cast<int>(c.wanted);
    EXPECT_EQ(p.gameObject().GetComponents<host::Collider>().size(), c.wanted == P::ColliderShapes::None ? 0u : 1u);
    if (second == nullptr) continue;
    // The old collider's material stays when no other is named.
    EXPECT_EQ(second->sharedMaterial(), material);
    if (auto* box = dynamic_cast<host::BoxCollider*>(second)) {
      EXPECT_EQ(box->size, Vector3(2, 1, 1));
    }
    if (auto* mesh = dynamic_cast<host::MeshCollider*>(second)) {
      // Of the cases here, just the change to ConvexMesh ends with a mesh collider, so the flag
      // can be expected without a condition. The collider must also have moved on to the mesh of
      // the second run.
      EXPECT_TRUE(mesh->convex);
      EXPECT_EQ(mesh->sharedMesh(), p.ResultMesh());
    }
  }
}

// ---- the chain ----

TEST_F(ProceduralMeshTest, ABoxGoesOnItsOwnObject) {
  P& p = Make("Box", P::Shapes::Box);
  p.Process();
  ASSERT_NE(p.ResultMesh(), nullptr);
  // With neither a source nor a result object named, the component builds its own shape and places
  // it on the object it sits on.
  EXPECT_EQ(p.Result(), &p.gameObject());
  EXPECT_EQ(p.gameObject().GetComponent<host::MeshFilter>()->mesh(), p.ResultMesh());
  EXPECT_NE(p.gameObject().GetComponent<host::MeshRenderer>(), nullptr);
}

TEST_F(ProceduralMeshTest, ASourceMeshIsCopiedNeverChanged) {
  host::GameObject& source = host::GameObject::Create("Source");
  P& maker = source.AddComponent<P>();
  maker.Shape = P::Shapes::Box;
  const std::shared_ptr<host::Mesh> given = maker.CreateMesh();
  // Taken as a copy before the runs, so that a change to the given mesh would show up against it.
  const std::vector<host::Vector2> uvs = given->uv();
  source.AddComponent<host::MeshFilter>().SetMesh(given);
  for (P::Operations op : {P::Operations::NotSelected, P::Operations::UVOnly, P::Operations::Bending}) {
    P& p = Make("Copy", P::Shapes::None);
    p.SourceObject = host::Ref<host::GameObject>(&source);
    p.Operation = op;
    p.UVMapping = P::UVMappings::PlanarXZ;
    p.BendingAngle = host::Vector2(30, 0);
    // Directs the result to the copying object itself, so the source's filter has to go on holding
    // the given mesh.
    p.ResultObject = host::Ref<host::GameObject>(&p.gameObject());
    p.Process();
    ASSERT_NE(p.ResultMesh(), nullptr);
    EXPECT_NE(p.ResultMesh(), given) << static_cast<int>(op);
    EXPECT_EQ(given->uv(), uvs);
    EXPECT_EQ(source.GetComponent<host::MeshFilter>()->mesh(), given);
  }
}

TEST_F(ProceduralMeshTest, SubtractFollowsTheMovedOperand) {
  host::GameObject& operand = host::GameObject::Create("Cutter");
  P& cutter = operand.AddComponent<P>();
  cutter.Shape = P::Shapes::Box;
  cutter.Scale = Vector3(0.5f, 0.5f, 2);
  cutter.LongitudeParts = cutter.LatitudeParts = cutter.DepthParts = 1;
  // Processing the cutter first gives its object a mesh that the plate can use as operand.
  cutter.Process();
  P& plate = Make("Plate", P::Shapes::Box);
  plate.LongitudeParts = plate.LatitudeParts = plate.DepthParts = 1;
  plate.Operation = P::Operations::OpSubtract;
  plate.OpSourceObject = host::Ref<host::GameObject>(&operand);
  // The cutter half out over the right edge: a quarter of a unit cube column goes.
  operand.transform().SetPosition(Vector3(0.5f, 0, 0));
  plate.Process();
  // The cutter covers x from 0.25 to 0.75, of which the cube holds 0.25 to 0.5. With 0.5 in y and
  // the full depth of 1, the loss is 0.125 and 0.875 remains.
  EXPECT_NEAR(Volume(*plate.ResultMesh()), 1.0 - 0.25 * 0.5, 1e-4);
  EXPECT_EQ(Plomark::testing::ClosedProblem(P::ConvertMeshToSolid(*plate.ResultMesh(), 0)), "");
  // Moved again, wholly inside: a 0.5 x 0.5 column through the cube.
  operand.transform().SetPosition(Vector3(0, 0, 0));
  plate.Process();
  // The second run must start from a fresh plate. Cutting the already notched one would remove
  // 0.125 + 0.25 and leave 0.625 instead of 0.75.
  EXPECT_NEAR(Volume(*plate.ResultMesh()), 1.0 - 0.25, 1e-4);
}

TEST_F(ProceduralMeshTest, AnOperationWithoutOperandFails) {
  P& p = Make("Alone", P::Shapes::Box);
  p.Operation = P::Operations::OpUnion;
  try {
    p.Process();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // the prefix; the text after the colon is left open.
    EXPECT_EQ(std::string(e.what()).rfind("No operand source for this process:", 0), 0u) << e.what();
  }
}

// The second and third members have no shape of their own, so whatever they work on must come from
// the member before. Processing the head is enough to run all three.
TEST_F(ProceduralMeshTest, ThreeMembersEndWithTheLastMesh) {
  P& head = Make("Head", P::Shapes::Box);
  P& second = Make("Second", P::Shapes::None);
  second.Operation = P::Operations::UVOnly;
  second.UVMapping = P::UVMappings::PlanarXY;
  P& third = Make("Third", P::Shapes::None);
  third.Operation = P::Operations::Bending;
  third.BendingAngle = host::Vector2(0, 40);
  head.Next = host::Ref<P>(&second);
  second.Next = host::Ref<P>(&third);
  head.Process();
  // The head's mesh is read from its object's filter because ResultMesh of the head gives the mesh
  // at the end of the chain once Process returns.
  EXPECT_EQ(second.SourceMesh(), head.gameObject().GetComponent<host::MeshFilter>()->mesh());
  EXPECT_EQ(third.SourceMesh(), second.gameObject().GetComponent<host::MeshFilter>()->mesh());
  ASSERT_NE(third.ResultMesh(), nullptr);
  EXPECT_EQ(head.ResultMesh(), third.ResultMesh());
  EXPECT_EQ(third.Result(), &third.gameObject());
}

// The chain comes back to its start in two ways, through the Next of b and through the MoreNexts
// of a, which names a itself. Each meeting is logged once and goes no further, hence the count of
// 2.
TEST_F(ProceduralMeshTest, ACycleEnds) {
  host::testing::LogCapture log;
  P& a = Make("A", P::Shapes::Box);
  P& b = Make("B", P::Shapes::None);
  a.Next = host::Ref<P>(&b);
  b.Next = host::Ref<P>(&a);
  a.MoreNexts = {host::Ref<P>(&a)};
  a.Process();
  EXPECT_NE(b.ResultMesh(), nullptr);
  EXPECT_EQ(log.Count("met again in its own chain"), 2);
  // Cleaning follows the same links, so it has to stop at the cycle too and still reach b.
  a.CleanProcess();
  EXPECT_EQ(b.ResultMesh(), nullptr);
}

TEST_F(ProceduralMeshTest, CleanProcessDestroysOnlyWhatTheStepCreated) {
  host::GameObject& parent = host::GameObject::Create("Parent");
  host::GameObject& found = host::GameObject::Create("Found");
  found.transform().SetParent(&parent.transform());
  struct Case {
    const char* resultName;
    bool survives;
  };
  for (const Case& c : {Case{"Found", true}, Case{"Made", false}}) {
    P& p = Make("Maker", P::Shapes::Box);
    p.ResultObject = host::Ref<host::GameObject>(&parent);
    p.ResultName = c.resultName;
    // Set in both cases: being marked temporary does not doom an object that the step found by
    // name under the parent instead of creating it.
    p.IsResultTemporary = true;
    p.Process();
    // The reference tells whether the object still exists, which remains answerable after
    // CleanProcess makes the component let go of its result.
    host::Ref<host::GameObject> result(p.Result());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name(), c.resultName);
    p.CleanProcess();
    // Runs one frame, so that a destruction put off to the frame's end has happened before the
    // check.
    host::Host::Step(0.02f);
    EXPECT_EQ(static_cast<bool>(result), c.survives) << c.resultName;
    EXPECT_EQ(p.Result(), nullptr);
  }
}

TEST_F(ProceduralMeshTest, SaveErrorNamesThePathFromFolderAndResultName) {
  P& p = Make("Saver", P::Shapes::Box);
  // The trailing slash marks a folder; the file name is then made from ResultName and the .asset
  // ending.
  p.SaveMeshPath = "Meshes/";
  p.ResultName = "Plate";
  try {
    p.Process();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Mesh was not saved! The path was:Meshes/Plate.asset");
  }
}

TEST_F(ProceduralMeshTest, FindChildUnderParentTakesTheLastOfEqualNames) {
  host::GameObject& parent = host::GameObject::Create("Parent");
  host::GameObject& first = host::GameObject::Create("Twin");
  host::GameObject& last = host::GameObject::Create("Twin");
  first.transform().SetParent(&parent.transform());
  last.transform().SetParent(&parent.transform());
  EXPECT_EQ(P::FindChildUnderParent(&parent, "Twin"), &last);
  // Names are compared with regard to case, and a null parent gives null instead of an error.
  EXPECT_EQ(P::FindChildUnderParent(&parent, "twin"), nullptr);
  EXPECT_EQ(P::FindChildUnderParent(nullptr, "Twin"), nullptr);
}

}  // namespace

namespace {

using Plomark::Solid;

// Every part of both solids, bit for bit, as a text to compare and print.
std::string Dump(const Solid& s) {
  std::string out;
  // Writes the bit pattern because printing a double as decimal text can drop digits and hide a
  // small difference. It also keeps 0.0 and -0.0 apart.
  auto add = [&out](double v) { out += std::to_string(std::bit_cast<std::uint64_t>(v)) + ' '; };
  for (int i : s.indices()) out += std::to_string(i) + ' ';
  out += '|';
  for (const auto& p : s.vertices()) add(p.x), add(p.y), add(p.z);
  out += '|';
  for (const auto& c : s.colors()) add(c.r), add(c.g), add(c.b);
  out += '|';
  for (const auto& n : s.normals()) add(n.x), add(n.y), add(n.z);
  out += '|';
  for (const auto& m : s.uvms()) add(m.x), add(m.y), add(m.z);
  return out;
}

// A unit cube split into triangles, coloured, with normals and uvms, moved by `at`.
Solid Cube(double at) {
  P& p = host::GameObject::Create("Cube").AddComponent<P>();
  p.Shape = P::Shapes::Box;
  p.LongitudeParts = p.LatitudeParts = p.DepthParts = 1;
  Solid s = P::ConvertMeshToSolid(*p.CreateBox(), 0);
  // The object was needed just to build the box. The reference p dangles from here on, and the
  // solid s is what remains in use.
  host::Object::DestroyImmediate(&p.gameObject());
  std::vector<Plomark::Point3d> vertices = s.vertices();
  // Shifts the points themselves, since a solid has no transform here. Cubes at 0 and 0.5 overlap
  // in half their volume.
  for (auto& v : vertices) v.x += at;
  std::vector<Plomark::Color3f> colors(vertices.size(), Plomark::Color3f(0.2, 0.4, 0.6));
  s.setData(vertices, s.indices(), colors, s.normals(), s.uvms());
  return s;
}

}  // namespace

TEST_F(ProceduralMeshTest, CombinedSolidsAreKeptOnlyForTheWholeSameInput) {
  const Solid a = Cube(0.0), b = Cube(0.5);
  struct Case {
    const char* part;
    P::Operations operation;
    std::function<void(Solid&, Solid&)> change;
    int drawsTaken;
  };
  // Takes all five lists out, lets the edit change what it wants and sets them together, so the
  // parts left alone are passed back as they were.
  auto changed = [](Solid& s, auto edit) {
    auto vertices = s.vertices();
    auto indices = s.indices();
    auto colors = s.colors();
    auto normals = s.normals();
    auto uvms = s.uvms();
    edit(vertices, indices, colors, normals, uvms);
    s.setData(vertices, indices, colors, normals, uvms);
  };
  // Each row differs from the first input in one respect, so an answer kept under too narrow a
  // comparison shows up under the name of the part it overlooked.
  const std::vector<Case> cases = {
      {"the same input", P::Operations::OpSubtract, [](Solid&, Solid&) {}, 0},
      {"the operation", P::Operations::OpUnion, [](Solid&, Solid&) {}, 0},
      {"the draws", P::Operations::OpSubtract, [](Solid&, Solid&) {}, 1},
      {"a vertex of the first", P::Operations::OpSubtract,
       [&](Solid& x, Solid&) { changed(x, [](auto& v, auto&, auto&, auto&, auto&) { v[0].y -= 0.25; }); }, 0},
      {"a triangle of the first", P::Operations::OpSubtract,
       [&](Solid& x, Solid&) { changed(x, [](auto&, auto& i, auto&, auto&, auto&) { std::swap(i[0], i[1]); }); }, 0},
      {"a colour of the first", P::Operations::OpSubtract,
       [&](Solid& x, Solid&) { changed(x, [](auto&, auto&, auto& c, auto&, auto&) { c[0].g = 1.0; }); }, 0},
      {"a normal of the first", P::Operations::OpSubtract,
       [&](Solid& x, Solid&) { changed(x, [](auto&, auto&, auto&, auto& n, auto&) { n[0].x = -n[0].x + 0.5; }); }, 0},
      {"a uvm of the first", P::Operations::OpSubtract,
       [&](Solid& x, Solid&) { changed(x, [](auto&, auto&, auto&, auto&, auto& m) { m[0].x += 0.5; }); }, 0},
      {"a vertex of the second", P::Operations::OpSubtract,
       [&](Solid&, Solid& y) { changed(y, [](auto& v, auto&, auto&, auto&, auto&) { v[0].y -= 0.25; }); }, 0},
      {"the colours of the second", P::Operations::OpSubtract,
       [&](Solid&, Solid& y) {
         // Subtracting keeps just the part of the second solid's surface that lies inside the
         // first. One changed corner might be cut away, so all are changed.
         changed(y, [](auto&, auto&, auto& c, auto&, auto&) {
           for (auto& colour : c) colour.r = 1.0;
         });
       },
       0},
      {"the uvms of the second", P::Operations::OpSubtract,
       [&](Solid&, Solid& y) {
         changed(y, [](auto&, auto&, auto&, auto&, auto& m) {
           for (auto& uvm : m) uvm.y += 0.5;
         });
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Works on copies, because the unchanged a and b are combined again below.
    Solid x = a, y = b;
    c.change(x, y);
    // Worked out afresh: what the answer must be, and the draws after it.
    P::ForgetCombinedSolids();
    Plomark::Helper::Reset();
    for (int i = 0; i < c.drawsTaken; ++i) Plomark::Helper::random();
    const std::string fresh = Dump(P::CombineSolids(c.operation, x, y));
    // Combining takes draws itself, so the position it leaves is part of the expected outcome.
    const std::mt19937_64 drawsAfter = Plomark::Helper::state();
    // Kept from the first input, then asked for the changed one.
    P::ForgetCombinedSolids();
    Plomark::Helper::Reset();
    const std::string first = Dump(P::CombineSolids(P::Operations::OpSubtract, a, b));
    // The first combination has moved the draws on. Without going back, even the unchanged input
    // would be asked for from another state and would not count as the same.
    Plomark::Helper::Reset();
    for (int i = 0; i < c.drawsTaken; ++i) Plomark::Helper::random();
    // Compared as texts, not printed: a solid's dump runs to pages.
    EXPECT_TRUE(Dump(P::CombineSolids(c.operation, x, y)) == fresh) << "a stale answer";
    // Code that draws later must get the same numbers whether the answer was kept or worked out,
    // so a kept answer has to move the draws on as well.
    EXPECT_TRUE(Plomark::Helper::state() == drawsAfter) << "the draws are not where working it out leaves them";
    // The same input must give the same answer, and other draws may happen to give it too. In the
    // remaining rows an unchanged answer would mean the row could not reveal a stale one.
    if (std::string(c.part) != "the same input" && std::string(c.part) != "the draws") {
      EXPECT_FALSE(fresh == first) << "the change does not show in the answer";
    }
  }
}
