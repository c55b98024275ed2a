/*
 * Tests the rim lights at three levels: the ring that a controller clones, the rules as plain
 * functions of time, and the whole show on hand-placed dots. The dots are built inactive and
 * switched on last, because their Awake reads the fields that the test sets.
 */
#include "match3/meta/spin_wheel_dot.h"

#include <cmath>

#include <gtest/gtest.h>

#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/meta/meta_types.h"

namespace {

class RimLightsTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    RegisterMetaTypes(host::TypeRegistry::Main());
    rim = &host::GameObject::Create("Rim").transform();
  }
  host::Transform* rim = nullptr;
};

TEST_F(RimLightsTest, TheControllerClonesAnEvenRing) {
  host::GameObject& object = host::GameObject::Create("Dot");
  object.SetActive(false);
  object.transform().SetParent(rim, false);
  object.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  object.AddComponent<SpinWheelDot>().count = 8;
  // Activation runs Awake, which builds the ring from the count and position set above.
  object.SetActive(true);
  ASSERT_EQ(SpinWheelDot::all.size(), 8u);
  EXPECT_EQ(rim->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const SpinWheelDot& dot = *SpinWheelDot::all[static_cast<std::size_t>(i)];
    EXPECT_EQ(dot.index, i);
    EXPECT_FLOAT_EQ(dot.angle, 0.125f * static_cast<float>(i));
    const host::Vector3 p = dot.transform().localPosition();
    // Zero at (0, 1) and growing counter-clockwise, the way a positive turn about z goes.
    const float degrees = static_cast<float>(std::atan2(-p.x, p.y) * 180.0 / M_PI);  // from the controller's place
    // atan2 answers in -180 to 180, so dot 5 reads as -135 where 225 is expected; Gap sees these
    // as the same angle.
    EXPECT_LT(SpinWheelLights::Gap(degrees, 45.0f * static_cast<float>(i)), 0.01f) << i;
  }
  EXPECT_EQ(SpinWheelDot::controller.get(), SpinWheelDot::all.front().get());
}

TEST_F(RimLightsTest, RulesLightTheirArcs) {
  // The sweep lights a dot at a quarter turn while t mod 1 lies in about 0.139 .. 0.361.
  for (auto [t, lit] : {std::pair{3.13f, false}, {3.15f, true}, {5.25f, true}, {0.35f, true}, {0.37f, false}})
    EXPECT_EQ(SpinWheelLights::Sweep(t, 0.25f), lit) << t;
  // Even and odd dots swap every second.
  EXPECT_TRUE(SpinWheelLights::Alternate(2.2f, 4));
  EXPECT_FALSE(SpinWheelLights::Alternate(2.2f, 3));
  EXPECT_FALSE(SpinWheelLights::Alternate(3.2f, 4));
  EXPECT_TRUE(SpinWheelLights::Alternate(3.2f, 3));
  // The fill lights the dots in order of their fraction.
  EXPECT_TRUE(SpinWheelLights::Fill(7.3f, 0.25f));
  // At 7.3 the fill has reached 0.3 of the ring, past 0.25 but short of 0.375.
  EXPECT_FALSE(SpinWheelLights::Fill(7.3f, 0.375f));
  // The narrower arc reaches only 15 degrees, so the wider one alone lights this dot.
  EXPECT_TRUE(SpinWheelLights::Chasers(0.0f, 0.95f));   // 18 degrees from the first arc
  EXPECT_FALSE(SpinWheelLights::Chasers(0.0f, 0.1f));   // 36 degrees from both
}

TEST_F(RimLightsTest, HandPlacedDotsFollowTheShowOnRealTime) {
  host::GameObject* dots[2] = {};
  // Number 1 is made and woken before number 0, so the controller has to collect a dot that is
  // older than itself.
  for (int i = 1; i >= 0; --i) {
    host::GameObject& object = host::GameObject::Create("Dot");
    object.SetActive(false);
    object.transform().SetParent(rim, false);
    host::GameObject& lit = host::GameObject::Create("Lit");
    lit.transform().SetParent(&object.transform(), false);
    auto& dot = object.AddComponent<SpinWheelDotDefined>();
    // UnlitSprite stays empty, which SetLight and LoadIt both accept.
    dot.LitSprite = host::Ref<host::GameObject>(&lit);
    dot.Order = i;
    dot.Angle = 180.0f * static_cast<float>(i);
    dots[i] = &object;
  }
  dots[1]->SetActive(true);
  dots[0]->SetActive(true);
  ASSERT_EQ(SpinWheelDotDefined::all.size(), 2u);
  EXPECT_FLOAT_EQ(dots[1]->GetComponent<SpinWheelDotDefined>()->Angle, 0.5f);
  EXPECT_FALSE(dots[0]->transform().GetChild(0).gameObject().activeSelf());
  // With game time frozen, the show can only advance on unscaled time.
  host::Time::SetTimeScale(0.0f);
  // The alternate step (4 s to 6 s of the show): the two dots never agree.
  Frame(60 * 4 + 20);
  // The 260 frames above end near 4.33 s, and one more second of checks stays inside the alternate
  // step.
  for (int i = 0; i < 60; ++i, Frame())
    EXPECT_NE(dots[0]->GetComponent<SpinWheelDotDefined>()->state, dots[1]->GetComponent<SpinWheelDotDefined>()->state);
}

}  // namespace
