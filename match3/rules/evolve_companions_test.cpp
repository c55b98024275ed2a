#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils.h"
#include "host/core/host.h"
#include "host/core/routine.h"
#include "host/ui/widgets.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/evolve_companions.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/pair_evolve_test_fixture.h"
#include "match3/story/limit_actions.h"
#include "title/zqk_service.h"

namespace {

using namespace pair_evolve_testing;

class EvolveCompanionsTest : public PairEvolveJoinTest {
 protected:
  void TearDown() override {
    ActionLimitInteractionAdvanced::ResetStatics();
    PairEvolveJoinTest::TearDown();
  }
  // The counter of the HUD with its label and the node flights land on.
  EvolveChipsTargetCounter& Counter() {
    host::GameObject& object = host::GameObject::Create("Counter");
    auto& counter = object.AddComponent<EvolveChipsTargetCounter>();
    host::GameObject& label = host::GameObject::Create("Count");
    label.transform().SetParent(&object.transform(), false);
    counter.counter = host::Ref<host::ui::Text>(&label.AddComponent<host::ui::Text>());
    host::GameObject& node = host::GameObject::Create("Target");
    node.transform().SetParent(&object.transform(), false);
    counter.nodeTarget = host::Ref<host::Transform>(&node.transform());
    return counter;
  }
  static bool Running(host::RoutineHandle h) { return host::RoutineScheduler::Main().IsRunning(h); }
};

// The targets left per type, -1 before anything is dealt; the counter shows
// them only under the title's rule, which also hides the counter's node.
TEST_F(EvolveCompanionsTest, TheTargetCounterShowsWhatIsLeftOnlyUnderTheTitlesRule) {
  struct Case {
    Types type;
    int steps;
    bool halves;
    int budget;
    int left;
  };
  for (const Case& c : {Case{Types::MatchingPair, 1, false, 2, 2}, Case{Types::Evolving, 2, false, 2, 2},
                        Case{Types::MatchingHalves, 1, true, 2, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Grid(8, 8);
    rule->Type = c.type;
    rule->PairMatchingUndealtRatio = 101;
    EXPECT_EQ(rule->GetTargetCounter(), -1);
    Chips(ItemColor::Red, 4, c.steps, c.halves);
    Deal(c.budget);
    host::Host::Step(1.0f / 60.0f);
    EXPECT_EQ(rule->GetTargetCounter(), c.left);
    TearDown();
    SetUp();
  }

  EvolveChipsTargetCounter& counter = Counter();
  session->rule = {};
  counter.ShowValue("7");
  EXPECT_EQ(counter.counter->text, "");  // no rule at all
  auto& kits = host::GameObject::Create("KitRule").AddComponent<MatchPairEvolveRule>();
  session->rule = host::Ref<LevelRule>(&kits);
  counter.ShowValue("7");
  EXPECT_EQ(counter.counter->text, "");  // the kit's own rule
  EXPECT_TRUE(counter.nodeTarget->gameObject().activeSelf());

  session->rule = host::Ref<LevelRule>(rule);
  counter.ShowValue("7");
  EXPECT_EQ(counter.counter->text, "");  // nothing dealt under the title's rule
  EXPECT_FALSE(counter.nodeTarget->gameObject().activeSelf());
  DealPairs();
  counter.ShowValue("7");
  EXPECT_EQ(counter.counter->text, "3");  // three pairs
}

// The bonus only lets a moment pass and is always complete.
TEST_F(EvolveCompanionsTest, TheBonusWaitsAMomentAndIsComplete) {
  auto& bonus = host::GameObject::Create("Bonus").AddComponent<EvolveChipBonus>();
  EXPECT_TRUE(bonus.IsComplete());
  EXPECT_NE(dynamic_cast<IDefault*>(&bonus), nullptr);
  const host::RoutineHandle turn = bonus.StartRoutine(bonus.Logic());
  host::Host::Step(0.03f);
  EXPECT_TRUE(Running(turn));
  host::Host::Step(0.03f);
  EXPECT_FALSE(Running(turn));
}

// A completed chip's flight carries copies of its pictures on the effect's
// layer and order; the chip's own icon goes and the effect's icon is off.
TEST_F(EvolveCompanionsTest, TheFlightCarriesACopyOfTheChipsPictures) {
  DealPairs();
  Spread();
  EvolveChip* chip = Of(ItemColor::Red)[0];
  const host::Vector3 at = chip->IconContainer->transform().position();
  host::GameObject& object = host::GameObject::Create("Flight");
  auto& effect = object.AddComponent<EvolveChipCollectionEffect>();
  host::GameObject& iconObject = host::GameObject::Create("Icon");
  iconObject.transform().SetParent(&object.transform(), false);
  auto& own = iconObject.AddComponent<host::SpriteRenderer>();
  own.SetSortingLayerName("Effects");
  own.SetSortingOrder(20);
  effect.icon = host::Ref<host::SpriteRenderer>(&own);

  effect.SetItem(chip, ItemColor::Unknown);
  EXPECT_EQ(object.transform().position(), at);
  EXPECT_FALSE(own.enabled());
  host::Transform* copy = Kestav::GameCore::Utils::GetChildByPath(&iconObject.transform(), "Icon");
  ASSERT_NE(copy, nullptr);
  host::Transform* base = Kestav::GameCore::Utils::GetChildByPath(copy, "Base");
  host::Transform* shadow = Kestav::GameCore::Utils::GetChildByPath(copy, "Shadow");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(shadow, nullptr);
  auto* baseRenderer = base->gameObject().GetComponent<host::SpriteRenderer>();
  auto* shadowRenderer = shadow->gameObject().GetComponent<host::SpriteRenderer>();
  EXPECT_EQ(baseRenderer->sortingLayerName(), "Effects");
  EXPECT_EQ(baseRenderer->sortingOrder(), 20 + chip->BaseOrderOffset);
  EXPECT_EQ(shadowRenderer->sortingOrder(), 20 + chip->ShadowOrderOffset);
  EXPECT_EQ(baseRenderer->sprite(), picture);
  // The copy is a picture only: no touch shape flies with it.
  EXPECT_TRUE(object.GetComponentsInChildren<host::PolygonCollider2D>(true).empty());
  EXPECT_FALSE(chip->IconContainer->gameObject().activeSelf());
  EXPECT_EQ(chip->Collider(), nullptr);
}

// The tutorial's highlight wiggles the chips of the slots; it hides once the
// input limit of its start changes, and on a pair-evolve level it keeps
// showing while no limit was active at its start.
TEST_F(EvolveCompanionsTest, TheSlotHighlightWigglesTheChipsOfItsSlotsUntilItsLimitGoes) {
  DealPairs();
  Spread();
  std::vector<EvolveChip*> red = Of(ItemColor::Red);
  auto slots = std::make_shared<std::vector<int2>>();
  for (EvolveChip* c : {red[0], red[1]}) slots->push_back(c->slot()->position);

  using Limits = ActionLimitInteractionAdvanced::LimitTypes;
  Limits& limit = ActionLimitInteractionAdvanced::activeLimitType;
  limit = Limits::Coin;
  auto& highlight = host::GameObject::Create("GrelmEvolveSlotHighlight").AddComponent<EvolveSlotHighlight>();
  highlight.autohide = true;
  (void)highlight.StartRoutine(highlight.Show(slots));
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(highlight.IsShown());
  ASSERT_TRUE(rule->isHighlighting);
  EXPECT_FALSE(rule->isHighlightingAutoHiding);
  EXPECT_EQ(rule->highlightingChipPlaces.size(), 2u);
  Wait(0.5f);
  EXPECT_TRUE(highlight.IsShown());
  limit = Limits::MapShop;
  Wait(0.1f);
  EXPECT_FALSE(highlight.IsShown());
  EXPECT_TRUE(!rule->isHighlighting || rule->isHighlightingFading);

  limit = Limits::NoActive;
  auto& free = host::GameObject::Create("GrelmEvolveSlotHighlight").AddComponent<EvolveSlotHighlight>();
  free.autohide = true;
  (void)free.StartRoutine(free.Show(slots));
  Wait(1.0f);
  EXPECT_TRUE(free.IsShown());
  // Hiding with kill destroys the highlight: look through a Ref, never the old reference.
  host::Ref<EvolveSlotHighlight> freeRef(&free);
  (void)free.StartRoutine(free.Hide(true));
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(!freeRef || !freeRef->IsShown());
  host::Host::Step(1.0f / 60.0f);
  EXPECT_FALSE(freeRef) << "a killed highlight goes";
}

// The tester log names the first coin and the first pair collected, and the
// first drag that joins nothing, with the chip's slot.
TEST_F(EvolveCompanionsTest, TheTesterLogNamesTheFirstCollectedChipsAndDrags) {
  Qv::ZQKService::xIsTestLogOn = true;
  // Nine groups, so the deal keeps the coin.
  Grid(8, 8);
  Chips(ItemColor::Red, 2);
  Chips(ItemColor::Blue, 2);
  Chips(ItemColor::Green, 14);
  EvolveChip& coin = Chip(ItemColor::Red, 1, true);
  Deal(9);
  host::Host::Step(1.0f / 60.0f);
  Spread();
  ASSERT_NE(coin.slot(), nullptr);
  rule->mode = PlayingMode::Wait;
  const std::string coinSlot = coin.slot()->position.ToString();
  Tap(coin.Place()->Pos);
  const std::string& text = Qv::ZQKService::xTestLogBuilder;
  EXPECT_NE(text.find("Evolve chip first collected: coin:True, evolve:False, name:" + coin.name() + ", slot:" + coinSlot),
            std::string::npos)
      << text;

  std::vector<EvolveChip*> red;
  for (EvolveChip* c : Of(ItemColor::Red))
    if (!c->IsCoin) red.push_back(c);
  ASSERT_EQ(red.size(), 2u);
  ASSERT_TRUE(rule->Joining(red));
  EXPECT_NE(text.find("Evolve chip first collected: coin:False, evolve:False"), std::string::npos) << text;

  EvolveChip* blue = Of(ItemColor::Blue)[0];
  const std::string blueSlot = blue->slot()->position.ToString();
  const host::Vector2 at(blue->Place()->Pos.x, blue->Place()->Pos.y);
  rule->Control(true, true, false, at);
  for (int i = 0; i < 10; ++i) rule->Control(false, true, false, host::Vector2(at.x, at.y + 3.0f));
  rule->Control(false, false, false, host::Vector2());
  EXPECT_NE(text.find("Evolve chip dragged, evolving:False, joining:False, name:" + blue->name() + ", slot:" + blueSlot),
            std::string::npos)
      << text;
}

}  // namespace
