/*
 * Checks the interface effects on small meshes whose results can be worked out by hand. Mesh
 * effects are called directly on a helper filled by Triangles, while the particle graphic goes
 * through BuildGeometry with an identity transform so that positions come out in local units. The
 * other cases cover the component that sets a material and removes itself, and the setters that
 * report changes.
 */
#include "match3/ui/interface_effects.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/ui/rect_transform.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using host::Color32;
using host::ui::UIVertex;
using host::ui::VertexHelper;

class EffectsTest : public UiFixture {
 protected:
  // One triangle per given x (or y) triple, white.
  static VertexHelper Triangles(const std::vector<host::Vector3>& points) {
    VertexHelper vh;
    for (const host::Vector3& p : points) vh.AddVert(p, Color32(255, 255, 255, 255), {});
    // Points beyond the last full triple stay in the helper as vertices without a triangle.
    for (int i = 0; i + 2 < static_cast<int>(points.size()); i += 3) vh.AddTriangle(i, i + 1, i + 2);
    return vh;
  }
  // The identity matrix keeps local positions unchanged, so expected values need no pixel scaling.
  static host::ui::Graphic::DrawContext Unscaled() {
    host::ui::Graphic::DrawContext context;
    context.localToPixels = host::Matrix4x4::Identity();
    return context;
  }
  template <class T>
  static T& Effect() {
    host::GameObject& go = host::GameObject::Create("Element");
    return go.AddComponent<T>();
  }
};

// The vertices lie at 0, 0.5 and 1 of the width, and the offset makes that -0.5, 0 and 0.5. The
// negative value is held at the start colour, and the right end gets an even mix.
TEST_F(EffectsTest, HorizontalGradientWithOffsetHalfKeepsTheLeftHalfOnTheStartColour) {
  auto& gradient = Effect<UIGradient>();
  gradient.GradientType = UIGradient::Type::Horizontal;
  gradient.Offset = 0.5f;
  gradient.StartColor = host::Color(1, 0, 0, 1);
  gradient.EndColor = host::Color(0, 0, 1, 1);
  VertexHelper vh = Triangles({{0, 0, 0}, {5, 1, 0}, {10, 0, 0}});
  gradient.ModifyMesh(vh);
  const Color32 start(gradient.StartColor);
  EXPECT_EQ(vh.vertices()[0].color, start);
  EXPECT_EQ(vh.vertices()[1].color, start);
  EXPECT_EQ(vh.vertices()[2].color, Color32::Lerp(start, Color32(gradient.EndColor), 0.5f));
}

// With the default colours the bottom is black, the EndColor, and the top is white.
TEST_F(EffectsTest, VerticalGradientRunsFromTheEndColourAtTheBottom) {
  auto& gradient = Effect<UIGradient>();
  VertexHelper vh = Triangles({{0, 0, 0}, {0, 4, 0}, {1, 0, 0}});
  gradient.ModifyMesh(vh);
  EXPECT_EQ(vh.vertices()[0].color, Color32(0, 0, 0, 255));
  EXPECT_EQ(vh.vertices()[1].color, Color32(255, 255, 255, 255));
}

// Vertices on one line across the gradient: no spread to divide by.
TEST_F(EffectsTest, GradientOverVerticesOfOneXGivesTheFirstColour) {
  auto& gradient = Effect<UIGradient>();
  gradient.GradientType = UIGradient::Type::Horizontal;
  gradient.StartColor = host::Color(0, 1, 0, 1);
  VertexHelper vh = Triangles({{3, 0, 0}, {3, 1, 0}, {3, 2, 0}});
  gradient.ModifyMesh(vh);
  for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, Color32(0, 255, 0, 255));
}

// The result must hold the copies in the order of the directions, with the unshifted element at
// the end so that it covers them.
TEST_F(EffectsTest, FourSidedOutlineDrawsFourShiftedCopiesThenTheElement) {
  auto& outline = Effect<UIOutline2>();
  outline.sides = 4;
  outline.outlineSize = 2.0f;
  VertexHelper vh = Triangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  vh.AddVert({9, 9, 0}, Color32(255, 255, 255, 128), {});  // not in a triangle: dropped
  outline.ModifyMesh(vh);
  // Four copies and the element, three vertices each. The loose vertex is missing because the
  // effect works on the triangle stream.
  ASSERT_EQ(vh.currentVertCount(), 15);
  // Each shift is the effect distance (1, -1) plus twice a direction: right gives (3, -1) and up
  // gives (1, 1).
  const host::Vector2 shifts[] = {{3, -1}, {1, 1}, {-1, -1}, {1, -3}};
  for (int copy = 0; copy < 4; ++copy) {
    // This is the copy of the point (1, 0), so its y is the shift alone.
    const UIVertex& v = vh.vertices()[static_cast<size_t>(copy * 3 + 1)];
    EXPECT_NEAR(v.position.x, 1.0f + shifts[copy].x, 1e-5f) << copy;
    EXPECT_NEAR(v.position.y, shifts[copy].y, 1e-5f) << copy;
    EXPECT_EQ(v.color, Color32(0, 0, 0, 128));
  }
  // Index 13 is the same point in the fifth group, the element itself, with its place and colour
  // unchanged.
  EXPECT_EQ(vh.vertices()[13].position.x, 1.0f);
  EXPECT_EQ(vh.vertices()[13].color, Color32(255, 255, 255, 255));
  // The stream shares no vertices between triangles, so there are as many indices as vertices.
  EXPECT_EQ(vh.currentIndexCount(), 15);
}

TEST_F(EffectsTest, ParticleTurnedAQuarterTurnsItsQuadCounterClockwise) {
  host::GameObject& go = host::GameObject::Create("Sparkles");
  go.AddComponent<host::ui::RectTransform>().SetSizeDelta({100.0f, 100.0f});
  auto& particles = go.AddComponent<host::ParticleSystem>();
  particles.playOnAwake = false;
  host::ParticleSystem::Particle p;
  p.size = 1.0f;
  p.rotation = 90.0f;
  p.position = {0.5f, 0.0f, 0.0f};
  // Switching on clears what the system held.
  particles.SetParticles({p});
  auto& graphic = go.AddComponent<UIParticleSystem>();
  EXPECT_EQ(particles.particleCount(), 0);
  // The particles have to be set again, because adding the graphic emptied the system.
  particles.SetParticles({p});
  host::RenderGeometry geometry;
  ASSERT_TRUE(graphic.BuildGeometry(geometry, Unscaled()));
  ASSERT_EQ(geometry.vertices.size(), 4u);
  // The top-left corner (-0.5, 0.5) lands bottom left: (-0.5, -0.5), moved
  // by the particle's place and scaled by the rectangle.
  EXPECT_NEAR(geometry.vertices[0].position.x, 0.0f, 1e-4f);
  // Turned by 90 degrees, the corner is (-0.5, -0.5). Adding the particle's x of 0.5 gives (0,
  // -0.5), and the rectangle of 100 makes it (0, -50). The next corner lands at x 1, so 100.
  EXPECT_NEAR(geometry.vertices[0].position.y, -50.0f, 1e-4f);
  EXPECT_NEAR(geometry.vertices[1].position.x, 100.0f, 1e-4f);
  EXPECT_EQ(geometry.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST_F(EffectsTest, HsvSpriteSetsItsMaterialAndGoes) {
  host::GameObject& go = host::GameObject::Create("Gem");
  auto& renderer = go.AddComponent<host::SpriteRenderer>();
  // Switched off first so that the component wakes after hue has been set; it reads its values a
  // single time.
  go.SetActive(false);
  auto& hsv = go.AddComponent<HSVSprite>();
  hsv.hue = 0.25f;
  go.SetActive(true);
  // Removal takes effect with the step, while the material keeps the values.
  Steps(1);
  EXPECT_EQ(go.GetComponent<HSVSprite>(), nullptr);
  EXPECT_EQ(renderer.material()->GetFloat("_Hue"), 0.25f);
  EXPECT_EQ(renderer.material()->GetFloat("_Saturation"), 1.0f);
}

// A setter returns false for an equal value and true after storing a new one. Two empty pointers
// count as equal.
TEST_F(EffectsTest, PropertySettersReportChanges) {
  host::Color c = host::Color::White();
  EXPECT_FALSE(SetPropertyUtility::SetColor(c, host::Color::White()));
  EXPECT_TRUE(SetPropertyUtility::SetColor(c, host::Color::Black()));
  std::shared_ptr<int> held;
  EXPECT_FALSE(SetPropertyUtility::SetClass(held, std::shared_ptr<int>()));
  auto one = std::make_shared<int>(1);
  EXPECT_TRUE(SetPropertyUtility::SetClass(held, one));
  EXPECT_FALSE(SetPropertyUtility::SetClass(held, one));
}

}  // namespace
