/*
 * Pins down the arrays MeshSprite produces, mostly as exact index lists, so a change in point
 * order or winding shows at once. Each test takes a sprite from the fixture, sets its inputs,
 * makes one or more building calls and reads the arrays back through the getters. The 100 x 100
 * texture keeps the numbers easy to follow: one texel is 0.01 in UV and, at the default scale,
 * 0.01 units.
 */
#include "framework/geometry/mesh_sprite.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/geometry/test_resets.h"
#include "host/core/game_object.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"
#include "host/testing/scene_fixture.h"

namespace {

using host::Vector2;
using host::Vector3;
using Zelvo::Visuals::MeshSprite;

class MeshSpriteTest : public host::testing::SceneFixture {
 protected:
  MeshSpriteTest() : SceneFixture(&Plomark::RegisterGeometryTestResets) {}

  // A sprite on its own object, built by hand, drawing a 100 x 100 texture.
  MeshSprite& Sprite() {
    // The object's name matters: the mesh is named after it, as \"Ring-mesh\".
    host::GameObject& o = host::GameObject::Create("Ring");
    MeshSprite& s = o.AddComponent<MeshSprite>();
    // The default is true; cleared, it leaves the moment of building to the test.
    s.IsCreatingAtStart = false;
    s.DefaultMaterial = std::make_shared<host::Material>();
    s.DefaultMaterial->SetMainTexture(std::make_shared<host::Texture2D>(100, 100));
    return s;
  }
};

TEST_F(MeshSpriteTest, TheHundredTexelQuadGivesItsExactArrays) {
  MeshSprite& s = Sprite();
  s.Texels = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  s.CreateMesh();
  const std::vector<Vector3> vertices = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
  const std::vector<Vector2> uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  EXPECT_EQ(s.GetVertices(), vertices);
  EXPECT_EQ(s.GetUVs(), uvs);
  // Working inward from both ends of 0 1 2 3 gives 0 1 3 first, then 1 2 3. A fan from point 0
  // would cover the same square but fail here.
  EXPECT_EQ(s.GetTriangles(), (std::vector<int>{0, 1, 3, 1, 2, 3}));
  ASSERT_NE(s.Mesh(), nullptr);
  EXPECT_EQ(s.Mesh()->name(), "Ring-mesh");
  EXPECT_EQ(s.Mesh()->vertices(), vertices);
  EXPECT_EQ(s.Mesh()->GetTriangles(0), s.GetTriangles());
  // Compares pointers, so an equal copy on the filter would not pass.
  EXPECT_EQ(s.gameObject().GetComponent<host::MeshFilter>()->mesh(), s.Mesh());
  EXPECT_EQ(s.Mesh()->bounds().Min(), Vector3(-0.5f, -0.5f, 0));
}

TEST_F(MeshSpriteTest, FaceTypesTriangulateAsTheyShould) {
  struct Case {
    MeshSprite::FaceTypes type;
    int points;
    std::vector<int> triangles;
  };
  // Seven Concave points make two full triples; the seventh makes no triangle but still counts as
  // a vertex. Band's middle triangles alternate their corner order, as in 1 2 3 and then 3 2 4,
  // which keeps the winding the same along the strip.
  const Case cases[] = {
      {MeshSprite::FaceTypes::Convex, 3, {0, 1, 2}},
      {MeshSprite::FaceTypes::Convex, 5, {0, 1, 4, 1, 3, 4, 1, 2, 3}},
      {MeshSprite::FaceTypes::Concave, 7, {0, 1, 2, 3, 4, 5}},
      {MeshSprite::FaceTypes::Band, 5, {1, 0, 2, 1, 2, 3, 3, 2, 4}},
      {MeshSprite::FaceTypes::Band, 6, {1, 0, 2, 1, 2, 3, 3, 2, 4, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    MeshSprite& s = Sprite();
    s.FaceType = c.type;
    // The points zigzag, (0, 0), (10, 30), (20, 0) and so on, so five of them are not a convex
    // outline. The expected lists hold anyway because they follow from the type and the number of
    // points.
    for (int i = 0; i < c.points; ++i) s.Texels.emplace_back(static_cast<float>(i * 10), static_cast<float>(i % 2 * 30));
    s.CreateMesh();
    EXPECT_EQ(s.GetTriangles(), c.triangles) << static_cast<int>(c.type) << " with " << c.points;
    EXPECT_EQ(static_cast<int>(s.GetVertices().size()), c.points);
  }
}

// Reversing keeps the first index of each triangle and swaps the other two: 1 2 3 becomes 1 3 2.
// Both must list the front triangles first, then the reversed ones, over the same four vertices.
TEST_F(MeshSpriteTest, VisibilityBothDoublesAndBackReverses) {
  MeshSprite& both = Sprite();
  both.Texels = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  both.FaceVisibility = MeshSprite::FaceVisibilities::Both;
  both.CreateMesh();
  EXPECT_EQ(both.GetTriangles(), (std::vector<int>{0, 1, 3, 1, 2, 3, 0, 3, 1, 1, 3, 2}));
  MeshSprite& back = Sprite();
  back.Texels = both.Texels;
  back.FaceVisibility = MeshSprite::FaceVisibilities::Back;
  back.CreateMesh();
  EXPECT_EQ(back.GetTriangles(), (std::vector<int>{0, 3, 1, 1, 3, 2}));
}

TEST_F(MeshSpriteTest, GivenUVsWinOnlyWhereTheyReach) {
  MeshSprite& s = Sprite();
  s.Texels = {{0, 0}, {100, 0}, {100, 100}};
  // One UV for three points: index 0 takes it, while index 1 falls back to its texel (100, 0),
  // which is (1, 1) because v runs upward.
  s.UVs = {{0.25f, 0.75f}};
  s.HasComplexUVs = true;
  s.CreateMesh();
  EXPECT_TRUE(s.GetUVs().empty());
  ASSERT_EQ(s.GetUV1s().size(), 3u);
  EXPECT_EQ(s.GetUV1s()[0], host::Vector4(0.25f, 0.75f, 0, 0));
  EXPECT_EQ(s.GetUV1s()[1], host::Vector4(1, 1, 0, 0));
  EXPECT_EQ(s.GetUV2s(), std::vector<host::Vector4>(3));
  EXPECT_EQ(s.Mesh()->GetUVs4(0), s.GetUV1s());
}

TEST_F(MeshSpriteTest, FullSphereSharesPolesAndSeamWithoutEmptyTriangles) {
  MeshSprite& s = Sprite();
  s.HasColorOnVertices = true;
  // Equal horizontal ends, 0 and 0, ask for the full turn in 8 steps; 0 to 180 vertically runs
  // from the top pole to the bottom one in 4 steps, leaving 3 inner rows.
  s.CreateSphere(0, 0, 8, 0, 180, 4, {1, 1, 1}, {}, {0, 0}, {1, 1}, false);
  // One vertex per pole, 8 per inner row (the seam column shares the first).
  EXPECT_EQ(s.GetVertices().size(), 2u + 3u * 8u);
  // 8 triangles around each pole, and two bands of 8 quads between the inner rows: 8 + 8 + 32 =
  // 48, with three indices each.
  EXPECT_EQ(s.GetTriangles().size(), 3u * (8u + 8u + 2u * 8u * 2u));
  for (std::size_t t = 0; t < s.GetTriangles().size(); t += 3) {
    // A set drops repeats, so a triangle that uses one vertex twice, as a quad collapsed at a pole
    // would, has fewer than three entries.
    const std::set<int> corners(s.GetTriangles().begin() + t, s.GetTriangles().begin() + t + 3);
    EXPECT_EQ(corners.size(), 3u) << "triangle " << t / 3;
  }
  // A sphere gets no vertex colours even with the flag on, and the flag itself must still be set
  // afterwards.
  EXPECT_TRUE(s.GetColors().empty());
  EXPECT_TRUE(s.HasColorOnVertices);
  EXPECT_EQ(s.FaceType, MeshSprite::FaceTypes::Sphere);
  EXPECT_NEAR(s.GetVertices().front().y, 1.0f, 1e-6f);
  EXPECT_NEAR(s.GetVertices().back().y, -1.0f, 1e-6f);
}

TEST_F(MeshSpriteTest, BandRectangleClosesItsFrame) {
  MeshSprite& s = Sprite();
  s.TextureSizeForTexels = {100, 100};
  s.FaceType = MeshSprite::FaceTypes::Band;
  // Resolution 2 gives a rectangle: four corners, each an outer and an inner point, plus the first
  // pair again to close the frame, 10 in all. The z ratio sets the frame's thickness, 0.1 of 100
  // texels, hence the inner corner at (10, 10).
  s.CreateCircleOrBand(2, 0, 0, {1, 1, 0.1f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
  ASSERT_EQ(s.Texels.size(), 10u);
  EXPECT_EQ(s.Texels[8], s.Texels[0]);
  EXPECT_EQ(s.Texels[9], s.Texels[1]);
  EXPECT_EQ(s.Texels[1], Vector2(10, 10));
  // Four sides of two triangles each.
  EXPECT_EQ(s.GetTriangles().size(), 4u * 2u * 3u);
  EXPECT_EQ(s.GetUVs()[8], Vector2(0, 1));
}

TEST_F(MeshSpriteTest, FullCircleRepeatsItsFirstPoint) {
  MeshSprite& s = Sprite();
  s.TextureSizeForTexels = {100, 100};
  // Equal angles mean a whole turn, here from 30 to 390 degrees in steps of 45. The ninth point
  // comes round to the first, and the comparison allows for rounding.
  s.CreateCircle(8, 30, 30, {1, 1, 0}, {0.5f, 0.5f});
  ASSERT_EQ(s.Texels.size(), 9u);
  EXPECT_NEAR(s.Texels[8].x, s.Texels[0].x, 1e-4f);
  EXPECT_NEAR(s.Texels[8].y, s.Texels[0].y, 1e-4f);
  EXPECT_TRUE(s.UVs.empty());
}

TEST_F(MeshSpriteTest, AppendedQuadsAndTrianglesMoveOnlyWithinRange) {
  MeshSprite& s = Sprite();
  const int q = s.AddQuadToMesh({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0}, {1, 1}, host::Color::White());
  const int t = s.AddTriangleToMesh({2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {0, 0}, {1, 1}, host::Color::White());
  EXPECT_EQ(q, 0);
  // The quad took vertices 0 to 3, so the triangle starts at 4 and its indices are 4 5 6.
  EXPECT_EQ(t, 4);
  EXPECT_EQ(s.GetTriangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.GetUVs()[2], Vector2(1, 1));
  s.ChangeTriangleVerticesOnMesh(5, {}, {}, {});  // 5 + 2 is no vertex
  EXPECT_EQ(s.GetVertices()[5], Vector3(3, 0, 0));
  // The arguments come as v00, v10, v01, v11 but are stored around the quad, so the fourth one
  // ends up at index 2 and the third at 3.
  s.ChangeQuadVerticesOnMesh(0, {9, 0, 0}, {9, 1, 0}, {9, 2, 0}, {9, 3, 0});
  EXPECT_EQ(s.GetVertices()[2], Vector3(9, 3, 0));
  EXPECT_EQ(s.GetVertices()[3], Vector3(9, 2, 0));
}

}  // namespace
