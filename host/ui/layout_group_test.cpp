#include "host/ui/layout_group.h"

#include <gtest/gtest.h>

#include "host/testing/canvas_fixture.h"
#include "host/testing/host_fixture.h"

namespace host::ui {
namespace {

using VerticalLayoutTest = testing::HostFixture;

// Shown children stack from the top, spacing apart, across the full width;
// a hidden one leaves no gap.
TEST_F(VerticalLayoutTest, StacksShownChildrenFromTheTop) {
  Canvas& canvas = testing::MakeCanvas();
  RectTransform& column = testing::MakeRect("Column", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  VerticalLayoutGroup& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
  layout.spacing = 4.0f;
  RectTransform& a = testing::MakeRect("A", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
  RectTransform& hidden = testing::MakeRect("Hidden", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
  RectTransform& b = testing::MakeRect("B", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 30});
  hidden.gameObject().SetActive(false);
  layout.SetLayoutVertical();
  EXPECT_EQ(a.anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(b.anchoredPosition(), Vector2(0, -24));
  EXPECT_EQ(b.sizeDelta(), Vector2(0, 30));
  EXPECT_EQ(b.anchorMin(), Vector2(0, 1));
  EXPECT_EQ(b.anchorMax(), Vector2(1, 1));
}

}  // namespace
}  // namespace host::ui
