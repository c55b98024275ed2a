/*
 * Tests the mesh through its visible results and its stored data. The first test renders two
 * sub-meshes into a texture and reads pixels back, the second checks UV channels and bounds
 * without drawing, and the third covers the outline geometry of sprites. Expected log messages are
 * caught by a LogCapture created just before the calls that should fail.
 */
#include "host/render/mesh.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/render/camera.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

class MeshTest : public testing::HostFixture {};

TEST_F(MeshTest, SubMeshesDrawEachWithItsOwnMaterial) {
  auto image = std::make_shared<Texture2D>(100, 100);
  GameObject& camera = GameObject::Create("Camera");
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  Camera& cam = camera.AddComponent<Camera>();
  // The view is 10 units high on 100 pixels, so 10 pixels make a unit: the square centred at x =
  // -3 covers pixel (-3 + 5) * 10 = 20, the one at x = 3 pixel 80.
  cam.SetOrthographicSize(5.0f);
  cam.SetBackgroundColor(Color::Black());
  cam.SetTargetTexture(image);

  // Two squares, left and right, one sub-mesh each; the right one wound the
  // other way round, which is drawn all the same.
  auto mesh = std::make_shared<Mesh>("two");
  mesh->SetVertices({{-4, -1, 0}, {-2, -1, 0}, {-4, 1, 0}, {-2, 1, 0}, {2, -1, 0}, {4, -1, 0}, {2, 1, 0}, {4, 1, 0}});
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({1, 0, 2, 2, 3, 1}, 0);
  mesh->SetTriangles({4, 5, 6, 6, 5, 7}, 1);
  GameObject& go = GameObject::Create("Mesh");
  go.AddComponent<MeshFilter>().SetMesh(mesh);
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  auto red = Material::Create("Host/Sprite");
  red->SetColor(Color::Red());
  auto green = Material::Create("Host/Sprite");
  green->SetColor(Color::Green());

  // Without a second material the second sub-mesh is not drawn.
  r.SetSharedMaterial(red);
  cam.Render();
  EXPECT_EQ(image->GetPixel32(20, 50), Color32(255, 0, 0, 255));
  EXPECT_EQ(image->GetPixel32(80, 50), Color32(0, 0, 0, 255));

  r.SetSharedMaterials({red, green});
  EXPECT_EQ(r.sharedMaterials().size(), 2u);
  EXPECT_EQ(r.sharedMaterial(), red);
  cam.Render();
  EXPECT_EQ(image->GetPixel32(20, 50), Color32(255, 0, 0, 255));
  EXPECT_EQ(image->GetPixel32(80, 50), Color32(0, 255, 0, 255));

  testing::LogCapture log;
  // With two sub-meshes the last valid index is 1, so 2 is the first one refused.
  mesh->SetTriangles({0, 1, 2}, 2);
  EXPECT_TRUE(log.Contains("Mesh: SetTriangles: submesh 2 does not exist"));
  // Shrinking drops sub-mesh 1 and must leave the six indices of sub-mesh 0 alone.
  mesh->SetSubMeshCount(1);
  EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
  EXPECT_EQ(mesh->subMeshCount(), 1);
}

TEST_F(MeshTest, FourComponentUVsAndBoundsAreKept) {
  Mesh mesh;
  // Neither vertex is the smallest or largest on every axis, so each bound has to be found per
  // component: the minimum takes x from the first and y from the second.
  mesh.SetVertices({{-1, 2, 0}, {3, -4, 5}});
  mesh.SetUVs4(1, {{0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 1}});
  EXPECT_EQ(mesh.GetUVs4(1)[0], Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(mesh.uv2()[0], Vector2(0.1f, 0.2f));
  mesh.SetUVs(1, std::vector<Vector2>{{0, 0}, {1, 1}});
  EXPECT_TRUE(mesh.GetUVs4(1).empty());
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.bounds().Min(), Vector3(-1, -4, 0));
  EXPECT_EQ(mesh.bounds().Max(), Vector3(3, 2, 5));
  mesh.Clear();
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.bounds().Max(), Vector3::Zero());
}

TEST_F(MeshTest, ASpriteOutlineIsItsQuadUnlessGivenATighterOne) {
  auto texture = std::make_shared<Texture2D>(200, 100);
  // The rect is the right half of the texture, hence u from 100/200 = 0.5 to 1. At 100 pixels per
  // unit with a central pivot the quad reaches 0.5 units each way.
  std::shared_ptr<Sprite> sprite = Sprite::Create(texture, Rect(100, 0, 100, 100), {0.5f, 0.5f}, 100.0f);
  EXPECT_EQ(sprite->vertices(), (std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}));
  EXPECT_EQ(sprite->uv(), (std::vector<Vector2>{{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}));
  EXPECT_EQ(sprite->triangles(), (std::vector<std::uint16_t>{0, 3, 2, 2, 1, 0}));

  testing::LogCapture log;
  // Refused because x = 150 lies outside the 100 pixel wide rect; the next call fails on index 3
  // with only three vertices.
  EXPECT_FALSE(sprite->OverrideGeometry({{0, 0}, {150, 0}, {0, 100}}, {0, 1, 2}));
  EXPECT_FALSE(sprite->OverrideGeometry({{0, 0}, {100, 0}, {0, 100}}, {0, 1, 3}));
  EXPECT_EQ(log.Count("Sprite: OverrideGeometry:"), 2);
  // Points are in pixels of the rect. (50, 100) becomes (50 - 50) / 100 = 0 and (100 - 50) / 100 =
  // 0.5 in units, and u = (100 + 50) / 200 = 0.75.
  EXPECT_TRUE(sprite->OverrideGeometry({{0, 0}, {100, 0}, {50, 100}}, {0, 2, 1}));
  EXPECT_EQ(sprite->vertices()[2], Vector2(0, 0.5f));
  EXPECT_EQ(sprite->uv()[2], Vector2(0.75f, 1));
  EXPECT_EQ(sprite->triangles(), (std::vector<std::uint16_t>{0, 2, 1}));
}

}  // namespace
}  // namespace host
