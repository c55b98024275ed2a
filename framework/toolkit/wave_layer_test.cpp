/*
 * Exercises WaveLayer and WaveHolder on host objects, with fixed lengths and radii so that the
 * expected values can be worked out. MakeLayer builds a layer without loading it; the tests set
 * links, steps or ranges first, because loading resolves the links and makes the first picks.
 * Without a random list the angle then starts at 180, the middle of its range, where a wave of
 * radius 1 and offset 0 stands at its top, 1. The test with a random list checks bounds instead of
 * exact values.
 */
#include "framework/toolkit/wave_layer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "framework/toolkit/wave_holder.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Common {
namespace {

class WaveLayerTest : public host::testing::HostFixture {
 protected:
  // Fixed length 2, radius 1, offset 0; the angle keeps 0..360 with equal
  // time bounds, so it turns with the length and never glides.
  static WaveLayer& MakeLayer(host::GameObject& object, float length = 2.0f) {
    WaveLayer& layer = object.AddComponent<WaveLayer>();
    layer.Length = ValuePicker(length, length);
    layer.Radius = ValuePicker(1.0f, 1.0f);
    return layer;
  }
};

TEST_F(WaveLayerTest, TurnsWithTheLengthAndWrapsTheAngle) {
  host::GameObject& object = host::GameObject::Create("Sway");
  WaveLayer& layer = MakeLayer(object);
  layer.LoadComponent();
  EXPECT_EQ(layer.ID, "Sway");
  EXPECT_FLOAT_EQ(layer.AngleValue(), 180.0f);
  EXPECT_FLOAT_EQ(layer.Value(), 1.0f);

  // Each call turns 0.1 * 360 / 2 = 18 degrees, so five of them make 90 and bring the angle to
  // 270.
  for (int i = 0; i < 5; ++i) layer.UpdateWave(0.1f);
  EXPECT_NEAR(layer.AngleValue(), 270.0f, 1e-3f);
  EXPECT_NEAR(layer.Value(), std::sin(135.0 * 3.14159265358979 / 180.0), 1e-4);
  EXPECT_NEAR(layer.AngleCollected(), 90.0f, 1e-3f);
  for (int i = 0; i < 5; ++i) layer.UpdateWave(0.1f);
  // Rounding may leave the angle just under 360 or near 0; adding 1 before fmod makes both come
  // out near 0.
  EXPECT_NEAR(std::fmod(layer.AngleValue() + 1.0f, 360.0f) - 1.0f, 0.0f, 1e-3f);
  EXPECT_NEAR(layer.Value(), 0.0f, 1e-4f);

  // A point on the unit circle around z, at the current angle.
  const host::Vector3 p = layer.GetPosition({0, 0, 1}, {0, 1, 0});
  EXPECT_NEAR(p.Magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-6f);
}

TEST_F(WaveLayerTest, MoveByStepTurnsTheRestOfTheStep) {
  host::GameObject& object = host::GameObject::Create("Step");
  WaveLayer& layer = MakeLayer(object);
  layer.AngleStep = ValuePicker(45.0f, 45.0f);
  layer.LoadComponent();
  EXPECT_FLOAT_EQ(layer.GetMoveWaveTimeByStep(), 2.0f * 45.0f / 360.0f);
  layer.MoveWaveByStep();
  EXPECT_NEAR(layer.AngleCollected(), 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(layer.GetMoveWaveTimeByStep(), 0.0f);
  // Half a second more brings the collected angle to 135, past the step of 45; the remaining time
  // is cut to 0 instead of going negative.
  layer.UpdateWave(0.5f);
  EXPECT_FLOAT_EQ(layer.GetMoveWaveTimeByStep(), 0.0f);
}

TEST_F(WaveLayerTest, FollowingAndMixingShapeTheValue) {
  host::GameObject& object = host::GameObject::Create("Base");
  WaveLayer& base = MakeLayer(object);  // value 1 at the middle pick
  base.ID = "base";
  host::GameObject& other = host::GameObject::Create("Follower");
  WaveLayer& follower = MakeLayer(other);
  follower.Radius = ValuePicker(2.0f, 2.0f);
  follower.FollowedLayerObject = &object;
  follower.FollowedLayer = "base";
  follower.FollowRatio = ValuePicker(0.5f, 0.5f);
  follower.FollowingType = WaveLayer::FollowingTypes::RadiusMultiply;
  follower.MixingLayerObject = &object;
  // No MixingLayer name is given, so the first layer on the object is taken.
  follower.MixingRatio = ValuePicker(1.0f, 1.0f);
  follower.LoadComponent();
  ASSERT_EQ(follower.FollowedLayerLink(), &base);
  ASSERT_EQ(follower.MixingLayerLink(), &base);
  EXPECT_EQ(base.LoadingState(), LoadableComponent::LoadingStates::Ready);
  // radius 2 * Lerp(1, 1, 0.5) = 2; value 2, plus the mixed 1.
  EXPECT_FLOAT_EQ(follower.RadiusValue(), 2.0f);
  EXPECT_FLOAT_EQ(follower.Value(), 3.0f);

  // Types and pickers can change after loading without another load, because Value() reads them on
  // each call.
  follower.FollowingType = WaveLayer::FollowingTypes::Multiply;
  follower.MixingType = WaveLayer::MixingTypes::Multiply;
  base.Offset = ValuePicker(3.0f, 3.0f);  // base value 4
  // 2 * Lerp(1, 4, 0.5) = 5, then * Lerp(1, 4, 1) = 20.
  EXPECT_FLOAT_EQ(follower.Value(), 20.0f);
}

TEST_F(WaveLayerTest, LinksThatWouldCycleStayEmpty) {
  host::GameObject& a = host::GameObject::Create("A");
  host::GameObject& b = host::GameObject::Create("B");
  WaveLayer& la = MakeLayer(a);
  WaveLayer& lb = MakeLayer(b);
  la.FollowedLayerObject = &b;
  lb.FollowedLayerObject = &a;
  lb.FollowRatio = ValuePicker(1.0f, 1.0f);
  la.LoadComponent();
  // Loading A loads B first, which links to A; A's link back is refused.
  EXPECT_EQ(lb.FollowedLayerLink(), &la);
  EXPECT_EQ(la.FollowedLayerLink(), nullptr);
  // Both waves stand at 1, and B adds the whole value of A: 1 + Lerp(0, 1, 1) = 2.
  EXPECT_FLOAT_EQ(lb.Value(), 2.0f);

  host::GameObject& self = host::GameObject::Create("Self");
  WaveLayer& ls = MakeLayer(self);
  // A name without an object searches the layer's own object, where the first match is the layer
  // itself, so no link is made.
  ls.FollowedLayer = "Self";
  ls.LoadComponent();
  EXPECT_EQ(ls.FollowedLayerLink(), nullptr);
}

TEST_F(WaveLayerTest, HolderDrivesOwnOrSubtreeLayersThatAreActive) {
  host::GameObject& root = host::GameObject::Create("Root");
  host::GameObject& child = host::GameObject::Create("Child");
  host::GameObject& hidden = host::GameObject::Create("Hidden");
  child.transform().SetParent(&root.transform());
  hidden.transform().SetParent(&root.transform());
  WaveLayer& own = MakeLayer(root);
  WaveLayer& sub = MakeLayer(child);
  WaveLayer& off = MakeLayer(hidden);
  off.IsActiveByStart = false;  // loading leaves it switched off
  hidden.SetActive(false);

  WaveHolder& holder = root.AddComponent<WaveHolder>();
  holder.LoadComponent();
  // The layer on the inactive object is gathered and loaded too; it is the update that passes it
  // over.
  EXPECT_EQ(holder.WaveLayers().size(), 3u);
  EXPECT_EQ(off.LoadingState(), LoadableComponent::LoadingStates::Ready);
  // Half a second at length 2 turns 90 degrees, from 180 to 270.
  holder.UpdateWaves(0.5f);
  EXPECT_NEAR(own.AngleValue(), 270.0f, 1e-3f);
  EXPECT_NEAR(sub.AngleValue(), 270.0f, 1e-3f);
  EXPECT_FLOAT_EQ(off.AngleValue(), 180.0f);

  // The setting is read while gathering, so it takes RefreshWaves to apply it.
  holder.AreWaveLayersOnHy = false;
  holder.RefreshWaves();
  ASSERT_EQ(holder.WaveLayers().size(), 1u);
  holder.UpdateWaves(0.5f);
  EXPECT_NEAR(std::fmod(own.AngleValue() + 1.0f, 360.0f) - 1.0f, 0.0f, 1e-3f);
  EXPECT_NEAR(sub.AngleValue(), 270.0f, 1e-3f);
}

TEST_F(WaveLayerTest, GlidingPickersTakeTheRandomList) {
  host::GameObject& object = host::GameObject::Create("Drift");
  RandomList& list = object.AddComponent<RandomList>();
  WaveLayer& layer = MakeLayer(object);
  layer.Radius = ValuePicker(0.0f, 4.0f);
  layer.Radius.TimeMin = 1.0f;
  layer.Radius.TimeMax = 2.0f;
  layer.LoadComponent();
  EXPECT_EQ(layer.Random.get(), &list);
  EXPECT_EQ(layer.Radius.Random.get(), &list);
  // 0.1 s is less than the shortest glide time, 1, so the first glide must still be running.
  layer.UpdateWave(0.1f);
  EXPECT_TRUE(layer.Radius.IsLinking());
  // Four more seconds span more than one glide of 1 to 2 seconds, each with a target clamped to
  // 0..4.
  for (int i = 0; i < 40; ++i) layer.UpdateWave(0.1f);
  EXPECT_GE(layer.RadiusValue(), 0.0f);
  EXPECT_LE(layer.RadiusValue(), 4.0f);
}

}  // namespace
}  // namespace Zelvo::Common
