/*
 * Drives a HorizontalScrollSnap on a scroll view frame by frame and checks where the view stands,
 * where it glides to and which way it scrolls. SetUp builds the scene; a test then sets the snap's
 * fields, calls its operations or steps frames, and reads the position back from the scroll view.
 * Five pages leave four gaps, so page p stands at (p - 1) / 4. Time advances through Frames,
 * kFrame seconds a step, so waits and speeds can be counted in frames.
 */
#include "framework/menu/horizontal_scroll_snap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/canvas_fixture.h"
#include "host/ui/controls.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {
namespace {

constexpr float kFrame = 0.01f;

// A view 100 wide over a content of five pages of 100 each.
class ScrollSnapTest : public host::testing::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(400, 300);
    host::ui::Canvas& canvas = host::testing::MakeCanvas();
    host::ui::RectTransform& view =
        host::testing::MakeRect("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    // 500 of content in a view of 100 leaves 400 of travel for positions 0 to 1, so one page is
    // 0.25.
    content = &host::testing::MakeRect("Content", view, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {500, 100});
    scroll = &view.gameObject().AddComponent<host::ui::ScrollRect>();
    scroll->content = *content;
    scroll->vertical = false;
    snap = &view.gameObject().AddComponent<HorizontalScrollSnap>();
    snap->Screens = 5;
  }
  float Position() const { return scroll->horizontalNormalizedPosition(); }
  void MoveTo(float position) { scroll->SetHorizontalNormalizedPosition(position); }
  // The position of a (fractional) page.
  float PageAt(float page) const { return snap->ConvertScreenToHorizontalPos(page); }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) host::Host::Step(kFrame);
  }
  void GlideToItsEnd() {
    // The limit of 1000 frames, ten seconds, lets a test fail but not hang when a glide never
    // arrives.
    for (int i = 0; i < 1000 && snap->IsLerping(); ++i) Frames(1);
  }

  host::ui::RectTransform* content = nullptr;
  host::ui::ScrollRect* scroll = nullptr;
  HorizontalScrollSnap* snap = nullptr;
};

TEST_F(ScrollSnapTest, PagesAndPositionsConvertBothWaysAndARowWithoutLengthHasAllAtZero) {
  // Pages outside the row are held at its ends: page 7 of 5 gives 1, page 0.5 gives 0. Page 2.5
  // gives 1.5 / 4 = 0.375, which a float holds exactly, so the comparison can be exact.
  const struct {
    int screens;
    float page;
    float position;
  } toPosition[] = {{5, 3, 0.5f}, {5, 1, 0}, {5, 5, 1}, {5, 7, 1}, {5, 0.5f, 0}, {5, 2.5f, 0.375f},
                    {1, 1, 0},    {1, 3, 0}, {0, 2, 0}, {-2, 2, 0}};
  for (const auto& c : toPosition) {
    snap->Screens = c.screens;
    EXPECT_EQ(snap->ConvertScreenToHorizontalPos(c.page), c.position) << c.screens << " " << c.page;
    EXPECT_EQ(snap->ConvertScreenToHorizontalPos(static_cast<int>(c.page)),
              snap->ConvertScreenToHorizontalPos(std::floor(c.page)));
  }
  // The way back holds the position within 0 to 1, then takes position * 4 + 1: 0.625 gives 3.5
  // and 1.3 gives 5.
  const struct {
    int screens;
    float position;
    float page;
  } toPage[] = {{5, 0.5f, 3}, {5, 1.3f, 5}, {5, -1, 1}, {5, 0.625f, 3.5f}, {1, 0.7f, 1}, {0, 0.5f, 0}};
  for (const auto& c : toPage) {
    snap->Screens = c.screens;
    EXPECT_EQ(snap->ConvertHorizontalPosToScreen(c.position), c.page) << c.screens << " " << c.position;
  }
}

TEST_F(ScrollSnapTest, LoadingRecordsEveryPageAndShowsTheStartingOne) {
  snap->StartingScreen = 4;
  snap->LoadScrolling();
  ASSERT_EQ(snap->StepPositions().size(), 5u);
  for (int page = 1; page <= 5; ++page) {
    EXPECT_EQ(snap->FindClosestScreenFrom(snap->StepPositions()[page - 1]), page);
    // Each page lies 100 further along than the one before.
    if (page > 1) {
      // The content moves left as pages advance, so the earlier page has the larger x.
      EXPECT_NEAR(snap->StepPositions()[page - 2].x - snap->StepPositions()[page - 1].x, 100.0f, 1e-3f);
    }
  }
  EXPECT_FLOAT_EQ(Position(), 0.75f);
  EXPECT_FALSE(scroll->inertia);
  EXPECT_EQ(snap->AutoscrollDir(), 1.0f);
  EXPECT_EQ(snap->AutoscrollTiltTimer(), 3.0f);
}

// From page 3, a drag of more than a quarter page moves one page on; a
// shorter one springs back.
TEST_F(ScrollSnapTest, ADragGlidesToTheNextPageOrBack) {
  // A quarter page is 0.0625 of position. Page 3.3 is 0.575, 0.075 from the start at 0.5, and
  // moves on; page 3.2 is 0.55, only 0.05 away, and springs back.
  const struct {
    float endsAt;
    int reaches;
  } cases[] = {{3.3f, 4}, {3.2f, 3}, {2.7f, 2}, {2.8f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endsAt);
    snap->SetPage(3);
    ASSERT_FLOAT_EQ(Position(), 0.5f);
    // The first call fixes the start of the drag, so it comes before the move; DragEnd judges
    // distance and direction from that start.
    snap->OnDrag();
    MoveTo(PageAt(c.endsAt));
    snap->OnDrag();
    snap->DragEnd();
    EXPECT_FALSE(snap->IsDragging());
    ASSERT_TRUE(snap->IsLerping());
    EXPECT_FLOAT_EQ(snap->LerpTargetHorizontalPos(), PageAt(static_cast<float>(c.reaches)));
    EXPECT_EQ(snap->AutoscrollDir(), c.endsAt > 3.0f ? 1.0f : -1.0f);
    GlideToItsEnd();
    EXPECT_FALSE(snap->IsLerping());
    EXPECT_FLOAT_EQ(Position(), PageAt(static_cast<float>(c.reaches)));
  }
  // An end of drag without a drag does nothing.
  snap->DragEnd();
  EXPECT_FALSE(snap->IsLerping());
}

TEST_F(ScrollSnapTest, AClickSkipsOnInTheScrollingDirection) {
  snap->SetPage(2);
  snap->OnClick();
  EXPECT_FLOAT_EQ(snap->LerpTargetHorizontalPos(), PageAt(3));
  // Backwards from page 4 it goes to page 3.
  snap->SetPage(4);
  // A drag of 0.1 page is too short to leave page 4 but still turns the direction, which the click
  // then follows.
  snap->OnDrag();
  MoveTo(PageAt(3.9f));
  snap->DragEnd();
  GlideToItsEnd();
  ASSERT_EQ(snap->AutoscrollDir(), -1.0f);
  snap->OnClick();
  EXPECT_FLOAT_EQ(snap->LerpTargetHorizontalPos(), PageAt(3));
}

TEST_F(ScrollSnapTest, PagesAndStepsStayInTheLoopingRangeAndTheButtonsFollow) {
  host::ui::Button& prev = host::GameObject::Create("Prev").AddComponent<host::ui::Button>();
  host::ui::Button& next = host::GameObject::Create("Next").AddComponent<host::ui::Button>();
  snap->PrevButton = prev;
  snap->NextButton = next;
  snap->LoopingFirstPage = 2;
  snap->LoopingLastPage = 4;
  snap->SetPage(0);
  EXPECT_FLOAT_EQ(Position(), PageAt(2));
  EXPECT_FALSE(prev.interactable);
  EXPECT_TRUE(next.interactable);
  snap->SnapToPrev();
  EXPECT_FALSE(snap->IsLerping());
  snap->SetPage(9);
  EXPECT_FLOAT_EQ(Position(), PageAt(4));
  EXPECT_TRUE(prev.interactable);
  EXPECT_FALSE(next.interactable);
  snap->SnapToNext();
  EXPECT_FALSE(snap->IsLerping());
  snap->SnapToPrev();
  EXPECT_FLOAT_EQ(snap->LerpTargetHorizontalPos(), PageAt(3));
  GlideToItsEnd();
  EXPECT_TRUE(prev.interactable);
  EXPECT_TRUE(next.interactable);
}

TEST_F(ScrollSnapTest, WrappingBringsAPositionBackIntoTheLoopingRange) {
  snap->LoopingFirstPage = 2;
  snap->LoopingLastPage = 4;
  snap->LoadScrolling();
  // The range of pages 2 to 4 holds three pages, so a wrap shifts by 0.75: 0.1 becomes 0.85, 0.9
  // becomes 0.15, and -1.4 takes three shifts. 0.12 lies before page 2 yet near enough to stay.
  const struct {
    float from;
    float to;
  } cases[] = {{0.1f, 0.85f}, {0.9f, 0.15f}, {0.5f, 0.5f}, {0.12f, 0.12f}, {-1.4f, 0.85f}};
  for (const auto& c : cases) {
    snap->IsLoopingOnBorder = true;
    EXPECT_NEAR(snap->CorrectLoopingHorizontalPos(c.from), c.to, 1e-5f) << c.from;
    snap->IsLoopingOnBorder = false;
    EXPECT_EQ(snap->CorrectLoopingHorizontalPos(c.from), c.from);
  }
  // On the view, a drag under way moves its start along.
  snap->IsLoopingOnBorder = true;
  snap->SetPage(2);
  snap->OnDrag();
  MoveTo(0.1f);
  snap->OnDrag();
  EXPECT_NEAR(Position(), 0.85f, 1e-5f);
  snap->DragEnd();
  // The start moved from 0.25 to 1.0: a drag backwards.
  EXPECT_EQ(snap->AutoscrollDir(), -1.0f);
}

TEST_F(ScrollSnapTest, AutoscrollWaitsThenRampsUpAndRunsFastestBetweenPages) {
  snap->AutoscrollSpeedMax = 0.4f;
  Frames(1);
  ASSERT_TRUE(snap->IsAutoscrolling());
  // Three seconds of wait, the last half second ramping up.
  Frames(249);
  // 250 frames are 2.5 of the 3 seconds, just before the ramp begins.
  EXPECT_EQ(Position(), 0.0f);
  Frames(2);
  const float ramping = Position();
  EXPECT_GT(ramping, 0.0f);
  // Sixty more frames outlast the wait, so the steps measured below run at full speed.
  Frames(60);
  EXPECT_EQ(snap->AutoscrollTiltTimer(), 0.0f);

  // Steps of one frame within 0.1 page of a page and halfway between two.
  auto step = [this](float page) {
    MoveTo(PageAt(page));
    const float before = Position();
    Frames(1);
    return Position() - before;
  };
  const float nearPage = step(2.05f);
  const float halfway = step(2.5f);
  // The speed counts in pages per second: 0.4 over four gaps is 0.1 of position a second, 0.001 a
  // frame. Halfway it is 1 + 16 times that, with the default fast-forward ratio.
  EXPECT_NEAR(nearPage, kFrame * 0.4f / 4.0f, 1e-6f);
  EXPECT_NEAR(halfway / nearPage, 17.0f, 0.01f);
}

TEST_F(ScrollSnapTest, AutoscrollTurnsAtTheEndsAndWaitsThere) {
  snap->AutoscrollSpeedMax = 0.4f;
  snap->AutoscrollTiltTimeOnBorder = 0.0f;
  Frames(1);
  // 0.999 lies within the default AutoscrollBorderLimit of 0.01 from the end, so the next frame
  // turns the view.
  MoveTo(0.999f);
  Frames(1);
  EXPECT_EQ(snap->AutoscrollDir(), -1.0f);
  EXPECT_EQ(snap->AutoscrollTiltTimer(), 0.0f);
  snap->AutoscrollTiltTimeOnBorder = 2.0f;
  MoveTo(0.001f);
  Frames(1);
  EXPECT_EQ(snap->AutoscrollDir(), 1.0f);
  EXPECT_GT(snap->AutoscrollTiltTimer(), 1.9f);
}

// Fewer than two pages: no snap, step or autoscroll moves anything, and
// nothing turns into NaN.
TEST_F(ScrollSnapTest, ARowOfOnePageStaysPut) {
  for (int screens : {1, 0}) {
    SCOPED_TRACE(screens);
    // SetUp has already run once before the body, so each pass tears that scene down and builds a
    // fresh one; the last is torn down after the body.
    TearDown();
    SetUp();
    snap->Screens = screens;
    snap->AutoscrollSpeedMax = 1.0f;
    snap->AutoscrollTiltTimeOnBorder = 0.0f;
    snap->IsLoopingOnBorder = true;
    Frames(10);
    EXPECT_EQ(Position(), 0.0f);
    snap->SnapToNext();
    snap->OnDrag();
    snap->DragEnd();
    snap->OnClick();
    Frames(100);
    EXPECT_EQ(Position(), 0.0f);
    EXPECT_FALSE(std::isnan(snap->LerpTargetHorizontalPos()));
  }
}

}  // namespace
}  // namespace Zelvo::Menu
