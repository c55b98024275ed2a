/*
 * Checks where layout groups put their children, and that they stop working once nothing changes.
 * The column test calls SetLayoutVertical directly and compares the resulting anchors, sizes and
 * positions. The row tests let Host::Step run the group's Update instead, and use
 * RectTransform::layOutCount to see whether a frame laid anything out. Their fixture keeps
 * pointers to the canvas, panel, row and items, which SetUp fills anew each time, so one test can
 * run many cases, each on a fresh scene.
 */
#include "host/ui/layout_group.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/testing/canvas_fixture.h"
#include "host/testing/host_fixture.h"

namespace host::ui {
namespace {

using VerticalLayoutTest = testing::HostFixture;

// Shown children stack from the top, spacing apart, across the full width;
// a hidden one leaves no gap.
TEST_F(VerticalLayoutTest, StacksShownChildrenFromTheTop) {
  Canvas& canvas = testing::MakeCanvas();
  // Anchors from corner to corner with a zero size delta make the column fill its canvas.
  RectTransform& column = testing::MakeRect("Column", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  VerticalLayoutGroup& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
  layout.spacing = 4.0f;
  RectTransform& a = testing::MakeRect("A", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
  RectTransform& hidden = testing::MakeRect("Hidden", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
  RectTransform& b = testing::MakeRect("B", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 30});
  hidden.gameObject().SetActive(false);
  layout.SetLayoutVertical();
  EXPECT_EQ(a.anchoredPosition(), Vector2(0, 0));
  // A's height of 20 plus the spacing of 4. Had the hidden child counted, B would stand at -78.
  EXPECT_EQ(b.anchoredPosition(), Vector2(0, -24));
  // Between anchors at the left and right edges a width delta of 0 means the full width, so B's
  // own 100 is dropped while its height stays.
  EXPECT_EQ(b.sizeDelta(), Vector2(0, 30));
  EXPECT_EQ(b.anchorMin(), Vector2(0, 1));
  EXPECT_EQ(b.anchorMax(), Vector2(1, 1));
  // A layout element's preferred height stands for the child's own.
  a.gameObject().AddComponent<LayoutElement>().preferredHeight = 40.0f;
  layout.SetLayoutVertical();
  EXPECT_EQ(a.sizeDelta(), Vector2(0, 40));
  // A now takes 40, and the spacing of 4 comes on top.
  EXPECT_EQ(b.anchoredPosition(), Vector2(0, -44));
}

// A canvas with a stretched panel holding a row of two 20-wide items, kept
// up by the frames.
class LayoutFramesTest : public testing::CanvasFixture {
 public:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(200, 100);
    canvas = &testing::MakeCanvas();
    scaler = &canvas->gameObject().AddComponent<CanvasScaler>();
    panel = &testing::MakeRect("Panel", *canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    row = &testing::MakeRect("Row", *panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
    group = &row->gameObject().AddComponent<HorizontalLayoutGroup>();
    a = &Item("A", 20);
    b = &Item("B", 20);
    // Runs the first line-up here, so that a test starts from a settled row and sees only the
    // effect of its own change.
    Settle();
  }

  // Items start anchored to the row's bottom left corner, so the centred positions the tests
  // expect can only come from the group.
  RectTransform& Item(const char* name, float width) {
    return testing::MakeRect(name, *row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {width, 10});
  }
  static void Frame() { Host::Step(0.02f); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) Frame();
  }

  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  RectTransform* a = nullptr;
  RectTransform* b = nullptr;
};

TEST_F(LayoutFramesTest, AnUnchangedFrameLaysNothingOut) {
  // Two 20-wide items without spacing span -20 to 20, which puts their centres at -10 and 10.
  EXPECT_EQ(a->transform().localPosition().x, -10.0f);
  EXPECT_EQ(b->transform().localPosition().x, 10.0f);
  // The count is compared because positions would look the same even if every frame laid the row
  // out again.
  const auto before = RectTransform::layOutCount();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(RectTransform::layOutCount(), before);
}

// Each change is laid out within a few frames (a destroy lands at a frame's
// end; a row lined up marks its canvas), and then the frames are
// quiet again.
TEST_F(LayoutFramesTest, AChangeIsLaidOutAndThenFramesAreQuietAgain) {
  struct Case {
    const char* what;
    std::function<void(LayoutFramesTest&)> change;
    std::function<void(LayoutFramesTest&)> check;
  };
  // The checks work on centres, as the items' pivots are in their middle. Widths 20, 20 and 40
  // total 80, so the row starts at -40 and the centres fall at -30, -10 and 20.
  const Case cases[] = {
      {"a child added", [](LayoutFramesTest& t) { t.Item("C", 40); },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.a->transform().localPosition().x, -30.0f);
         EXPECT_EQ(t.row->transform().GetChild(2).localPosition().x, 20.0f);
       }},
      {"a child hidden", [](LayoutFramesTest& t) { t.a->gameObject().SetActive(false); },
       [](LayoutFramesTest& t) { EXPECT_EQ(t.b->transform().localPosition().x, 0.0f); }},
      {"a child destroyed", [](LayoutFramesTest& t) { Object::Destroy(t.a->gameObject()); },
       [](LayoutFramesTest& t) { EXPECT_EQ(t.b->transform().localPosition().x, 0.0f); }},
      {"a child resized", [](LayoutFramesTest& t) { t.a->SetSizeDelta({40, 10}); },
       [](LayoutFramesTest& t) { EXPECT_EQ(t.b->transform().localPosition().x, 20.0f); }},
      {"a layout element's preferred width", [](LayoutFramesTest& t) {
         // A at 40 and B at 20 span -30 to 30, so B covers 10 to 30 and its centre is at 20.
         t.a->gameObject().AddComponent<LayoutElement>().preferredWidth = 40.0f;
       },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.a->rect().width, 40.0f);
         EXPECT_EQ(t.b->transform().localPosition().x, 20.0f);
       }},
      {"a layout element asking anew", [](LayoutFramesTest& t) {
         t.a->gameObject().AddComponent<LayoutElement>().preferredWidth = 40.0f;
         Settle();
         // Writing the field marks nothing in the tree; the group notices it only by comparing the
         // element's sizes with the kept ones. A at 60 then makes the row 80 wide and B's centre
         // 30.
         t.a->GetComponent<LayoutElement>()->preferredWidth = 60.0f;
       },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.a->rect().width, 60.0f);
         EXPECT_EQ(t.b->transform().localPosition().x, 30.0f);
       }},
      {"a layout element on a hidden child that is shown", [](LayoutFramesTest& t) {
         t.a->gameObject().SetActive(false);
         Settle();
         // The element is added while its object is hidden, so its width must be picked up once
         // the child is shown.
         t.a->gameObject().AddComponent<LayoutElement>().preferredWidth = 40.0f;
         Settle();
         t.a->gameObject().SetActive(true);
       },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.a->rect().width, 40.0f);
         EXPECT_EQ(t.b->transform().localPosition().x, 20.0f);
       }},
      {"a layout element destroyed, another asking anew", [](LayoutFramesTest& t) {
         t.a->gameObject().AddComponent<LayoutElement>().preferredWidth = 40.0f;
         t.b->gameObject().AddComponent<LayoutElement>().preferredWidth = 20.0f;
         Settle();
         // Removing the element does not give A its old width back: its size delta stays at 40.
         // With B at 40 too the row spans -40 to 40 and B's centre is 20; an A of 20 would have
         // put it at 10.
         Object::Destroy(*t.a->GetComponent<LayoutElement>());
         Settle();
         t.b->GetComponent<LayoutElement>()->preferredWidth = 40.0f;
       },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.b->rect().width, 40.0f);
         EXPECT_EQ(t.b->transform().localPosition().x, 20.0f);
       }},
      {"the spacing", [](LayoutFramesTest& t) { t.group->spacing = 10.0f; },
       [](LayoutFramesTest& t) { EXPECT_EQ(t.b->transform().localPosition().x, 15.0f); }},
      {"a child moved by hand", [](LayoutFramesTest& t) { t.a->transform().SetLocalPosition({50, 50, 3}); },
       [](LayoutFramesTest& t) {
         // The group takes back x and y, but the depth set by hand stays.
         EXPECT_EQ(t.a->transform().localPosition(), Vector3(-10, 0, 3));
       }},
      {"the screen resized", [](LayoutFramesTest&) { SetScreen(300, 50); },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.panel->rect().Size(), Vector2(300, 50));
         // The row is anchored to the panel's middle, so its items keep their places in it when
         // the panel changes size.
         EXPECT_EQ(t.b->transform().localPosition().x, 10.0f);
       }},
      {"the scale", [](LayoutFramesTest& t) { t.scaler->scaleFactor = 2.0f; },
       [](LayoutFramesTest& t) {
         EXPECT_EQ(t.canvas->scaleFactor(), 2.0f);
         // Two pixels now make one unit, so the 200 by 100 screen measures 100 by 50.
         EXPECT_EQ(t.panel->rect().Size(), Vector2(100, 50));
       }},
      {"the panel reactivated", [](LayoutFramesTest& t) {
         t.panel->gameObject().SetActive(false);
         // The size changes while the panel is inactive, and has to show once it is active again:
         // 200 less 100 gives a width of 100.
         t.panel->SetSizeDelta({-100, 0});
         t.panel->gameObject().SetActive(true);
       },
       [](LayoutFramesTest& t) { EXPECT_EQ(t.panel->rect().Size(), Vector2(100, 100)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the scene of the previous case, or the one the test framework set up for the first. The
    // last scene is left to the framework's own TearDown.
    TearDown();
    SetUp();
    c.change(*this);
    Settle();
    c.check(*this);
    // Read after settling, so the one frame that follows must add nothing to the count.
    const auto before = RectTransform::layOutCount();
    Frame();
    EXPECT_EQ(RectTransform::layOutCount(), before);
  }
}

}  // namespace
}  // namespace host::ui
