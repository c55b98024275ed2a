/*
 * Checks that label geometry lands where the object's transform, the font pixel scale and the
 * anchor put it. A separately built layout of the same text gives the expected ink width, and the
 * extents of the vertices are compared with it. One label is then changed step by step, so each
 * stage builds on the settings before it.
 */
#include "host/render/text_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "host/core/game_object.h"
#include "host/render/text_layout.h"
#include "host/testing/host_fixture.h"

namespace host {
namespace {

struct Box {
  // Inverted start values let the first vertex set all four sides; with no vertices, min stays
  // above max.
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
};

Box Bounds(const RenderGeometry& g) {
  Box b;
  for (const RenderGeometry::Vertex& v : g.vertices) {
    b.minX = std::min(b.minX, v.position.x);
    b.maxX = std::max(b.maxX, v.position.x);
    b.minY = std::min(b.minY, v.position.y);
    b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}

class TextMeshTest : public testing::HostFixture {};

// The label's anchor point stands at the object's position, and a font
// pixel is characterSize world units times the object's scale.
TEST_F(TextMeshTest, TheAnchorStandsAtThePositionAndFontPixelsBecomeWorldUnits) {
  GameObject& go = GameObject::Create("Label");
  go.transform().SetPosition({2.0f, 1.0f, 0.0f});
  go.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  TextMesh& label = go.AddComponent<TextMesh>();
  label.text = "250";
  label.fontSize = 40;
  label.characterSize = 0.01f;

  TextSettings settings;
  settings.fontSize = 40;
  const TextLayout layout = TextLayout::Build("250", Rect(0, 0, 1000, 1000), settings);
  ASSERT_FALSE(layout.glyphs.empty());
  float inkLeft = layout.glyphs.front().quad.x, inkRight = inkLeft;
  for (const TextGlyph& g : layout.glyphs) {
    inkLeft = std::min(inkLeft, g.quad.x);
    inkRight = std::max(inkRight, g.quad.x + g.quad.width);
  }
  // Font pixels times characterSize times the object's x scale: 50 pixels of ink become 50 * 0.01
  // * 2 = 1 world unit.
  const float width = (inkRight - inkLeft) * 0.01f * 2.0f;

  RenderGeometry centred;
  ASSERT_TRUE(label.BuildGeometry(centred));
  const Box c = Bounds(centred);
  EXPECT_NEAR(c.maxX - c.minX, width, 1e-3f);
  // Centred on the position, give or take the glyphs' side bearings.
  EXPECT_NEAR((c.minX + c.maxX) * 0.5f, 2.0f, 0.05f);
  EXPECT_NEAR((c.minY + c.maxY) * 0.5f, 1.0f, 0.15f);
  EXPECT_TRUE(centred.mainTexture);

  // A new anchor alone must bring a new layout, although the text and font size stay as they were.
  label.anchor = TextAnchor::LowerLeft;
  RenderGeometry lowerLeft;
  ASSERT_TRUE(label.BuildGeometry(lowerLeft));
  const Box l = Bounds(lowerLeft);
  EXPECT_GE(l.minX, 2.0f - 1e-4f);
  EXPECT_GE(l.minY, 1.0f - 1e-4f);
  EXPECT_LT(l.minX, 2.0f + 0.1f);

  label.text.clear();
  RenderGeometry none;
  EXPECT_FALSE(label.BuildGeometry(none));
}

}  // namespace
}  // namespace host
