/*
 * Checks how a line explosion spreads its effector over the cleared sides and when it counts as
 * complete. The effects are built by hand with or without the child and added to the live
 * contents, then either inspected directly or run through host steps.
 */
#include "match3/field/line_explosion_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/core/host.h"
#include "host/core/time.h"
#include "match3/field/field_test_kinds.h"

namespace field_test {
namespace {

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::Side;

class LineExplosionEffectTest : public FieldFixture {
 protected:
  // A line explosion with, when asked, an inactive child effect "Effector".
  LineExplosionEffect& Make(bool withEffector) {
    host::GameObject& object = host::GameObject::Create("LineExplosion");
    object.transform().SetPosition(host::Vector3(2.0f, 3.0f, 0.0f));
    auto& effect = object.AddComponent<LineExplosionEffect>();
    if (withEffector) {
      host::GameObject& child = host::GameObject::Create("Effector");
      child.transform().SetParent(&object.transform(), false);
      // Offset from the parent, so that a copy placed at the parent's own position would be
      // noticed.
      child.transform().SetLocalPosition(host::Vector3(0.5f, 0.0f, 0.0f));
      // Left to its parent, so the test sees it through the whole burst.
      child.AddComponent<ParticleEffect>().killAfterLifetime = false;
      child.SetActive(false);
    }
    ILiveContent::Add(effect);
    return effect;
  }
  // Brings angles into the range from 0 to 360, so -135 and 225 compare as equal.
  static float AngleZ(const host::Transform& t) {
    const float z = t.eulerAngles().z;
    return std::fmod(z + 360.0f, 360.0f);
  }
};

TEST_F(LineExplosionEffectTest, SetSidesTurnsTheEffectorToTheFirstSideAndCopiesItForEachFurtherSide) {
  LineExplosionEffect& effect = Make(true);
  ASSERT_TRUE(effect.effector);
  host::Transform& effector = effect.effector->transform();
  // A starting angle of 30 degrees shows that SetSides sets the rotation and does not add to it.
  effector.SetRotation(host::Quaternion::Euler(0.0f, 0.0f, 30.0f));

  effect.SetSides({Side::Right, Side::Top, Side::BottomLeft});
  EXPECT_TRUE(effector.gameObject().activeSelf());
  EXPECT_NEAR(AngleZ(effector), 0.0f, 1e-3f);

  host::Transform& root = effect.transform();
  ASSERT_EQ(root.childCount(), 3);
  // The angles of Right, Top and BottomLeft, in the order of the sides passed in; the effector
  // itself is child 0.
  const float expected[] = {0.0f, 90.0f, 225.0f};
  for (int i = 0; i < 3; ++i) {
    const host::Transform& t = root.GetChild(i);
    EXPECT_NEAR(AngleZ(t), expected[i], 1e-3f) << i;
    // The parent's x of 2 plus the local 0.5, equal for the three since turning does not move
    // them.
    EXPECT_NEAR(t.position().x, 2.5f, 1e-5f) << i;
    EXPECT_NEAR(t.position().y, 3.0f, 1e-5f) << i;
  }
  // The copies are not live contents of their own.
  const int listed = ILiveContent::Count<ParticleEffect>(
      [&](ParticleEffect* e) { return &e->transform() != &root && &e->transform() != &effector; });
  EXPECT_EQ(listed, 0);
}

TEST_F(LineExplosionEffectTest, SetSidesDoesNothingWithoutEffectorOrSides) {
  LineExplosionEffect& bare = Make(false);
  EXPECT_FALSE(bare.effector);
  bare.SetSides({Side::Right, Side::Top});
  EXPECT_EQ(bare.transform().childCount(), 0);

  // With an effector but no sides, nothing is copied and the child stays switched off.
  LineExplosionEffect& effect = Make(true);
  effect.SetSides({});
  EXPECT_EQ(effect.transform().childCount(), 1);
  EXPECT_FALSE(effect.effector->gameObject().activeSelf());
}

TEST_F(LineExplosionEffectTest, CompletesAtItsDeathTimeOnlyWithAnEffector) {
  LineExplosionEffect& bare = Make(false);
  LineExplosionEffect& effect = Make(true);
  // An effect is killed once complete, so survival is read through Refs and the plain reference is
  // used only for the one still alive.
  host::Ref<LineExplosionEffect> bareRef(&bare);
  host::Ref<LineExplosionEffect> effectRef(&effect);
  host::Host::Step(0.125f);  // both launch on their first frame, without particles
  host::Host::Step(0.125f);
  EXPECT_TRUE(bareRef);
  EXPECT_FALSE(bare.IsComplete());
  EXPECT_FALSE(effectRef);  // complete and killed
}

}  // namespace
}  // namespace field_test
