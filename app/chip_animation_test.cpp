// The chip templates' clips as the running game plays them: a chip of a
// chain being drawn swells, and its clip's event hands it to a slow pulse
// through the chip's animation-event receiver.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/grelm_app.h"
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/testing/temp_dir.h"
#include "match3/content/chip_animation_event.h"
#include "match3/content/simple_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/session/session_info.h"

namespace {

float IconScale(IChip& chip) {
  for (int i = 0; i < chip.transform().childCount(); ++i) {
    host::Transform& child = chip.transform().GetChild(i);
    if (child.gameObject().name() == "Icon") return child.localScale().x;
  }
  return -1.0f;
}

TEST(ChipAnimationEventsTest, APressedChipOfAChainSwellsThenItsClipsEventCrossFadesItIntoAPulse) {
  host::testing::TempDir data;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(data.Path());
  {
    grelm::PlayOptions options;
    options.level = 29;
    options.seed = 4;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    ASSERT_TRUE(app.PlayOpening().reachedWait);
    auto* rule = dynamic_cast<MatchChainRule*>(SessionInfo::current()->rule.get());
    ASSERT_NE(rule, nullptr);
    Slot* slot = Slot::HasSlot(3, 2);
    ASSERT_NE(slot, nullptr);
    auto* chip = dynamic_cast<SimpleChip*>(slot->chip());
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(chip->GetComponent<ChipAnimationEvent>(), nullptr);
    host::Animation* animation = chip->GetComponent<host::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(IconScale(*chip), 1.0f);

    // The player's finger comes down on the chip and stays.
    const host::Vector3 at = host::Camera::main()->WorldToScreenPoint(slot->transform().position());
    host::InputFeed::MouseMove(host::Vector2(at.x, at.y));
    host::InputFeed::MouseDown(0);
    for (int frame = 0; frame < 5 && !slot->isPressed; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
    ASSERT_TRUE(slot->isPressed);
    ASSERT_EQ(rule->Stack().size(), 1u);
    EXPECT_TRUE(animation->IsPlaying("Press"));
    int frames = 0;
    while (animation->IsPlaying("Press") && frames < 60) {
      grelm::GrelmApp::Step(1.0f / 60.0f);
      ++frames;
    }
    // The swell ends in about a tenth of a second, and its last event starts
    // the pulse, fading in.
    EXPECT_LE(frames, 8);
    ASSERT_TRUE(animation->IsPlaying("Pressed"));
    EXPECT_NEAR(IconScale(*chip), 1.15f, 0.01f);
    grelm::GrelmApp::Step(1.0f / 60.0f);
    EXPECT_LT(animation->GetState("Pressed")->weight(), 1.0f);
    float smallest = 2.0f, largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      grelm::GrelmApp::Step(1.0f / 60.0f);
      smallest = std::min(smallest, IconScale(*chip));
      largest = std::max(largest, IconScale(*chip));
    }
    EXPECT_FLOAT_EQ(animation->GetState("Pressed")->weight(), 1.0f);
    EXPECT_TRUE(animation->IsPlaying("Pressed"));
    EXPECT_LT(smallest, 1.1f);
    EXPECT_GT(largest, 1.13f);

    // A chain of one is let go: the chip settles back to its size.
    host::InputFeed::MouseUp(0);
    for (int frame = 0; frame < 20; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
    EXPECT_FALSE(slot->isPressed);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(IconScale(*chip), 1.0f);
    EXPECT_EQ(slot->chip(), chip);
    for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
}

}  // namespace
