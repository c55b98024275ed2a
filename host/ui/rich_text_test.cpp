#include "host/ui/rich_text.h"

#include <gtest/gtest.h>

#include "host/render/rasterizer.h"
#include "host/testing/canvas_fixture.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

using RichTextCanvasTest = testing::CanvasFixture;

// The canvas variant is drawn in the canvas pass in its rectangle, set at
// the size the screen shows it, markup and outline included.
TEST_F(RichTextCanvasTest, ARichTextIsDrawnAtItsRectAtItsSizeInPixels) {
  SetScreen(400, 120);
  Canvas& canvas = MakeCanvas("Canvas", {200, 60});
  RectTransform& rt = MakeRect("Label", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0});
  RichText& label = rt.gameObject().AddComponent<RichText>();
  label.text = "Moves <color=red>23</color>";
  label.fontSize = 20;
  label.alignment = TextAnchor::MiddleCenter;
  label.SetOutlineWidth(1.0f);
  const Texture2D frame = Frame();

  RichTextOptions o = label.Options();
  o.fontSize = 40;
  o.fontSizeMin *= 2;
  o.fontSizeMax *= 2;
  o.outlineWidth = 2.0f;
  RichTextLayout expected;
  // The rectangle: 180 x 50 units at scale 2, its corner at (20, 10) pixels.
  expected.Update(label.text, Rect(0, 0, 360, 100), o);
  RenderGeometry g;
  expected.AppendGeometry(g, Matrix4x4::Translate({20, 10, 0}), label.color);
  Texture2D reference(400, 120);
  reference.Fill(Color32(0, 0, 0, 255));
  Rasterizer::DrawPixels(g, reference, Rect(0, 0, 400, 120));
  int red = 0;
  for (const Color32& p : frame.GetPixels32()) red += p.r > 200 && p.g < 60;
  EXPECT_GT(red, 50);
  EXPECT_EQ(frame.GetPixels32(), reference.GetPixels32());

  // Its character data are in the rectangle's local units.
  label.ForceMeshUpdate();
  ASSERT_EQ(label.textInfo().characterCount(), 8);
  const Rect r = label.LayoutRect();
  for (const RichTextCharacterInfo& c : label.textInfo().characterInfo) {
    EXPECT_GE(c.bottomLeft.x, r.XMin());
    EXPECT_LE(c.topRight.x, r.XMax());
  }
  EXPECT_EQ(label.textInfo().characterInfo[6].color, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace host::ui
