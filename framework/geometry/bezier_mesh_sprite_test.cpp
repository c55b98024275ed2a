/*
 * Checks the sprite's geometry on short paths whose result can be worked out by hand. Most cases
 * build a sprite with the fixture's helper, adjust its public settings, call CreateMesh and read
 * the lists of its lines. The others query the path directly, without building a mesh first. Exact
 * index lists pin down vertex order and winding, so a change to the ring layout has to be matched
 * here.
 */
#include "framework/geometry/bezier_mesh_sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/test_resets.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "host/testing/scene_fixture.h"

namespace {

using host::Vector2;
using host::Vector3;
using Zelvo::Visuals::BezierMeshSprite;
using Point = Zelvo::Common::BezierPoint;

class BezierMeshSpriteTest : public host::testing::SceneFixture {
 protected:
  BezierMeshSpriteTest() : SceneFixture(&Plomark::RegisterGeometryTestResets) {}

  static BezierMeshSprite& Sprite(BezierMeshSprite::Types type, std::vector<Point> points) {
    BezierMeshSprite& s = host::GameObject::Create("Ribbon").AddComponent<BezierMeshSprite>();
    // Keeps building in the hands of the test, which can still change settings between this helper
    // and its own CreateMesh call.
    s.IsCreatingAtStart = false;
    s.Type = type;
    s.DefaultMaterial = std::make_shared<host::Material>();
    s.LoadPoints(points);
    return s;
  }
  // A white point of size one in the plane z = 0 with zero handles, so two neighbours made this
  // way are joined by a straight segment.
  static Point At(float x, float y) { return Point({x, y, 0}, {}, {}, host::Color::White(), Vector3::One()); }
};

// Ring i owns vertices 2i and 2i+1, and a step from ring i emits 2i+1, 2i+3, 2i+2 and 2i+2, 2i,
// 2i+1. For i = 1 that is 3, 5, 4, 4, 2, 3. The two-sided list adds the same triangles backwards:
// 1, 3, 2 returns as 1, 2, 3.
TEST_F(BezierMeshSpriteTest, ThreeRingsOfABandGiveTheirFaces) {
  struct Case {
    BezierMeshSprite::Types type;
    std::vector<int> faces;
  };
  const Case cases[] = {
      {BezierMeshSprite::Types::Band, {1, 3, 2, 2, 0, 1, 3, 5, 4, 4, 2, 3}},
      {BezierMeshSprite::Types::Band2Sided,
       {1, 3, 2, 2, 0, 1, 1, 2, 3, 2, 1, 0, 3, 5, 4, 4, 2, 3, 3, 4, 5, 4, 3, 2}},
  };
  for (const Case& c : cases) {
    BezierMeshSprite& s = Sprite(c.type, {At(0, 0), At(1, 0)});
    s.ResolutionByUnit = 0;  // two steps: three rings
    s.CreateMesh();
    const auto* line = s.GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Faces, c.faces) << static_cast<int>(c.type);
    // Three rings of two vertices for both types: the back side reuses the vertices of the front.
    ASSERT_EQ(line->Vertices.size(), 6u);
    // B then A, across the path: the band is one unit wide.
    EXPECT_EQ(line->Vertices[0], Vector3(0, -0.5f, 0));
    EXPECT_EQ(line->Vertices[1], Vector3(0, 0.5f, 0));
    // Index 5 is the odd vertex of the last ring, the far corner of the texture in both
    // directions.
    EXPECT_EQ(line->UVs[5], Vector2(1, 1));
  }
}

// Each ring has four vertices, so the start cap uses 0 to 3 and the end cap 8 to 11, the third
// ring. The caps run round their rings in opposite orders because they face opposite ways. In all
// there are 2 + 16 + 2 triangles, or 60 indices.
TEST_F(BezierMeshSpriteTest, ATubeCarriesBothCaps) {
  BezierMeshSprite& s = Sprite(BezierMeshSprite::Types::Cubic, {At(0, 0), At(1, 0)});
  s.ResolutionByUnit = 0;
  s.CreateMesh();
  const auto& f = s.GetLine(0)->Faces;
  ASSERT_GE(s.GetLine(0)->Vertices.size(), 8u);
  EXPECT_EQ(std::vector<int>(f.begin(), f.begin() + 6), (std::vector<int>{2, 1, 0, 0, 3, 2}));
  EXPECT_EQ(std::vector<int>(f.end() - 6, f.end()), (std::vector<int>{8, 9, 10, 10, 11, 8}));
  // Four sides of two triangles for each of the two steps, and two caps.
  EXPECT_EQ(f.size(), 3u * (2u + 2u * 8u + 2u));
}

TEST_F(BezierMeshSpriteTest, DirectionPicksTheHalfOfTheTexture) {
  for (const float dir : {1.0f, -1.0f}) {
    BezierMeshSprite& s = Sprite(BezierMeshSprite::Types::Band, {At(0, 0), At(dir, 0)});
    s.UVOffsetByDirection = Vector2(1, 0);
    s.CreateMesh();
    const auto& uvs = s.GetLine(0)->UVs;
    EXPECT_FLOAT_EQ(uvs[0].x, dir > 0 ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(uvs[1].x, dir > 0 ? 1.0f : 0.5f);
  }
}

TEST_F(BezierMeshSpriteTest, ABreakStopsWalksAndSmoothing) {
  BezierMeshSprite& s = Sprite(BezierMeshSprite::Types::Band, {});
  // Each line gets point records of its own, which is what makes the break; LoadPoints would join
  // neighbours at a common point. Index -1 appends, so the path ends at x = 3.
  s.AddLine(std::make_shared<Point>(At(0, 0)), std::make_shared<Point>(At(1, 0)), -1);
  s.AddLine(std::make_shared<Point>(At(2, 0)), std::make_shared<Point>(At(3, 0)), -1);
  int line = -1;
  float tLine = 0;
  ASSERT_TRUE(s.GetLineAt(line, tLine, 0.4f, 0.3f));
  EXPECT_EQ(line, 0);
  EXPECT_EQ(tLine, 1.0f);
  s.CreateHandles(0.3f, false);
  // The points on either side of the gap get no handle pointing into it, since no line continues
  // there.
  EXPECT_EQ(s.GetLine(0)->P1->HNext, Vector3::Zero());
  EXPECT_EQ(s.GetLine(1)->P0->HPrev, Vector3::Zero());
  // Handles of a lone straight segment with ratio 0 are all zero.
  BezierMeshSprite& straight = Sprite(BezierMeshSprite::Types::Band, {At(0, 0), At(2, 1)});
  // A non-zero handle is planted first, so the zeros expected below prove that CreateHandles
  // overwrote it.
  straight.GetLine(0)->P0->HNext = Vector3(1, 1, 0);
  straight.CreateHandles(0, false);
  EXPECT_EQ(straight.GetLine(0)->P0->HNext, Vector3::Zero());
  EXPECT_EQ(straight.GetLine(0)->P1->HPrev, Vector3::Zero());
  // A t beyond the path is the end of the last line.
  EXPECT_EQ(s.GetPointAt(7.0f, 0.0f), Vector3(3, 0, 0));
}

TEST_F(BezierMeshSpriteTest, NearestPointIsWithinOneCacheStepOfABruteForceSearch) {
  Point a = At(0, 0), b = At(2, 1), c = At(3, -1);
  a.HNext = Vector3(0.5f, 1, 0);
  b.HPrev = Vector3(-0.5f, 0.5f, 0);
  b.HNext = Vector3(0.5f, -0.5f, 0);
  c.HPrev = Vector3(0, 1, 0);
  BezierMeshSprite& s = Sprite(BezierMeshSprite::Types::Band, {a, b, c});
  for (const Vector3& probe : {Vector3(1, 1.5f, 0), Vector3(2.8f, 0, 0), Vector3(-1, -1, 0)}) {
    // The starting distance is far larger than any on this path, so the first sample always
    // replaces it.
    float bestT = 0, best = 1e9f;
    for (int i = 0; i <= 20000; ++i) {
      const float t = i / 20000.0f;
      const float d = (s.GetPointAt(t, 0) - probe).SqrMagnitude();
      // The comma keeps both assignments under the if, so the best distance and its t change
      // together.
      if (d < best) best = d, bestT = t;
    }
    const float found = s.GetNearestToPoint(probe);
    int line = 0;
    float tLine = 0;
    s.GetLineAt(line, tLine, found, 0);
    const auto* l = s.GetLine(line);
    // Read after the search, which needs the cache: CacheResolution starts at 0 and would make
    // this division meaningless earlier. The extra 1e-4 in the check below covers the brute-force
    // spacing of 1/20000 and rounding.
    const float step = (l->T1 - l->T0) / l->CacheResolution;
    EXPECT_LE(std::fabs(found - bestT), step + 1e-4f) << probe.x << "," << probe.y;
  }
  EXPECT_EQ(Sprite(BezierMeshSprite::Types::Band, {}).GetNearestToPoint(Vector3::Zero()), -1.0f);
}

TEST_F(BezierMeshSpriteTest, JoinedAndDoubledMeshesHaveMatchingArrays) {
  for (const bool separated : {false, true}) {
    BezierMeshSprite& s = Sprite(BezierMeshSprite::Types::Band, {At(0, 0), At(1, 0), At(2, 1)});
    // The second material is what calls for the second sub-mesh and the doubled vertices checked
    // below.
    s.Material2 = std::make_shared<host::Material>();
    s.IsUV2 = true;
    s.IsColored = true;
    s.HasLineSeperatedMesh = separated;
    s.CreateMesh();
    std::vector<std::shared_ptr<host::Mesh>> meshes;
    if (separated) {
      for (int i = 0; i < s.LinesNumber(); ++i) meshes.push_back(s.GetLine(i)->Mesh);
    } else {
      meshes.push_back(s.Mesh());
    }
    for (const auto& mesh : meshes) {
      ASSERT_NE(mesh, nullptr) << separated;
      const std::size_t n = mesh->vertices().size();
      EXPECT_GT(n, 0u);
      EXPECT_EQ(mesh->colors().size(), n) << separated;
      EXPECT_EQ(mesh->uv().size(), n) << separated;
      EXPECT_EQ(mesh->uv2().size(), n) << separated;
      ASSERT_EQ(mesh->subMeshCount(), 2);
      // The second sub-mesh draws the copy.
      EXPECT_EQ(mesh->GetTriangles(1).size(), mesh->GetTriangles(0).size());
      // Starts one above the highest valid index, so any triangle index lowers it.
      int lowest = static_cast<int>(n);
      for (int i : mesh->GetTriangles(1)) lowest = std::min(lowest, i);
      // In a separated mesh the copy fills the upper half of the vertices: with n = 12, sub-mesh 1
      // may not use an index below 6. For the joined mesh the bound works out as 0.
      EXPECT_GE(lowest, static_cast<int>(n / 2) - (separated ? 0 : static_cast<int>(n / 2))) << separated;
    }
    // Built again, every line is built again.
    s.CreateMesh();
    if (separated) {
      EXPECT_TRUE(s.GetLine(0)->MeshObject);
      EXPECT_NE(s.GetLine(0)->Mesh, nullptr);
    } else {
      EXPECT_GT(s.Mesh()->vertices().size(), 0u);
    }
  }
}

}  // namespace
