/*
 * Checks the lighting maths, the sparkle rate, the face choice and the hint timing of the level
 * map without loading a scene. The fixture builds a bare map, and fixed points stand in for the
 * lit elements, so the expected numbers follow from the default field values. The hint test passes
 * its own time step to the map, while the face test steps the host for a frame.
 */
#include "title/grelm_level_map.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/testing/host_fixture.h"
#include "title/test_resets.h"

namespace Qv {
namespace {

// An element of the map standing at a fixed point.
class Point : public IMapLighting {
 public:
  explicit Point(host::Vector2 at) : at_(at) {}
  host::Vector2 GetLightingCenter() const override { return at_; }
  void UpdateLighting(GrelmLevelMapDisplayer&) override {}

 private:
  host::Vector2 at_;
};

class GrelmLevelMapTest : public host::testing::HostFixture {
 protected:
  GrelmLevelMapTest() : HostFixture(RegisterGameTestResets) {}

  // A map switched off, with no camera: the light stands at its own position.
  GrelmLevelMapDisplayer& Map() {
    host::GameObject& object = host::GameObject::Create("Map");
    object.SetActive(false);
    return object.AddComponent<GrelmLevelMapDisplayer>();
  }
};

TEST_F(GrelmLevelMapTest, DistanceRatioFollowsTheDefaultRange) {
  GrelmLevelMapDisplayer& map = Map();
  // With the default range of 0.5 to 6, a distance of 3.25 gives (3.25 - 0.5) / 5.5 = 0.5.
  // Distances outside the range clamp to 0 or 1.
  const struct {
    float distance;
    float ratio;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {3.25f, 0.5f}, {6.0f, 1.0f}, {9.0f, 1.0f}};
  for (const auto& c : cases) {
    const Point element({c.distance, 0.0f});
    EXPECT_NEAR(map.GetLightingDistanceRatio(&element), c.ratio, 1e-5f) << c.distance;
  }
  EXPECT_EQ(map.GetLightingDistanceRatio(nullptr), 0.0f);
}

TEST_F(GrelmLevelMapTest, AnElementAtTheLightIsLitFromAbove) {
  GrelmLevelMapDisplayer& map = Map();
  const Point at({0.0f, 0.0f});
  const Point left({-2.0f, 0.0f});
  // At zero distance there is no direction to normalise, so straight up is expected, as it is for
  // a null element.
  EXPECT_EQ(map.GetLightingDirection(&at).y, 1.0f);
  EXPECT_EQ(map.GetLightingDirection(nullptr).y, 1.0f);
  // The direction runs from the element to the light: a point at x = -2 with the light at 0 gives
  // +1.
  EXPECT_NEAR(map.GetLightingDirection(&left).x, 1.0f, 1e-6f);
}

TEST_F(GrelmLevelMapTest, RangedValuesClampAndInterpolate) {
  const Zelvo::Common::MinMaxRange ratios(0.2f, 0.6f);
  const Zelvo::Common::MinMaxRange values(10.0f, 20.0f);
  EXPECT_EQ(GrelmLevelMapDisplayer::GetRangedValue(&ratios, 0.1f, &values), 10.0f);
  EXPECT_EQ(GrelmLevelMapDisplayer::GetRangedValue(&ratios, 0.9f, &values), 20.0f);
  // 0.4 lies halfway between 0.2 and 0.6, hence 15, halfway between 10 and 20.
  EXPECT_NEAR(GrelmLevelMapDisplayer::GetRangedValue(&ratios, 0.4f, &values), 15.0f, 1e-5f);
  // Without a ratio range the middle of the values is expected, whatever the ratio: 15, not the 14
  // that 0.4 would give over 0 to 1.
  EXPECT_EQ(GrelmLevelMapDisplayer::GetRangedValue(nullptr, 0.4f, &values), 15.0f);
  EXPECT_EQ(GrelmLevelMapDisplayer::GetRangedValue(&ratios, 0.4f, nullptr), 0.0f);
}

TEST_F(GrelmLevelMapTest, DefaultSparklesAreManyNearTheLightAndFewFromThreeQuarters) {
  host::GameObject& object = host::GameObject::Create("Button");
  object.SetActive(false);
  GrelmLevelButton& button = object.AddComponent<GrelmLevelButton>();
  // The rate is a step at 0.75, not a ramp: 0.74 still gives the full 250, and 0.75 itself already
  // gives 10.
  for (float r : {0.0f, 0.5f, 0.74f}) EXPECT_EQ(button.SparklingRate(r), 250.0f) << r;
  for (float r : {0.75f, 0.9f, 1.0f}) EXPECT_EQ(button.SparklingRate(r), 10.0f) << r;
}

TEST_F(GrelmLevelMapTest, AButtonKeepsTheFaceItsLevelPicks) {
  GrelmLevelMapDisplayer& map = Map();
  map.FaceIndices = {0, 1, 2};
  host::GameObject& content = host::GameObject::Create("Content");
  // The button gets no direct reference to the map; this displayer, on its parent, links it to
  // FaceIndices.
  content.AddComponent<HorizontalLevelMapContent>().displayer = host::Ref<HorizontalLevelMapDisplayer>(&map);
  host::GameObject& object = host::GameObject::Create("Button");
  object.transform().SetParent(&content.transform(), false);
  GrelmLevelButton& button = object.AddComponent<GrelmLevelButton>();
  host::GameObject& faces = host::GameObject::Create("face");
  faces.transform().SetParent(&object.transform(), false);
  for (const char* name : {"0", "1", "2"}) host::GameObject::Create(name).transform().SetParent(&faces.transform(), false);
  button.level = 7;
  button.LoadPumpkin();
  // The children are counted after a frame, so that faces whose removal waits for the frame's end
  // are gone. The one left is "1", which is 7 modulo 3.
  host::Host::Step(0.02f);
  ASSERT_EQ(faces.transform().childCount(), 1);
  EXPECT_EQ(faces.transform().GetChild(0).gameObject().name(), "1");
}

TEST_F(GrelmLevelMapTest, HintOnACentredLevelShowsFadesAndStartsAgain) {
  GrelmLevelMapDisplayer& map = Map();
  constexpr float dt = 0.05f;
  auto run = [&](float seconds) {
    // Adding 0.5 rounds to the nearest whole step, so a quotient just under 58 for 2.9 s isn't cut
    // to 57.
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) map.UpdateTextOnCenteredLevel(dt, true);
  };
  run(2.9f);
  EXPECT_EQ(map.centeredLevelTextTransparency, 0.0f);
  run(1.2f);  // 4.1 s: shown in full after a second of fading in
  EXPECT_NEAR(map.centeredLevelTextTransparency, 1.0f, 1e-4f);
  run(4.4f);  // 8.5 s: fading out since 8 s
  EXPECT_NEAR(map.centeredLevelTextTransparency, 0.5f, 0.06f);
  run(7.6f);  // 16.1 s: the timer went back to 3 s at 16 s
  EXPECT_LT(map.centeredLevelTextAppearingTimer, 3.2f);
  run(1.2f);
  EXPECT_NEAR(map.centeredLevelTextTransparency, 1.0f, 1e-4f);
  // Nothing centred: the hint fades at four per second, and the cycle ends.
  for (int i = 0; i < 6; ++i) map.UpdateTextOnCenteredLevel(dt, false);
  EXPECT_EQ(map.centeredLevelTextTransparency, 0.0f);
  EXPECT_EQ(map.centeredLevelTextAppearingTimer, 0.0f);
}

}  // namespace
}  // namespace Qv
