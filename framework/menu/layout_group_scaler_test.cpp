/*
 * Checks how LayoutElementScaler and LayoutGroupScaler work together on a small canvas. Group and
 * Element build a list and its items with known sizes; a test then refreshes the group's scaler
 * and compares the resulting sizes and position with sums worked out by hand.
 */
#include "framework/menu/layout_group_scaler.h"

#include <gtest/gtest.h>

#include "framework/menu/layout_element_scaler.h"
#include "host/core/game_object.h"
#include "host/testing/canvas_fixture.h"
#include "host/ui/layout_group.h"
#include "host/ui/rect_transform.h"

namespace Zelvo::Menu {
namespace {

// A 400 x 300 screen with an overlay canvas.
class LayoutScalerTest : public host::testing::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(400, 300);
    canvas = &host::testing::MakeCanvas();
  }
  // The list starts 400 x 50 at (100, 10), so a change of size on either axis also shows in the
  // position.
  host::ui::RectTransform& Group(bool horizontal) {
    host::ui::RectTransform& rect =
        host::testing::MakeRect("List", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 50}, {100, 10});
    if (horizontal)
      rect.gameObject().AddComponent<host::ui::HorizontalLayoutGroup>();
    else
      rect.gameObject().AddComponent<host::ui::VerticalLayoutGroup>();
    return rect;
  }
  // Both scaling flags stay off, so a refresh leaves the given minimum sizes alone. The rect's own
  // 10 x 10 does not enter the sum.
  LayoutElementScaler& Element(host::ui::RectTransform& group, float minWidth, float minHeight) {
    host::ui::RectTransform& rect =
        host::testing::MakeRect("Item", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto& element = rect.gameObject().AddComponent<host::ui::LayoutElement>();
    element.minWidth = minWidth;
    element.minHeight = minHeight;
    return rect.gameObject().AddComponent<LayoutElementScaler>();
  }
  host::ui::Canvas* canvas = nullptr;
};

TEST_F(LayoutScalerTest, AGroupTakesTheSumOfItsElementsAlongItsDirection) {
  host::ui::RectTransform& row = Group(true);
  Element(row, 300, 20);
  Element(row, 500, 30);
  // A hidden element counts for nothing.
  Element(row, 700, 40).gameObject().SetActive(false);
  auto& scaler = row.gameObject().AddComponent<LayoutGroupScaler>();
  scaler.RefreshScaling();
  EXPECT_EQ(row.sizeDelta(), host::Vector2(800, 50));
  // 100 at width 400 keeps its proportion; the height did not change.
  EXPECT_EQ(row.anchoredPosition(), host::Vector2(200, 10));

  host::ui::RectTransform& column = Group(false);
  Element(column, 300, 20);
  Element(column, 500, 30);
  column.gameObject().AddComponent<LayoutGroupScaler>().RefreshScaling();
  // The heights 20 + 30 come to the 50 the column already has, and the widths are not summed, so
  // size and position both stay.
  EXPECT_EQ(column.sizeDelta(), host::Vector2(400, 50));
  EXPECT_EQ(column.anchoredPosition(), host::Vector2(100, 10));
}

TEST_F(LayoutScalerTest, AnElementTakesTheCanvasSizeWithItsOffsets) {
  host::ui::RectTransform& row = Group(true);
  LayoutElementScaler& wide = Element(row, 0, 0);
  wide.IsScalingWidthToScreen = true;
  wide.WidthOffset = -40;
  LayoutElementScaler& tall = Element(row, 0, 0);
  tall.IsScalingHeightToScreen = true;
  tall.HeightOffset = 20;
  // This one call also refreshes both elements, so the test does not refresh them itself. The row
  // becomes 360 + 0 wide, as the tall element has no minimum width.
  row.gameObject().AddComponent<LayoutGroupScaler>().RefreshScaling();
  const auto& wideElement = *wide.GetComponent<host::ui::LayoutElement>();
  EXPECT_EQ(wideElement.preferredWidth, 360.0f);
  EXPECT_EQ(wide.Width(), 360.0f);
  // The height is not scaled for this element, so the preferred height keeps the value it had when
  // the element was added.
  EXPECT_EQ(wideElement.preferredHeight, -1.0f);
  EXPECT_EQ(tall.Height(), 320.0f);
  EXPECT_EQ(tall.Width(), 0.0f);
  EXPECT_EQ(row.sizeDelta().x, 360.0f);
}

TEST_F(LayoutScalerTest, WithoutGroupElementOrCanvasNothingChanges) {
  host::GameObject& loose = host::GameObject::Create("Loose");
  auto& rect = loose.AddComponent<host::ui::RectTransform>();
  rect.SetSizeDelta({120, 40});
  loose.AddComponent<host::ui::LayoutElement>().minWidth = 50;
  auto& element = loose.AddComponent<LayoutElementScaler>();
  element.IsScalingWidthToScreen = true;
  // The flag asks for scaling, but there is no canvas above the object, so the minimum width of 50
  // stays.
  element.RefreshScaling();
  EXPECT_EQ(element.Width(), 50.0f);
  // The object has no layout group, so its rect keeps its size even though a scaled element sits
  // on it.
  loose.AddComponent<LayoutGroupScaler>().RefreshScaling();
  EXPECT_EQ(rect.sizeDelta(), host::Vector2(120, 40));
  EXPECT_EQ(host::GameObject::Create("Bare").AddComponent<LayoutElementScaler>().Width(), 0.0f);
}

}  // namespace
}  // namespace Zelvo::Menu
