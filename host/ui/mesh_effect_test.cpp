/*
 * Checks that a graphic keeps its built mesh until marked dirty, and that ApplyMeshEffects, run as
 * a separate step after BuildGeometry, adds a shadow measured in local units to vertices already
 * in target pixels.
 */
#include "host/ui/mesh_effect.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "host/testing/scene_fixture.h"
#include "host/ui/rect_transform.h"

namespace host::ui {
namespace {

// One triangle whose first corner sits at `x`; counts its rebuilds.
class Wedge : public MaskableGraphic {
 public:
  // A plain field: writing it marks nothing dirty, so a kept mesh still holds the old value until
  // SetVerticesDirty is called.
  float x = 0.0f;
  int builds = 0;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    ++builds;
    // Alpha below 255 lets the shadow test tell a multiplied alpha (0.5 * 200 / 255, about 0.39)
    // from a replaced one (0.5).
    vh.AddVert({x, 0, 0}, Color32(255, 255, 255, 200), {});
    vh.AddVert({1, 0, 0}, Color32(255, 255, 255, 200), {});
    vh.AddVert({0, 1, 0}, Color32(255, 255, 255, 200), {});
    vh.AddTriangle(0, 1, 2);
  }
};

class MeshEffectTest : public testing::SceneFixture {
 protected:
  // Local units are target pixels.
  static Graphic::DrawContext Unscaled() {
    Graphic::DrawContext context;
    context.localToPixels = Matrix4x4::Identity();
    return context;
  }
};

TEST_F(MeshEffectTest, KeptMeshIsRebuiltOnlyWhenMarkedDirty) {
  auto& wedge = GameObject::Create("Wedge").AddComponent<Wedge>();
  RenderGeometry g;
  ASSERT_TRUE(wedge.BuildGeometry(g, Unscaled()));
  wedge.x = 0.5f;
  RenderGeometry again;
  wedge.BuildGeometry(again, Unscaled());
  EXPECT_EQ(wedge.builds, 1);
  EXPECT_EQ(again.vertices[0].position.x, 0.0f);
  wedge.SetVerticesDirty();
  RenderGeometry fresh;
  wedge.BuildGeometry(fresh, Unscaled());
  EXPECT_EQ(wedge.builds, 2);
  EXPECT_EQ(fresh.vertices[0].position.x, 0.5f);
  EXPECT_EQ(fresh.mainTexture, Texture2D::White());
}

TEST_F(MeshEffectTest, ShadowEffectAddsAShiftedCopyBehindInItsLocalUnits) {
  GameObject& go = GameObject::Create("Label");
  auto& wedge = go.AddComponent<Wedge>();
  auto& shadow = go.AddComponent<Shadow>();
  RenderGeometry g;
  ASSERT_TRUE(wedge.BuildGeometry(g, Unscaled()));
  // Two target pixels to a local unit.
  const Matrix4x4 toPixels = Matrix4x4::Scale({2.0f, 2.0f, 1.0f});
  // Unscaled() left the vertices in local units, so they are scaled here by the same matrix the
  // effect is given.
  for (auto& v : g.vertices) v.position = toPixels.MultiplyPoint(v.position);
  ApplyMeshEffects(wedge, g, toPixels);
  ASSERT_EQ(g.vertices.size(), 6u);
  // Corner 1 goes from local (1, 0) to pixel (2, 0); the shadow's local shift of (1, -1) doubles
  // to (2, -2), giving (4, -2).
  EXPECT_NEAR(g.vertices[1].position.x, 4.0f, 1e-5f);
  EXPECT_NEAR(g.vertices[1].position.y, -2.0f, 1e-5f);
  EXPECT_NEAR(g.vertices[1].color.a, 0.5f * 200.0f / 255.0f, 0.01f);
  // The original corner 1 now sits at index 3 + 1, unmoved.
  EXPECT_NEAR(g.vertices[4].position.x, 2.0f, 1e-5f);
  // The copy's triangle comes first, so the original draws over it.
  EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // A switched-off effect leaves the mesh alone.
  shadow.SetEnabled(false);
  RenderGeometry plain;
  wedge.BuildGeometry(plain, Unscaled());
  ApplyMeshEffects(wedge, plain, Matrix4x4::Identity());
  EXPECT_EQ(plain.vertices.size(), 3u);
}

}  // namespace
}  // namespace host::ui
