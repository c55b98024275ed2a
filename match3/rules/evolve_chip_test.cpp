#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/toolkit/toolkit_math.h"
#include "host/audio/audio_clip.h"
#include "host/core/host.h"
#include "match3/field/content_sound.h"
#include "match3/ui/audio_assistant.h"
#include "host/math/mathf.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/pair_evolve_test_fixture.h"

namespace {

using namespace pair_evolve_testing;

TEST(EvolveChipCrossFade, WeightsFollowTheLimit) {
  struct Case {
    float progress, limit, old, next, nextShadow;
  };
  const Case cases[] = {
      // The first fade of a chip: a plain blend.
      {0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
      {0.25f, 1.0f, 0.75f, 0.25f, 0.25f},
      {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
      // Later fades: the new picture comes in over the first half while the
      // old one stays, then the old one goes with the new shadow coming in.
      {0.0f, 0.5f, 1.0f, 0.0f, 0.0f},
      {0.25f, 0.5f, 1.0f, 0.5f, 0.0f},
      {0.5f, 0.5f, 1.0f, 1.0f, 0.0f},
      {0.75f, 0.5f, 0.5f, 1.0f, 0.5f},
      {1.0f, 0.5f, 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const EvolveChip::FadeWeights w = EvolveChip::CrossFade(c.progress, c.limit);
    EXPECT_FLOAT_EQ(w.old, c.old) << c.progress << " " << c.limit;
    EXPECT_FLOAT_EQ(w.next, c.next) << c.progress << " " << c.limit;
    EXPECT_FLOAT_EQ(w.nextShadow, c.nextShadow) << c.progress << " " << c.limit;
  }
}

// Two chips fly to their meeting point in 0.3 s on a cosine curve; pairs
// turn to their averaged rotation, evolving chips keep their own, halves
// turn upright.
TEST_F(PairEvolveFixture, AJoinFliesInAThirdOfASecondOnACosineCurve) {
  struct Case {
    Types type;
    const char* name;
  };
  for (const Case& c : {Case{Types::MatchingPair, "pairs"}, Case{Types::Evolving, "evolving"},
                        Case{Types::MatchingHalves, "halves"}}) {
    SCOPED_TRACE(c.name);
    Grid(8, 8);
    rule->Type = c.type;
    rule->PairMatchingUndealtRatio = 101;
    // A split takes MatchNumber pool chips beside the target's own.
    Chips(ItemColor::Red, c.type == Types::Evolving ? 3 : 2, c.type == Types::Evolving ? 2 : 1,
          c.type == Types::MatchingHalves);
    Deal(c.type == Types::Evolving ? 2 : 1);
    host::Host::Step(1.0f / 60.0f);
    std::vector<EvolveChip*> chips;
    for (EvolveChipPlace* p : Dealt()) chips.push_back(p->Chip.get());
    ASSERT_EQ(chips.size(), 2u);
    const float rotations[] = {10.0f, 50.0f};
    for (int i = 0; i < 2; ++i) {
      chips[static_cast<std::size_t>(i)]->Place()->Rotation = rotations[i];
      rule->RefreshPlace(chips[static_cast<std::size_t>(i)]->Place());
    }
    const std::vector<host::Ref<EvolveChip>> kept{host::Ref<EvolveChip>(chips[0]), host::Ref<EvolveChip>(chips[1])};
    ASSERT_TRUE(rule->Joining(chips));
    std::vector<host::Vector3> start;
    for (EvolveChip* chip : chips) start.push_back(chip->ShownPosition());
    // The chip that stays lies where they meet.
    const EvolveChipPlace* stays = chips[0]->Place() != nullptr ? chips[0]->Place() : chips[1]->Place();
    ASSERT_NE(stays, nullptr);
    const host::Vector3 meeting = stays->Pos;
    const float target = c.type == Types::MatchingHalves ? 0.0f : 30.0f;

    Wait(0.1f);
    const float r = Zelvo::Common::Toolkit::GetSmoothRatio(0.1f / 0.3f);
    EXPECT_NEAR(r, 0.25f, 1e-4f);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(chips[i]->Action(), Actions::Joining);
      EXPECT_NEAR(chips[i]->ShownPosition().x, host::Mathf::Lerp(start[i].x, meeting.x, r), 1e-3f);
      EXPECT_NEAR(chips[i]->ShownPosition().y, host::Mathf::Lerp(start[i].y, meeting.y, r), 1e-3f);
      const float own = c.type == Types::Evolving ? rotations[i] : host::Mathf::Lerp(rotations[i], target, r);
      EXPECT_NEAR(chips[i]->ShownRotation(), own, 1e-3f);
    }
    Wait(0.21f);
    for (std::size_t i = 0; i < 2; ++i) {
      // A partner that left silently is gone.
      EvolveChip* chip = kept[i].get();
      if (chip == nullptr || chip->Action() == Actions::Killed) continue;
      EXPECT_NE(chip->Action(), Actions::Joining);
      EXPECT_FLOAT_EQ(chip->ShownPosition().x, meeting.x);
      EXPECT_FLOAT_EQ(chip->ShownRotation(), c.type == Types::Evolving ? rotations[i] : target);
    }
    TearDown();
    SetUp();
  }
}

class EvolveChipLookTest : public PairEvolveJoinTest {
 protected:
  // The chip lowest in the stack, selected with nothing above it moved yet.
  EvolveChip* Lowest() {
    EvolveChip* lowest = nullptr;
    for (EvolveChipPlace* p : Dealt())
      if (lowest == nullptr || p->Order < lowest->Place()->Order) lowest = p->Chip.get();
    return lowest;
  }
  static host::Vector3 ContainerScale(EvolveChip* chip) { return chip->IconContainer->transform().localScale(); }
};

// A selected chip moved to the top fades into its new stacking order instead
// of jumping; the shadow keeps the template's own alpha; the selection
// wobble squashes the chip and settles once it is deselected.
TEST_F(EvolveChipLookTest, ASelectedChipMovedToTheTopCrossFadesAndWobbles) {
  DealPairs();
  Spread();
  EvolveChip* chip = Lowest();
  ASSERT_NE(chip, nullptr);
  chip->SelectionScaleRatio = 0.1f;
  EvolveChipPlace* place = chip->Place();
  EXPECT_FLOAT_EQ(chip->ShadowSprite->color().a, kShadowAlpha);
  EXPECT_FALSE(chip->NextBase()->gameObject().activeSelf());

  rule->SelectChip(place);
  host::Host::Step(1.0f / 60.0f);
  EXPECT_EQ(chip->Action(), Actions::Selected);
  EXPECT_FALSE(chip->IsCrossFading());
  const int oldOrder = chip->BaseSprite->sortingOrder();

  rule->MovePlaceToTop(place);
  host::Host::Step(1.0f / 60.0f);
  ASSERT_TRUE(chip->IsCrossFading());
  EXPECT_FLOAT_EQ(chip->NextTransparencyMax(), 0.5f);
  EXPECT_EQ(chip->BaseSprite->sortingOrder(), oldOrder);
  EXPECT_TRUE(chip->NextBase()->gameObject().activeSelf());
  EXPECT_EQ(chip->NextBase()->sortingOrder(), place->Order + chip->BaseOrderOffset);
  EXPECT_EQ(chip->NextShadow()->sortingOrder(), place->Order + chip->ShadowOrderOffset);

  Wait(0.3f);
  EXPECT_FALSE(chip->IsCrossFading());
  EXPECT_EQ(chip->BaseSprite->sortingOrder(), place->Order + chip->BaseOrderOffset);
  EXPECT_FLOAT_EQ(chip->BaseSprite->color().a, 1.0f);
  EXPECT_FLOAT_EQ(chip->ShadowSprite->color().a, kShadowAlpha);
  EXPECT_FALSE(chip->NextBase()->gameObject().activeSelf());

  // Somewhere in a wobble period the chip is squashed one way, stretched the other.
  float most = 0.0f;
  for (int i = 0; i < 150; ++i) {
    host::Host::Step(1.0f / 60.0f);
    const host::Vector3 s = ContainerScale(chip);
    EXPECT_NEAR(s.x + s.y, 2.0f, 1e-4f);
    most = std::max(most, std::abs(s.x - 1.0f));
  }
  EXPECT_GT(most, 0.05f);
  EXPECT_LE(most, 0.1f + 1e-4f);

  rule->DeselectChip();
  Wait(1.5f);
  EXPECT_EQ(chip->Action(), Actions::OnPlace);
  EXPECT_EQ(chip->ActionScale, host::Vector2(1.0f, 1.0f));
  EXPECT_EQ(ContainerScale(chip), host::Vector3(1.0f, 1.0f, 1.0f));
}

// The hint wiggles within a window round the middle of its period and swells
// over the whole; killing it puts the chips straight back.
TEST_F(EvolveChipLookTest, TheHintWigglesItsChipsAndKillingItPutsThemBack) {
  rule->HighlightLoopTime = 1.0f;
  rule->HighlightOffsetTime = 0.1f;
  rule->HighlightOffsetLoop = 2;
  rule->HighlightOffset = host::Vector2(0.2f, 0.0f);
  rule->HighlightRotation = 12.0f;
  rule->HighlightScale = 1.2f;
  struct Case {
    float timer, ratio, ratioLoop;
  };
  // The wiggle window runs from 0.4 to 0.6, two wiggles of 0.1 s.
  for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{0.3f, 0.0f, 0.6f}, Case{0.4f, 0.0f, 0.8f},
                        Case{0.45f, 1.0f, 0.9f}, Case{0.5f, 0.0f, 1.0f}, Case{0.55f, 1.0f, 0.9f},
                        Case{0.7f, 0.0f, 0.6f}}) {
    const MatchPairEvolveRule::HighlightRatios r = rule->GetHighlightRatios(c.timer);
    EXPECT_NEAR(r.ratio, c.ratio, 1e-4f) << c.timer;
    EXPECT_NEAR(r.ratioLoop, c.ratioLoop, 1e-4f) << c.timer;
  }

  DealPairs();
  Spread();
  std::vector<EvolveChip*> red = Of(ItemColor::Red);
  rule->ShowHighlightOnChips({red[0], red[1]}, false);
  float widest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    host::Host::Step(1.0f / 60.0f);
    widest = std::max(widest, red[0]->HighlightOffsetNow.x);
    EXPECT_NEAR(red[0]->HighlightRotationNow, 60.0f * red[0]->HighlightOffsetNow.x, 1e-3f);
  }
  EXPECT_GT(widest, 0.15f);
  EXPECT_EQ(Of(ItemColor::Green)[0]->HighlightScaleNow, 1.0f);

  Wait(0.4f);  // the swell is well up again
  EXPECT_GT(red[0]->HighlightScaleNow, 1.05f);
  rule->KillHighlight();
  for (EvolveChip* chip : red) {
    EXPECT_EQ(chip->HighlightOffsetNow, host::Vector2());
    EXPECT_EQ(chip->HighlightScaleNow, 1.0f);
    EXPECT_EQ(chip->HighlightRotationNow, 0.0f);
  }
  host::Host::Step(1.0f / 60.0f);
  EXPECT_EQ(ContainerScale(red[0]), host::Vector3(1.0f, 1.0f, 1.0f));
}

// A tapped coin shows fully for the first half of its second, then fades.
TEST_F(EvolveChipLookTest, ACoinShowsFullyForHalfItsFadeThenGoes) {
  // Nine groups: a shorter deal keeps no coin.
  Grid(8, 8);
  Chips(ItemColor::Red, 18);
  EvolveChip& coin = Chip(ItemColor::Red, 1, true);
  Deal(9);
  host::Host::Step(1.0f / 60.0f);
  Spread();
  ASSERT_NE(coin.Place(), nullptr);
  coin.CollectCoin();
  ASSERT_EQ(coin.Action(), Actions::CoinCollecting);
  Wait(0.45f);
  EXPECT_FLOAT_EQ(coin.BaseSprite->color().a, 1.0f);
  EXPECT_FLOAT_EQ(coin.ShadowSprite->color().a, kShadowAlpha);
  Wait(0.3f);
  EXPECT_NEAR(coin.BaseSprite->color().a, 0.5f, 0.05f);
  EXPECT_NEAR(coin.ShadowSprite->color().a, 0.5f * kShadowAlpha, 0.05f);
}

// The touch plays "Select"; a drag released over nothing plays "Unselect".
TEST_F(EvolveChipLookTest, ADragReleasedOverNothingPlaysUnselect) {
  host::AudioClip::Create("click", 0.1f);
  host::GameObject& audioObject = host::GameObject::Create("Audio");
  audioObject.SetActive(false);
  audioObject.AddComponent<AudioAssistant>().sounds = {{"Swap", "", "Swap", {"click"}},
                                                       {"SwapFailed", "", "SwapFailed", {"click"}}};
  host::GameObject& soundObject = host::GameObject::Create("RuleSound");
  soundObject.SetActive(false);
  auto& sound = soundObject.AddComponent<ContentSound>();
  sound.clips = {{"Select", "Swap"}, {"Unselect", "SwapFailed"}};
  sound.onlyDuringSession = false;
  soundObject.SetActive(true);
  rule->sound = host::Ref<ContentSound>(&sound);
  DealPairs();
  Spread();
  EvolveChip* chip = Of(ItemColor::Red)[0];
  const host::Vector2 at(chip->Place()->Pos.x, chip->Place()->Pos.y);
  AudioAssistant::mixBuffer.clear();
  rule->Control(true, true, false, at);
  EXPECT_EQ(AudioAssistant::mixBuffer, std::vector<std::string>{"Swap"});
  for (int i = 0; i < 10; ++i) rule->Control(false, true, false, host::Vector2(at.x, at.y + 3.0f));
  rule->Control(false, false, false, host::Vector2());
  EXPECT_EQ(AudioAssistant::mixBuffer, (std::vector<std::string>{"Swap", "SwapFailed"}));
}

}  // namespace
