/*
 * Builds small live scenes and checks two things: how a plan sprite projects its children by
 * depth, and where a drop shadow lands under different lights. The plan cases set public fields
 * directly, move or turn the plan's own transform, and call RefreshPlan by hand, so no camera or
 * frame loop is involved. The shadow case reaches its light through a tagged Globals object. Its
 * later steps build on the positions left by the earlier ones, so their order matters.
 */
#include "framework/visuals/plan_sprite.h"

#include <gtest/gtest.h>

#include "framework/common/globals.h"
#include "framework/visuals/drop_shadow_sprite.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/math/quaternion.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

class PlanAndShadowTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    host::Application::SetIsPlaying(true);
  }
  // The parent is set before the component is added and loaded, so loading already sees the final
  // hierarchy. LoadComponent is called directly because no frame runs here to do it.
  template <class T = PureSprite> static T& Make(const char* name, host::GameObject* parent = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    T& sprite = object.AddComponent<T>();
    sprite.LoadComponent();
    return sprite;
  }
};

TEST_F(PlanAndShadowTest, ValuesGrowAsTheyComeForwardOfTheCentrePlane) {
  PlanSprite& plan = Make<PlanSprite>("Plan");
  plan.projectionCenter = host::Vector3(0, 0, 0);
  // With Focus 1, a value is divided by the distance left to the eye: 3 at z -0.5 gives 3 / (1 -
  // 0.5) = 6. Behind the centre plane (z 0.3) it stays 3. At the eye or past it, the result is
  // MinimumDistanceToFocus, whatever the sign of x.
  const struct {
    float x, z, projected;
  } cases[] = {{3.0f, -0.5f, 6.0f}, {3.0f, 0.3f, 3.0f}, {3.0f, -1.0f, 0.00001f}, {-7.0f, -2.0f, 0.00001f}, {3.0f, 0.0f, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_FLOAT_EQ(plan.ProjectValue(c.x, c.z), c.projected);
  }
  // A zero Focus switches projection off: 3 comes back as 3 even at z -0.5.
  plan.Focus = 0.0f;
  EXPECT_FLOAT_EQ(plan.ProjectValue(3.0f, -0.5f), 3.0f);
}

TEST_F(PlanAndShadowTest, TheShownSpriteGrowsTheShadowFadesAndAHalfTurnSwapsSprites) {
  PlanSprite& plan = Make<PlanSprite>("Plan");
  AnySprite& forward = Make("Forward", &plan.gameObject());
  AnySprite& back = Make("Back", &plan.gameObject());
  AnySprite& shadow = Make("Shadow", &plan.gameObject());
  plan.ForwardSprite = host::Ref<AnySprite>(&forward);
  plan.BackSprite = host::Ref<AnySprite>(&back);
  plan.ShadowContainerSprite = host::Ref<AnySprite>(&shadow);
  plan.IsScaleProjected = true;
  // The fade runs from transparency 1 at z 0 to 0 at z -2, so z -0.5 is a quarter of the way and
  // gives 0.75.
  plan.ShadowFadeZMin = -2.0f;
  plan.ShadowFadeTransparencyAtZMin = 0.0f;
  plan.LoadPlan();
  plan.transform().SetPosition({0, 0, -0.5f});  // half way to the eye: twice the size
  plan.RefreshPlan();
  EXPECT_TRUE(forward.gameObject().activeSelf());
  EXPECT_FALSE(back.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(forward.transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(shadow.transform().localScale().x, 0.5f);  // against the projection
  EXPECT_FLOAT_EQ(shadow.LocalTransparency(), 0.75f);
  // Half way to ZMin gives 0.5. Beyond either end the fade is clamped: -3 stays at 0 and 0.5 stays
  // at 1.
  const struct {
    float z, transparency;
  } fades[] = {{-1.0f, 0.5f}, {-3.0f, 0.0f}, {0.5f, 1.0f}};
  for (const auto& f : fades) {
    // With scale projection off the same fade must still apply, since the two switches are
    // independent.
    plan.IsScaleProjected = false;
    plan.transform().SetPosition({0, 0, f.z});
    plan.RefreshPlan();
    EXPECT_FLOAT_EQ(shadow.LocalTransparency(), f.transparency) << f.z;
  }
  plan.transform().SetRotation(host::Quaternion::Euler({0, 180, 0}));
  plan.RefreshPlan();
  EXPECT_FALSE(forward.gameObject().activeSelf());
  EXPECT_TRUE(back.gameObject().activeSelf());
  // Without a back sprite the forward one stays shown.
  plan.BackSprite = host::Ref<AnySprite>();
  plan.RefreshPlan();
  EXPECT_TRUE(forward.gameObject().activeSelf());
}

TEST_F(PlanAndShadowTest, ShadowsFallAsTheLightCastsThem) {
  DropShadowLight& light = host::GameObject::Create("Light").AddComponent<DropShadowLight>();
  AnySprite& source = Make("Source");
  host::GameObject& shadowObject = host::GameObject::Create("Shadow");
  shadowObject.AddComponent<host::SpriteRenderer>();
  DropShadowSprite& shadow = shadowObject.AddComponent<DropShadowSprite>();
  shadow.BlurSource = host::Ref<AnySprite>(&source);
  shadow.LoadComponent();
  auto texture = std::make_shared<host::Texture2D>(10, 10);
  shadow.SetSprite(host::Sprite::Create(texture, 100.0f));
  host::GameObject& globalsObject = host::GameObject::Create("Globals");
  globalsObject.SetTag(Common::Globals::DefaultTag);
  globalsObject.AddComponent<Common::Globals>().GlobalShadowerLight = host::Ref<host::Component>(&light);

  // Directional at 90 degrees, 50 pixels at 100 a unit: half a unit above.
  light.transform().SetRotation(host::Quaternion::Euler({0, 0, 90}));
  source.transform().SetPosition({1, 1, 0});
  shadow.ShadowDistance = 50.0f;
  shadow.RefreshShadow();
  EXPECT_NEAR(shadow.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(shadow.transform().position().y, 1.5f, 1e-5f);

  light.LightType = DropShadowLight::LightTypes::Spot;
  light.transform().SetPosition({0, 0, 0});
  light.ShadowDistanceRatio = 0.5f;
  // The expected shift from (4, 3) is (0.4, 0.3), a tenth of the offset from the light, which
  // agrees with 0.2 times the ratio 0.5.
  const host::Vector3 spot = light.ProjectShadow({4, 3, 0}, 0.2f);
  EXPECT_NEAR(spot.x, 4.4f, 1e-5f);
  EXPECT_NEAR(spot.y, 3.3f, 1e-5f);
  // A point at the light itself has no direction to be pushed in, so it must come back unchanged.
  const host::Vector3 onIt = light.ProjectShadow({0, 0, 0}, 0.2f);
  EXPECT_EQ(onIt, host::Vector3(0, 0, 0));

  EXPECT_FALSE(shadow.GenerateShadow(false));
  // Only tagged objects follow a light with a tag.
  light.ShadowTag = "Shadowed";
  // The source carries no "Shadowed" tag, so the shadow's x must stay at 1 although the source has
  // moved to 9.
  source.transform().SetPosition({9, 9, 0});
  light.RefreshAllShadows();
  EXPECT_NEAR(shadow.transform().position().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Zelvo::Visuals
