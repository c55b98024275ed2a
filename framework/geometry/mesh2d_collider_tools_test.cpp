/*
 * Checks the conversion of flat meshes to collider paths, the equality and printing of edges, and
 * the mesh a sprite mesh component makes from a child sprite. The outline tests go through a real
 * game object with a filter and a collider, so they cover the component lookup as well as the
 * chaining.
 */
#include "framework/geometry/mesh2d_collider_tools.h"

#include <gtest/gtest.h>

#include "framework/geometry/sprite_mesh.h"
#include "framework/geometry/test_resets.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/physics2d/collider2d.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/scene_fixture.h"

namespace {

using host::Vector2;
using host::Vector3;
using Tools = Zelvo::Visuals::Mesh2DColliderTools;

// Gives the tests a scene, with the geometry resets registered through the fixture's constructor.
class Mesh2DColliderToolsTest : public host::testing::SceneFixture {
 protected:
  Mesh2DColliderToolsTest() : SceneFixture(&Plomark::RegisterGeometryTestResets) {}

  // The collider paths of a flat mesh.
  static std::vector<std::vector<Vector2>> PathsOf(std::vector<Vector3> vertices, std::vector<int> triangles) {
    host::GameObject& o = host::GameObject::Create("Flat");
    auto mesh = std::make_shared<host::Mesh>("flat");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    o.AddComponent<host::MeshFilter>().SetSharedMesh(mesh);
    host::PolygonCollider2D& collider = o.AddComponent<host::PolygonCollider2D>();
    // Passing the collider is enough: the tool finds the filter on the same game object, which is
    // why both are added first.
    Tools::ConvertIt(&collider);
    std::vector<std::vector<Vector2>> paths;
    for (int i = 0; i < collider.pathCount(); ++i) paths.push_back(collider.GetPath(i));
    return paths;
  }
};

// Sides inside the quad are used by two triangles and must vanish: the one diagonal in the first
// case, the four spokes to the centre in the second. Both leave the same four rim edges.
TEST_F(Mesh2DColliderToolsTest, QuadsGiveTheirFourCorners) {
  struct Case {
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
  };
  const Case cases[] = {
      {"two triangles", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 1, 2, 2, 3, 0}},
      {"four round the centre",
       {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0.5f, 0.5f, 0}},
       {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}},
  };
  for (const Case& c : cases) {
    const auto paths = PathsOf(c.vertices, c.triangles);
    ASSERT_EQ(paths.size(), 1u) << c.name;
    EXPECT_EQ(paths[0].size(), 4u) << c.name;
  }
}

TEST_F(Mesh2DColliderToolsTest, PointsOnStraightRunsGoButTheFirstStays) {
  // A strip of three quads: its long sides carry points on straight runs,
  // and the outline starts at (1, 1), on the straight run of the top side.
  const std::vector<Vector3> v = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0},
                                  {0, 0, 0}, {0, 1, 0}, {3, 0, 0}, {3, 1, 0}};
  // The chain begins with the edge from (1, 0) to (2, 0) but also grows at its front, and the last
  // edge to join there starts at (1, 1). Of the eight rim points, (1, 0), (2, 0) and (2, 1) are
  // dropped.
  const auto paths = PathsOf(v, {0, 1, 2, 2, 3, 0, 4, 0, 3, 3, 5, 4, 1, 6, 7, 7, 2, 1});
  ASSERT_EQ(paths.size(), 1u);
  const std::vector<Vector2> expected = {{1, 1}, {0, 1}, {0, 0}, {3, 0}, {3, 1}};
  EXPECT_EQ(paths[0], expected);
}

// The 24 triangle sides are 8 inner edges used twice and 8 used once, four round the outside and
// four round the hole. The two rings share no corner, so they cannot join into one path.
TEST_F(Mesh2DColliderToolsTest, AHoleGivesTwoPaths) {
  // A square frame: outer corners 0..3, inner 4..7, eight triangles.
  const std::vector<Vector3> v = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0},
                                  {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
  const std::vector<int> t = {0, 1, 5, 5, 4, 0, 1, 2, 6, 6, 5, 1, 2, 3, 7, 7, 6, 2, 3, 0, 4, 4, 7, 3};
  const auto paths = PathsOf(v, t);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].size(), 4u);
  EXPECT_EQ(paths[1].size(), 4u);
}

// The hashes must match as well as the edges, since the edge counts look edges up in a hash map.
TEST_F(Mesh2DColliderToolsTest, EdgesEqualEitherWayRoundAndPrintTheirEnds) {
  const Tools::Edge2D e{{0.5f, 1}, {2, -3}};
  const Tools::Edge2D reversed{{2, -3}, {0.5f, 1}};
  EXPECT_TRUE(e.Equals(reversed));
  EXPECT_EQ(e.GetHashCode(), reversed.GetHashCode());
  // One differing coordinate is enough to make the edges unequal.
  EXPECT_FALSE(e.Equals(Tools::Edge2D{{0.5f, 1}, {2, -2}}));
  EXPECT_EQ(e.ToString(), "[0.5,1->2,-3]");
  // Without a filter or a collider nothing happens.
  Tools(nullptr, nullptr).CreatePolygon2DColliderPoints();
}

// The sprite sits on a child of the object that holds the maker, so the name shows which of the
// two was read. A 100 texel texture at 100 texels per unit is one unit wide, which puts a corner
// at 0.5, 0.5.
TEST_F(Mesh2DColliderToolsTest, SpriteMeshIsNamedAfterItsSourceAndTouchesNothing) {
  host::GameObject& holder = host::GameObject::Create("Holder");
  host::GameObject& coin = host::GameObject::Create("Coin");
  coin.transform().SetParent(&holder.transform());
  host::SpriteRenderer& renderer = coin.AddComponent<host::SpriteRenderer>();
  renderer.SetSprite(host::Sprite::Create(std::make_shared<host::Texture2D>(100, 100), 100.0f));
  coin.AddComponent<Zelvo::Visuals::PureSprite>();
  Zelvo::Visuals::SpriteMesh& maker = holder.AddComponent<Zelvo::Visuals::SpriteMesh>();
  const std::shared_ptr<host::Mesh> mesh = maker.RefreshMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name(), "Coin-mesh");
  EXPECT_EQ(mesh->vertices()[2], Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 3, 2, 2, 1, 0}));
  // With the filter switch untouched, the mesh is only returned and the holder gains no
  // components.
  EXPECT_EQ(holder.GetComponent<host::MeshFilter>(), nullptr);
  // The first mesh is still held here, so a different pointer proves that a new one was made.
  EXPECT_NE(maker.RefreshMesh(), mesh);
  maker.HasFilter = true;
  const std::shared_ptr<host::Mesh> shown = maker.RefreshMesh();
  EXPECT_EQ(holder.GetComponent<host::MeshFilter>()->mesh(), shown);
  EXPECT_NE(holder.GetComponent<host::MeshRenderer>(), nullptr);
}

}  // namespace
