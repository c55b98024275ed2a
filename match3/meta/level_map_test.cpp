/*
 * Checks the level map from the numbers up to whole scenes: how the catalogue assigns level
 * ranges, how drag steps are limited and glide dies out, which levels are locked, and how an
 * opened map scrolls, streams its locations and answers taps. The arithmetic tests use displayers
 * from Maths, while the scene tests set scores and presented dialogues first and open the map
 * afterwards, because both decide the level it opens at. Steps then runs frames wherever a result
 * is awaited over time. Popups are observed through the list shown, and the chosen level through
 * LevelDesign::selected.
 */
#include "match3/meta/level_map.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/anim/animation.h"
#include "host/anim/animation_curve.h"
#include "host/testing/log_capture.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/level_button.h"
#include "match3/meta/level_map_test_fixture.h"
#include "match3/session/level_design.h"
#include "match3/ui/parallax_animators.h"

namespace {

using host::Vector2;
using host::Vector3;

using LevelMapTest = LevelMapFixture;

TEST_F(LevelMapTest, CatalogueNumbersTheLocationsAndPicksOneForAnyLevel) {
  LevelMapAssistant& catalogue = Catalogue({10, 12, 8});
  ASSERT_EQ(catalogue.GetLocationCount(), 3);
  // Each range starts one past the end of the one before: 10, 12 and 8 levels give 1 to 10, then
  // 10 + 12 = 22 as the second end, then 22 + 8 = 30.
  const int ranges[3][2] = {{1, 10}, {11, 22}, {23, 30}};
  for (int i = 0; i < 3; ++i) {
    const MapLocationInfo* info = catalogue.GetLocationInfo(i);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->firstLevel, ranges[i][0]) << i;
    EXPECT_EQ(info->lastLevel, ranges[i][1]) << i;
  }
  // Levels 10 and 23 sit on the edges of their ranges, so an off-by-one in the lookup shows here.
  // 0 and 99 lie outside 1 to 30 and must still yield the first and the last entry instead of
  // null.
  const struct {
    int level;
    int order;
  } picks[] = {{15, 1}, {0, 0}, {99, 2}, {23, 2}, {10, 0}};
  for (const auto& pick : picks) {
    const MapLocationInfo* info = catalogue.GetLocationInfoByLevelNumber(pick.level);
    ASSERT_NE(info, nullptr) << pick.level;
    EXPECT_EQ(info->order, pick.order) << pick.level;
  }
  MapLocation* made = catalogue.CreateNewLocationByLevelNumber(15);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->order, 1);
  EXPECT_EQ(made->gameObject().name(), "Location1");
  // Lookup by order does not clamp as lookup by level does: with three locations only 0 to 2 are
  // valid, and anything else gives null.
  EXPECT_EQ(catalogue.GetLocationInfo(3), nullptr);
  EXPECT_EQ(catalogue.CreateNewLocation(-1), nullptr);
}

TEST_F(LevelMapTest, DragStepsFollowTheLimitsAlongTheScrollAxisOnly) {
  auto& sideways = Maths<HorizontalLevelMapDisplayer>();
  auto& limited = Maths<HorizontalLevelMapDisplayer>();
  // With a longest step of 40 and a linear curve over a range of 100, a drag of 50 lies half-way
  // and gives 0.5 * 40 = 20. A drag of 200 is past the range and gives the full 40, with the sign
  // of the drag kept.
  limited.inertionLimitMax = 40.0f;
  limited.inertionLimitCurveR = 100.0f;
  limited.inertionLimitCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  auto& upright = Maths<LevelMapDisplayer>();
  const struct {
    LevelMapDisplayer* map;
    Vector2 drag;
    Vector2 step;
  } cases[] = {
      {&sideways, {0.005f, 0.0f}, {0.0f, 0.0f}},    // below the shortest step
      {&sideways, {0.0f, 50.0f}, {0.0f, 0.0f}},     // across the scroll axis
      {&sideways, {30.0f, 0.0f}, {30.0f, 0.0f}},    // no longest step by default
      {&sideways, {-30.0f, 7.0f}, {-30.0f, 0.0f}},
      {&limited, {50.0f, 0.0f}, {20.0f, 0.0f}},     // through the curve
      {&limited, {200.0f, 0.0f}, {40.0f, 0.0f}},    // capped
      {&limited, {-200.0f, 0.0f}, {-40.0f, 0.0f}},
      {&upright, {0.0f, 30.0f}, {0.0f, 30.0f}},     // the upright map keeps its own axis
      {&upright, {30.0f, 0.0f}, {0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    const Vector2 step = c.map->GetLimitedMove(c.drag);
    EXPECT_NEAR(step.x, c.step.x, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(step.y, c.step.y, 1e-4f) << c.drag.x << "," << c.drag.y;
  }
}

TEST_F(LevelMapTest, GlideDiesOutByTheFriction) {
  auto& map = Maths<HorizontalLevelMapDisplayer>();
  map.inertion = Vector2(100.0f, 0.0f);
  int frames = 0;
  // The loop ends only when both components are exactly zero, so the slow-down has to reach zero
  // and not merely approach it. The frame cap keeps a glide that never ends from hanging the test.
  while ((map.inertion.x != 0.0f || map.inertion.y != 0.0f) && frames < 10000) {
    map.Glide(kFrame);
    ++frames;
  }
  // 100 px per frame lose 10 per second: ten seconds of frames.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 10.0f, 2 * kFrame);
}

TEST_F(LevelMapTest, LevelLocksFollowTheScores) {
  // A level is open only when all levels before it are completed. In the last two rows 7 has a
  // score but 6 has none, so 7 stays locked and 6 is the current level. An earlier completed
  // level, such as 3, is open without being current.
  const struct {
    std::vector<int> completed;
    int level;
    bool locked;
    bool current;
  } cases[] = {
      {{}, 1, false, true},           {{}, 2, true, false},
      {{1, 2, 3, 4}, 5, false, true}, {{1, 2, 3, 4}, 6, true, false},
      {{1, 2, 3, 4}, 3, false, false}, {{1, 2, 3, 4, 5, 7}, 7, true, false},
      {{1, 2, 3, 4, 5, 7}, 6, false, true},
  };
  for (const auto& c : cases) {
    // Every row gets a new user, so scores from the row before cannot unlock anything.
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    Complete(c.completed);
    EXPECT_EQ(LevelButton::IsLocked(c.level), c.locked) << c.level;
    EXPECT_EQ(LevelButton::IsItCurrentLevel(c.level), c.current) << c.level;
  }
}

TEST_F(LevelMapTest, MapOpensOnTheCurrentLevelWithItsButtonsAndNeighbours) {
  Scene();
  Complete({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  // Level 15 is included so that no unpresented dialogue at or just before the current level can
  // influence where the map opens.
  Presented({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  HorizontalLevelMapDisplayer& map = OpenMap();
  EXPECT_EQ(map.openedLevel, 15);
  ASSERT_NE(map.GetLevelButton(15), nullptr);
  EXPECT_NEAR(map.CameraPosition().x, map.GetLevelButton(15)->transform().position().x, 1e-3f);
  EXPECT_TRUE(map.IsLevelCentre(15));
  // The button templates follow the locks.
  EXPECT_TRUE(map.GetLevelButton(15)->gameObject().name().starts_with("LevelButtonCurrent"));
  EXPECT_TRUE(map.GetLevelButton(16)->gameObject().name().starts_with("LevelButtonLocked"));
  // The opening bracket matters: the names of the current and locked buttons begin with
  // "LevelButton" too, and would pass a shorter prefix.
  EXPECT_TRUE(map.GetLevelButton(14)->gameObject().name().starts_with("LevelButton ("));
}

// A location offers the map camera by name to every component below it: the
// parallax animators take it, and a component without the operation is
// passed over without a word.
TEST_F(LevelMapTest, ALocationOffersTheMapCameraToTheAnimatorsBelowIt) {
  host::testing::LogCapture log;
  host::RegisterAnimTypes(host::TypeRegistry::Main());
  Templates();
  LevelMapAssistant& catalogue = Catalogue({10, 12, 8});
  host::GameObject& decoration = host::GameObject::Create("Decoration");
  // The animators must hang on the template before the map opens, since the check below looks for
  // them under the location built from it. The cloud goes one level deeper, so the offer has to
  // reach past direct children.
  decoration.transform().SetParent(&catalogue.locationTemplates.at(0)->transform(), false);
  decoration.AddComponent<HorizontalParallaxTweenAnimator>();
  host::GameObject& cloud = host::GameObject::Create("Cloud");
  cloud.transform().SetParent(&decoration.transform(), false);
  cloud.AddComponent<ParallaxAnimator>();
  cloud.AddComponent<host::Animation>();
  Levels(30);
  Pages();
  HorizontalLevelMapDisplayer& map = OpenMap();
  Steps(1);
  MapLocation* first = map.locationsList.at(0).get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(map.mapCamera);
  const auto animators = first->gameObject().GetComponentsInChildren<ParallaxBase>(true);
  // Three components were added, but the Animation is not a ParallaxBase, which leaves two.
  ASSERT_EQ(animators.size(), 2u);
  for (ParallaxBase* animator : animators) EXPECT_EQ(animator->parallaxCamera.get(), map.mapCamera.get());
  // Any captured log entry fails the test and prints its text; this is how the silent passing over
  // of other components is verified.
  for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.text;
}

TEST_F(LevelMapTest, MapStartRestsOnTheLeftEdgeAndStopsTheGlide) {
  Scene();
  HorizontalLevelMapDisplayer& map = OpenMap();
  ASSERT_EQ(map.openedLevel, 1);
  // The glide is set by hand so that the stop at the edge has something to clear. The positive
  // delta pulls the map to the right, which sends the camera left against the start of the first
  // location.
  map.inertion = Vector2(500.0f, 0.0f);
  map.Move(Vector2(500.0f, 0.0f), false);
  MapLocation* first = map.locationsList.at(0).get();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(map.ScreenPoint(first->previousLocationConnector.get()).x, 0.0f, 0.01f);
  EXPECT_EQ(map.inertion.x, 0.0f);
}

TEST_F(LevelMapTest, LocationsBeyondOneEdgeGoAndSpanningOnesStay) {
  Scene();
  HorizontalLevelMapDisplayer& map = OpenMap();
  Steps(1);
  // Level 1 at the left: the first location spans the screen, the second
  // streams in as its connector comes into the band.
  ASSERT_TRUE(map.locationsList.count(0));
  EXPECT_FALSE(map.locationsList.count(1));
  // A negative delta moves the camera to the right, towards higher levels.
  map.Move(Vector2(-400.0f, 0.0f), false);
  Steps(1);
  EXPECT_TRUE(map.locationsList.count(0));
  EXPECT_TRUE(map.locationsList.count(1));
  // Further right: the first location lies wholly beyond the left edge, the
  // second spans the screen.
  map.Move(Vector2(-1000.0f, 0.0f), false);
  Steps(1);
  // The entry itself has to leave the list: count would still find a key whose location is already
  // gone.
  EXPECT_FALSE(map.locationsList.count(0));
  EXPECT_TRUE(map.locationsList.count(1));
}

TEST_F(LevelMapTest, FirstTapTravelsSecondOpensTheLevel) {
  Scene();
  Complete({1, 2, 3, 4, 5, 6, 7, 8, 9});
  Presented({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  HorizontalLevelMapDisplayer& map = OpenMap();
  Steps(1);
  ASSERT_EQ(map.openedLevel, 10);
  // Level 10 is centred after opening, so 7 is far enough away for the tap to start a travel
  // instead of opening the level.
  HorizontalLevelButton* far = map.GetLevelButton(7);
  ASSERT_NE(far, nullptr);
  far->OnClick();
  EXPECT_TRUE(HorizontalLevelMapDisplayer::IsPlayingAnimations());
  // A tap during the travel is ignored.
  far->OnClick();
  EXPECT_TRUE(shown.empty());
  int frames = 0;
  // The cap of 600 frames ends the wait even if the travel never finishes; the duration check
  // below then reports it.
  while (HorizontalLevelMapDisplayer::IsPlayingAnimations() && frames < 600) {
    Steps(1);
    ++frames;
  }
  // Three units at 0.5 s a unit, capped at 0.5 s.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.5f, 3 * kFrame);
  EXPECT_TRUE(map.IsLevelCentre(7));
  // Arriving opens nothing by itself; the popup needs the second tap on the now centred button.
  EXPECT_TRUE(shown.empty());
  far->OnClick();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "LevelSelectedPopup");
  EXPECT_EQ(LevelDesign::selected->number, 7);
}

TEST_F(LevelMapTest, TapOnANearLevelOpensItAtOnce) {
  Scene();
  Complete({1, 2, 3, 4});
  Presented({1, 2, 3, 4, 5, 6});
  HorizontalLevelMapDisplayer& map = OpenMap();
  Steps(1);
  ASSERT_EQ(map.openedLevel, 5);
  // 0.4 units off the centre counts as centred.
  map.Move(Vector2(0.4f, 0.0f), true);
  EXPECT_NEAR(std::abs(map.CameraPosition().x - map.GetLevelButton(5)->transform().position().x), 0.4f, 1e-3f);
  EXPECT_FALSE(HorizontalLevelMapDisplayer::IsPlayingAnimations());
  map.GetLevelButton(5)->OnClick();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "LevelSelectedPopup");
  EXPECT_EQ(LevelDesign::selected->number, 5);
}

// Levels 1 to 5 open (scores on 1 to 4), the given map dialogues presented.
TEST_F(LevelMapTest, MapOpensAtAnUnpresentedMapDialogueJustBeforeTheCurrentLevel) {
  Scene();
  Complete({1, 2, 3, 4});
  // Scores on 1 to 4 make 5 the current level. The dialogues of both 4 and 5 are unpresented, and
  // the earlier one wins, so the map opens at 4.
  Presented({1, 2, 3});
  HorizontalLevelMapDisplayer& map = OpenMap();
  EXPECT_EQ(map.openedLevel, 4);
  Steps(2);
  // Opening marks the level's map dialogue as presented, even without one.
  const User::LevelStatistic* statistic = CurrentUser::main()->GetLevelStatistic(4);
  ASSERT_NE(statistic, nullptr);
  EXPECT_TRUE(statistic->mapDialogIsPlayed);
}

TEST_F(LevelMapTest, MapOpensAtTheCurrentLevelWhenTheUnpresentedOneLiesFurtherBack) {
  Scene();
  Complete({1, 2, 3, 4});
  // Here only level 2 is unpresented, three levels behind the current 5, and the map no longer
  // goes back for it.
  Presented({1, 3, 4, 5});
  HorizontalLevelMapDisplayer& map = OpenMap();
  EXPECT_EQ(map.openedLevel, 5);
}

// A tap lands on the button's collider through the map camera; during a
// drag it is ignored.
TEST_F(LevelMapTest, TapsReachTheButtonUnderThePointer) {
  Scene();
  Complete({1, 2, 3, 4});
  Presented({1, 2, 3, 4, 5, 6});
  HorizontalLevelMapDisplayer& map = OpenMap();
  Steps(1);
  // The tap position is taken from the button itself through the map's own projection, so the test
  // does not depend on screen size or layout.
  const Vector3 at = map.ScreenPoint(&map.GetLevelButton(5)->gameObject());
  // The drag begins without any movement, so the button stays under the same point. The two taps
  // differ only in the drag state, and that alone must decide whether the popup appears.
  map.OnBeginDrag();
  map.OnPointerClick(Vector2(at.x, at.y));
  EXPECT_TRUE(shown.empty());
  map.OnEndDrag();
  // Level 5 is the level the map opened at and is already centred, so one tap is enough to open
  // it.
  map.OnPointerClick(Vector2(at.x, at.y));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "LevelSelectedPopup");
  EXPECT_EQ(LevelDesign::selected->number, 5);
}

}  // namespace
