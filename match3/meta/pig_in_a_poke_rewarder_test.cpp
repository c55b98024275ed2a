/*
 * Runs GetReward against a real profile and checks the three effects that can be observed without
 * a page: the item count, the label text and the queued sound. The fixture installs a profile,
 * then builds a rewarder with a label but no icon, so the icon branch is skipped. Each test fills
 * the reward table itself before drawing.
 */
#include "match3/meta/pig_in_a_poke_rewarder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "host/core/random.h"
#include "host/ui/text.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/localization_assistant.h"

namespace {

using Reward = PigInAPokeRewarder::Reward;

class SurpriseTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    user = &Install(5, 5);
    host::GameObject& object = host::GameObject::Create("Surprise");
    rewarder = &object.AddComponent<PigInAPokeRewarder>();
    rewarder->description = host::Ref<host::ui::Text>(&object.AddComponent<host::ui::Text>());
    host::GameObject& audio = host::GameObject::Create("Audio");
    audio.AddComponent<AudioAssistant>().sounds = {{"RewardedAd", "", "RewardedAd", {"Sounds/Chime"}}};
  }
  bool Played() const {
    return std::find(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), "RewardedAd") !=
           AudioAssistant::mixBuffer.end();
  }

  CurrentUser* user = nullptr;
  PigInAPokeRewarder* rewarder = nullptr;
};

TEST_F(SurpriseTest, DrawsByWeight) {
  rewarder->rewards = {Reward(ItemID::glove, 1, 3.0f), Reward(ItemID::firework, 1, 1.0f)};
  // The fixed seed makes the 4000 draws repeatable. Weights 3 and 1 give gloves a share of 3/4, so
  // about 3000; the tolerance of 120 is over four standard deviations of about 27.
  host::Random::InitState(5);
  for (int i = 0; i < 4000; ++i) rewarder->GetReward();
  EXPECT_NEAR((*user)[ItemID::glove], 3000, 120);
  EXPECT_EQ((*user)[ItemID::glove] + (*user)[ItemID::firework], 4000);
}

TEST_F(SurpriseTest, GrantsTheRewardAndNamesItWithItsCount) {
  host::GameObject& language = host::GameObject::Create("Language");
  language.SetActive(false);
  language.AddComponent<LocalizationAssistant>().Set("id/life", "Life");
  rewarder->rewards = {Reward(ItemID::life, 5, 1.0f)};
  rewarder->GetReward();
  // The profile starts with 5 lives, and the reward adds 5 to them.
  EXPECT_EQ((*user)[ItemID::life], 10);
  EXPECT_EQ(rewarder->description->text, "Life (x5)");
  EXPECT_TRUE(Played());
}

TEST_F(SurpriseTest, AnEmptyTableDoesNothing) {
  rewarder->description->text = "before";
  // The buffer is static, so a sound queued earlier would make Played() true.
  AudioAssistant::mixBuffer.clear();
  rewarder->GetReward();
  EXPECT_EQ(rewarder->description->text, "before");
  EXPECT_FALSE(Played());
  // A missing phrase shows its key.
  rewarder->rewards = {Reward(ItemID::spin, 2, 1.0f)};
  rewarder->GetReward();
  EXPECT_EQ(rewarder->description->text, "id/spin (x2)");
}

}  // namespace
