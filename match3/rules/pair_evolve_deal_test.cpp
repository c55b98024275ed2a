#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "core/urandom.h"
#include "host/core/random.h"
#include "host/physics2d/collider2d.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "match3/field/slot.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/story/dialogue.h"
#include "match3/session/session_info.h"
#include "match3/rules/pair_evolve_test_fixture.h"
#include "match3/session/session_test_fixture.h"

using int2 = Kestav::GameCore::int2;
using Actions = EvolveChip::Actions;
using Types = MatchPairEvolveRule::Types;

namespace {

using namespace pair_evolve_testing;

// ---- the deal ---------------------------------------------------------------------

TEST_F(PairEvolveFixture, ABudgetOfNoneOrTooFewChipsOfEachColourDealNothing) {
  struct Case {
    const char* name;
    int budget;
    int perColour;
  } cases[] = {{"budget 0", 0, 4}, {"one chip of each colour", 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid(5, 5);
    Chips(ItemColor::Red, c.perColour);
    Chips(ItemColor::Green, c.perColour);
    Chip(ItemColor::Red, 1, true);
    Deal(c.budget);
    EXPECT_TRUE(Dealt().empty());
    EXPECT_EQ(rule->GetTargetCounter(), -1);
    // Nothing was dealt, so every chip, the coin included, is gone.
    EXPECT_EQ(Kestav::GameCore::ILiveContent::GetAll<EvolveChip>().size(), 0u);
    TearDown();
    SetUp();
  }
}

// Coins hide only under chips whose order is below half the orders the deal
// ran through: with the default step that is 2 x the number of groups
// against a starting order of 16, so a deal needs 9 groups to keep a coin;
// otherwise it goes with the undealt chips.
TEST_F(PairEvolveFixture, OnlyADealOfNineGroupsOrMoreKeepsItsCoin) {
  const struct {
    int groups;
    bool kept;
  } cases[] = {{4, false}, {8, false}, {9, true}};
  for (const auto& c : cases) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << c.groups << " groups, seed " << seed);
      host::Random::InitState(seed);
      Grid(6, 6);
      Chips(ItemColor::Red, 6);
      Chips(ItemColor::Blue, 6);
      Chips(ItemColor::Green, 6);
      Chip(ItemColor::Red, 1, true);
      Deal(c.groups);
      std::set<int> orders;
      for (EvolveChipPlace* p : Dealt())
        if (!p->Chip->IsCoin) orders.insert(p->Order);
      ASSERT_EQ(orders.size(), static_cast<std::size_t>(c.groups));
      EXPECT_EQ(*orders.begin(), 16);
      ASSERT_EQ(rule->GetCoinCounter(), c.kept ? 1 : 0);
      if (c.kept) {
        // Under the first group's chip: half an order below it.
        const auto coins = rule->GetPlaces(static_cast<int>(MatchPairEvolveRule::GetPlacesFilters::Coin));
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0]->Order, 16 - rule->OrderStep / 2);
      }
      TearDown();
      SetUp();
    }
  }
}

// Chips of one colour and step keep their distance from each other while
// the positions last. The distance is kept between a chip and the slot
// positions the next one may take; the pull of every position towards the
// centre (by f = (field - chip) / field) then shortens it by at most
// (1 - f) of the earlier chip's distance from the centre, with Offset 0.
TEST_F(PairEvolveFixture, SameChipsKeepTheirDistance) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    host::Random::InitState(seed);
    Grid(10, 10);
    rule->Offset = 0.0f;
    rule->MatchingChipDistance = 2;
    // Only slots that hold a chip give positions: a hundred, six dealt.
    Chips(ItemColor::Red, 100);
    Deal(3);
    const std::vector<EvolveChipPlace*> places = Dealt();
    ASSERT_EQ(places.size(), 6u);
    const float size = 0.4f;
    const float spacing = std::sqrt(2.0f) * size * 2.0f;
    const float f = std::min((rule->fieldSize.x - size) / rule->fieldSize.x, (rule->fieldSize.y - size) / rule->fieldSize.y);
    auto fromCentre = [this](const EvolveChipPlace* p) {
      return std::hypot(p->Pos.x - rule->fieldCenter.x, p->Pos.y - rule->fieldCenter.y);
    };
    for (std::size_t i = 0; i < places.size(); ++i)
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        const float d = std::hypot(places[i]->Pos.x - places[j]->Pos.x, places[i]->Pos.y - places[j]->Pos.y);
        const float bound = f * spacing - (1.0f - f) * std::max(fromCentre(places[i]), fromCentre(places[j]));
        EXPECT_GE(d, bound - 1e-4f) << i << " " << j;
      }
    TearDown();
    SetUp();
  }
}

// In evolving levels every target is split once before any chip is split a
// second time, and each split hangs one step lower under its parent.
TEST_F(PairEvolveFixture, EvolvingTargetsAreEachSplitOnceBeforeASecondSplit) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    for (int budget : {4, 5, 6, 8}) {
      SCOPED_TRACE(std::to_string(seed) + " budget " + std::to_string(budget));
      host::Random::InitState(seed);
      Grid(8, 8);
      rule->Type = Types::Evolving;
      Chips(ItemColor::Red, 8, 3);
      Chips(ItemColor::Green, 8, 3);
      Deal(budget);
      std::vector<EvolveChipPlace*> targets;
      std::vector<EvolveChipPlace*> all = rule->GetPlaces(0);
      for (EvolveChipPlace* p : all)
        if (p->IsStepTarget) targets.push_back(p);
      const bool anySecond = std::any_of(all.begin(), all.end(), [](EvolveChipPlace* p) {
        return !p->IsStepTarget && p->LinkedChildren() > 0;
      });
      const bool allSplit = std::all_of(targets.begin(), targets.end(),
                                        [](EvolveChipPlace* p) { return p->LinkedChildren() > 0; });
      if (anySecond) {
        EXPECT_TRUE(allSplit);
      }
      for (EvolveChipPlace* p : all)
        for (const host::Ref<EvolveChipPlace>& c : p->Children)
          if (c) {
            EXPECT_EQ(c->StepIndex, p->StepIndex - 1);
            EXPECT_EQ(c->Parent.get(), p);
          }
      // Split targets keep an empty place; whole ones still hold their chip.
      for (EvolveChipPlace* t : targets) EXPECT_EQ(t->Chip.get() == nullptr, t->LinkedChildren() > 0);
      EXPECT_EQ(rule->GetTargetCounter(), static_cast<int>(targets.size()));
      TearDown();
      SetUp();
    }
  }
}

// A split takes the target's own chip and MatchNumber - 1 pool chips, but a
// colour whose pool holds fewer than MatchNumber chips is dropped first.
TEST_F(PairEvolveFixture, ASplitNeedsMatchNumberPoolChipsOfItsColour) {
  struct Case {
    int chips;     // of the one colour; one becomes the target
    int children;  // under the target after the deal
  } cases[] = {{2, 0}, {3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chips);
    host::Random::InitState(1);
    Grid(6, 6);
    rule->Type = Types::Evolving;
    Chips(ItemColor::Red, c.chips, 3);
    Deal(4);
    std::vector<EvolveChipPlace*> targets;
    for (EvolveChipPlace* p : rule->GetPlaces(0))
      if (p->IsStepTarget) targets.push_back(p);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->LinkedChildren(), c.children);
    TearDown();
    SetUp();
  }
}

// With repeats switched off, a halves deal draws each key of the queue once
// and then ends; each pair is dealt as sides 1 and 2.
TEST_F(PairEvolveFixture, HalvesDrawEachKeyOnce) {
  // A draw of the repeat chance as high as the ratio would repeat a key:
  // this generator state gave one when the draw reached 101.
  Kestav::GameCore::URandom::main().SetLast(37);
  Grid(8, 8);
  rule->Type = Types::MatchingHalves;
  rule->PairMatchingUndealtRatio = 101;
  Chips(ItemColor::Red, 8, 2, true);
  Chips(ItemColor::Green, 8, 2, true);
  Deal(20);
  std::map<int, std::vector<int>> sides;
  for (EvolveChipPlace* p : Dealt()) sides[MatchPairEvolveRule::GroupKey(p->Chip->color(), p->StepIndex)].push_back(p->Chip->HalfSide());
  EXPECT_EQ(sides.size(), 4u);
  for (auto& [key, s] : sides) {
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, (std::vector<int>{1, 2})) << key;
  }
}

// ---- joins ---------------------------------------------------------------------------

TEST_F(PairEvolveJoinTest, ATapThenATapOnItsMatchJoinsAndATapElsewhereMovesTheSelection) {
  DealPairs();
  Spread();
  std::vector<EvolveChip*> red = Of(ItemColor::Red);
  std::vector<EvolveChip*> green = Of(ItemColor::Green);
  ASSERT_EQ(red.size(), 4u);
  ASSERT_EQ(green.size(), 2u);
  Tap(red[0]->Place()->Pos);
  EXPECT_TRUE(rule->IsSelected(red[0]->Place()));
  Tap(green[0]->Place()->Pos);
  EXPECT_TRUE(rule->IsSelected(green[0]->Place()));
  EXPECT_EQ(green[0]->Action(), Actions::Selected);
  Tap(green[1]->Place()->Pos);
  EXPECT_EQ(green[0]->Action(), Actions::Joining);
  EXPECT_EQ(green[1]->Action(), Actions::Joining);
  EXPECT_FALSE(rule->IsSelected());
  // The pair goes in 0.3 s, then the target lies 0.5 s before it is hit.
  Wait(0.25f);
  EXPECT_EQ(green[1]->Action(), Actions::Joining);
  Wait(0.1f);
  EXPECT_NE(green[1]->Action(), Actions::Joining);
  Wait(0.3f);
  ASSERT_TRUE(green[1]->Place() != nullptr || green[0]->Place() != nullptr);
  EXPECT_EQ(rule->GetTargetCounter(), 2);
}

TEST_F(PairEvolveJoinTest, JoinsThatBreakAConditionAreRefused) {
  Grid(8, 8);
  rule->Type = Types::MatchingHalves;
  rule->PairMatchingUndealtRatio = 101;
  Chips(ItemColor::Red, 4, 2, true);
  Chip(ItemColor::Red, 2, true, true);
  Deal(4);
  host::Host::Step(1.0f / 60.0f);
  std::map<int, std::vector<EvolveChip*>> bySide;
  EvolveChip* coin = nullptr;
  std::vector<EvolveChip*> chips;
  for (EvolveChipPlace* p : Dealt()) {
    if (p->Chip->IsCoin) {
      coin = p->Chip.get();
      continue;
    }
    chips.push_back(p->Chip.get());
  }
  ASSERT_EQ(chips.size(), 4u);
  EvolveChip* step0side1 = nullptr;
  EvolveChip* step0side2 = nullptr;
  EvolveChip* step1 = nullptr;
  for (EvolveChip* c : chips) {
    if (c->Place()->StepIndex == 0 && c->HalfSide() == 1) step0side1 = c;
    if (c->Place()->StepIndex == 0 && c->HalfSide() == 2) step0side2 = c;
    if (c->Place()->StepIndex == 1) step1 = c;
  }
  ASSERT_NE(step0side1, nullptr);
  ASSERT_NE(step0side2, nullptr);
  ASSERT_NE(step1, nullptr);
  struct Case {
    const char* name;
    std::vector<EvolveChip*> chips;
  } refused[] = {
      {"one side twice", {step0side1, step0side1}},
      {"another step", {step0side1, step1}},
      {"a coin", {coin, step0side1}},
      {"too few", {step0side1}},
  };
  for (const Case& c : refused) EXPECT_FALSE(rule->Joining(c.chips)) << c.name;
  // Three per join refuses the finger's pair joins; the player's group join
  // asks the rule's own count.
  rule->MatchNumber = 3;
  EXPECT_FALSE(rule->Joining(step0side2->Place(), step0side1->Place()));
  rule->MatchNumber = 2;
  EXPECT_TRUE(rule->Joining(step0side2->Place(), step0side1->Place()));
}

// Two children of one parent rebuild it: the evolved chip moves onto the
// parent place, where the first chip lay, and the children's places go.
TEST_F(PairEvolveFixture, TwoChildrenOfOneParentFillIt) {
  Grid(8, 8);
  rule->Type = Types::Evolving;
  Chips(ItemColor::Red, 3, 2);  // the target, then the MatchNumber its split needs
  Deal(2);
  host::Host::Step(1.0f / 60.0f);
  std::vector<EvolveChipPlace*> all = rule->GetPlaces(0);
  ASSERT_EQ(all.size(), 3u);
  EvolveChipPlace* parent = nullptr;
  for (EvolveChipPlace* p : all)
    if (p->IsStepTarget) parent = p;
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->LinkedChildren(), 2);
  EvolveChip* a = parent->Children[0]->Chip.get();
  EvolveChip* b = parent->Children[1]->Chip.get();
  const host::Vector3 first = a->Place()->Pos;
  EXPECT_EQ(rule->GetTargetCounter(), 1);
  ASSERT_TRUE(rule->Joining({a, b}));
  // The last child with the parent still whole is the one that moves up.
  EXPECT_EQ(b->Place(), parent);
  EXPECT_EQ(a->Place(), nullptr);
  EXPECT_FLOAT_EQ(parent->Pos.x, rule->FitChipPos(b, first).x);
  EXPECT_FLOAT_EQ(parent->Pos.y, rule->FitChipPos(b, first).y);
  EXPECT_EQ(rule->GetPlaces(0).size(), 1u);
  EXPECT_TRUE(b->IsTarget());
}

// A step with a fixed score scores it whatever the combo; others take the
// combo table.
TEST_F(PairEvolveFixture, AFixedStepScoreIgnoresTheCombo) {
  for (int fixed : {1, 5}) {
    SCOPED_TRACE(fixed);
    Grid(8, 8);
    EvolveChip& a = Chip(ItemColor::Red);
    EvolveChip& b = Chip(ItemColor::Red);
    for (EvolveChip* c : {&a, &b}) c->Colors[0].Steps[0].Score = fixed;
    Deal(1);
    host::Host::Step(1.0f / 60.0f);
    rule->comboScoreTimer = 1.0f;
    rule->comboScoreIndex = 4;  // the next quick evolution would score 10
    const host::Ref<EvolveChip> partner(&b);
    ASSERT_TRUE(rule->Joining({&a, &b}));
    Wait(0.7f);
    EXPECT_EQ(a.score, fixed == 5 ? 5 : 10);
    EXPECT_EQ(rule->comboScoreIndex, fixed == 5 ? 4 : 5);
    // The partner left silently.
    EXPECT_FALSE(partner);
    TearDown();
    SetUp();
  }
}

// A touch that moves less than the threshold is a tap; a drag trails the
// finger by a quarter a frame and stays inside the field box, and released
// over nothing it joins nothing and keeps the chip where it was dropped.
TEST_F(PairEvolveJoinTest, DragsBelowTheThresholdAreTapsAndDragsStayInTheBox) {
  DealPairs();
  Spread();
  EvolveChip* chip = Of(ItemColor::Red)[0];
  EvolveChipPlace* place = chip->Place();
  const host::Vector3 start = place->Pos;
  const host::Vector2 at(start.x, start.y);
  rule->Control(true, true, false, at);
  rule->Control(false, true, false, host::Vector2(at.x + 0.05f, at.y));
  EXPECT_FALSE(rule->IsDragging());
  rule->Control(false, false, false, host::Vector2());
  EXPECT_TRUE(rule->IsSelected(place));
  EXPECT_EQ(place->Pos, start);

  rule->Control(true, true, false, at);
  const host::Vector2 far(at.x - 40.0f, at.y - 40.0f);
  rule->Control(false, true, false, far);
  EXPECT_TRUE(rule->IsDragging());
  // A quarter of the way, clamped to the box.
  const host::Vector3 fitted = rule->FitChipPos(chip, host::Vector3(at.x - 10.0f, at.y - 10.0f, place->Pos.z));
  EXPECT_FLOAT_EQ(place->Pos.x, fitted.x);
  EXPECT_FLOAT_EQ(place->Pos.y, fitted.y);
  for (int i = 0; i < 30; ++i) rule->Control(false, true, false, far);
  const host::Vector2 half(chip->Size().x / 2.0f, chip->Size().y / 2.0f);
  EXPECT_FLOAT_EQ(place->Pos.x, rule->fieldMin.x + half.x);
  EXPECT_FLOAT_EQ(place->Pos.y, rule->fieldMin.y + half.y);
  const host::Vector3 dropped = place->Pos;
  rule->Control(false, false, false, host::Vector2());
  EXPECT_FALSE(rule->IsDragging());
  EXPECT_EQ(chip->Place(), place);
  EXPECT_EQ(place->Pos, dropped);
  EXPECT_TRUE(rule->IsSelected(place));
}

// The two chips of a group are dealt level with each other. Dragged onto its
// partner, a chip of the group dealt highest (the first of the two the stack
// meets, the hardest case) still goes above it, finds it beneath and joins.
TEST_F(PairEvolveJoinTest, AChipOfTheTopGroupDraggedOntoItsPartnerJoinsIt) {
  DealPairs();
  std::vector<EvolveChipPlace*> top;
  for (EvolveChipPlace* p : Dealt())
    if (top.empty() || p->Order > top.front()->Order)
      top = {p};
    else if (p->Order == top.front()->Order)
      top.push_back(p);
  ASSERT_EQ(top.size(), 2u);
  ASSERT_EQ(top[0]->Pos.z, top[1]->Pos.z);
  EvolveChip* dragged = top[0]->Chip.get();
  EvolveChip* partner = top[1]->Chip.get();
  // Side by side in the middle of the box, the others out of the way.
  const host::Vector2 c = rule->fieldCenter;
  for (EvolveChipPlace* p : Dealt()) {
    const float x = p == top[0] ? c.x - 0.6f : p == top[1] ? c.x + 0.6f : p->Pos.x + 20.0f;
    p->Pos = host::Vector3(x, c.y, p->Pos.z);
    rule->RefreshPlace(p);
  }
  host::Host::Step(1.0f / 60.0f);
  const host::Vector3 from = top[0]->Pos, to = top[1]->Pos;
  rule->Control(true, true, false, host::Vector2(from.x, from.y));
  for (int i = 0; i < 30; ++i) rule->Control(false, true, false, host::Vector2(to.x, to.y));
  ASSERT_TRUE(rule->IsDragging());
  EXPECT_LT(top[0]->Pos.z, top[1]->Pos.z) << "the dragged chip did not go above its partner";
  rule->Control(false, false, false, host::Vector2());
  EXPECT_EQ(dragged->Action(), Actions::Joining);
  EXPECT_EQ(partner->Action(), Actions::Joining);
}

// After HintDelay seconds of Wait the hint shows the group lying highest in
// the stack; a tutorial's input limit or hints switched off keep it away.
TEST_F(PairEvolveJoinTest, TheHintShowsAfterItsDelayOfWaitUnlessLimitedOrOff) {
  struct Case {
    const char* name;
    bool limit;
    bool hints;
    bool shown;
  } cases[] = {{"plain", false, true, true}, {"tutorial limit", true, true, false}, {"hints off", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealPairs();
    if (c.limit)
      Slot::interactive = std::vector<int2>{};
    else
      Slot::interactive.reset();
    session->settings.showHints = c.hints;
    rule->mode = PlayingMode::Wait;
    rule->StartRoutine(rule->SessionModes(PlayingMode::Wait));
    Wait(24.5f);
    EXPECT_FALSE(rule->isHighlighting);
    Wait(1.0f);
    EXPECT_EQ(rule->isHighlighting, c.shown);
    if (c.shown) {
      std::vector<EvolveChip*> best = rule->FindMatchingChips(true);
      ASSERT_EQ(rule->highlightingChipPlaces.size(), 2u);
      for (const host::Ref<EvolveChipPlace>& p : rule->highlightingChipPlaces)
        EXPECT_NE(std::find(best.begin(), best.end(), p->Chip.get()), best.end());
    }
    Slot::interactive.reset();
    TearDown();
    SetUp();
  }
}

// While a tutorial shows its highlight, a tap on another chip selects
// nothing and is answered: the highlighted chips start their wiggle again
// at once. Without a dialogue the same tap is the player's own choice.
TEST_F(PairEvolveJoinTest, ATapBesideATutorialsHighlightStartsItsWiggleAgain) {
  for (const bool dialogue : {true, false}) {
    SCOPED_TRACE(dialogue ? "in a tutorial" : "in play");
    DealPairs();
    Spread();
    rule->mode = PlayingMode::Wait;
    const std::vector<EvolveChip*> red = Of(ItemColor::Red);
    rule->ShowHighlightOnChips({red[0], red[1]}, false);
    Wait(0.1f);
    Dialogue::dialogShowingCounter = dialogue ? 1 : 0;
    EvolveChip* green = Of(ItemColor::Green).front();
    Tap(green->Place()->Pos);
    EXPECT_EQ(rule->IsSelected(green->Place()), !dialogue);
    if (dialogue) {
      EXPECT_FLOAT_EQ(rule->highlightingTimer, rule->WiggleStart());
    }
    EXPECT_EQ(rule->isHighlightingFading, !dialogue);
    Dialogue::dialogShowingCounter = 0;
    TearDown();
    SetUp();
  }
}

// A completed target lies at least half a second, and until the machine is
// in Wait, before it is hit (spending a move) and the rule turns to
// Matching; a tapped coin fades for a second and leaves silently.
TEST_F(PairEvolveJoinTest, ATargetWaitsForWaitBeforeItsHitAndACoinFadesForASecond) {
  // Nine groups, so the deal keeps the coin.
  Grid(8, 8);
  Chips(ItemColor::Red, 2);
  Chips(ItemColor::Blue, 2);
  Chips(ItemColor::Green, 14);
  Chip(ItemColor::Red, 1, true);
  Deal(9);
  host::Host::Step(1.0f / 60.0f);
  Spread();
  std::vector<EvolveChip*> red;
  EvolveChip* coin = nullptr;
  for (EvolveChipPlace* p : Dealt()) {
    if (p->Chip->IsCoin)
      coin = p->Chip.get();
    else if (p->Chip->color() == ItemColor::Red)
      red.push_back(p->Chip.get());
  }
  ASSERT_EQ(red.size(), 2u);
  ASSERT_NE(coin, nullptr);
  const host::Ref<EvolveChip> kept(red[0]);
  ASSERT_TRUE(rule->Joining(red));
  Wait(0.3f + 0.25f + 0.6f);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Action(), Actions::Collecting);  // the machine is not in Wait
  const int moves = session->GetMovesCount();
  rule->mode = PlayingMode::Wait;
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(!kept || kept->destroying());
  EXPECT_EQ(rule->GetMode(), PlayingMode::Matching);
  // The collected target spends one of the level's moves, as it is hit.
  EXPECT_EQ(session->GetMovesCount(), moves - 1);

  rule->mode = PlayingMode::Wait;
  const host::Ref<EvolveChip> tapped(coin);
  Tap(coin->Place()->Pos);
  ASSERT_TRUE(tapped);
  EXPECT_EQ(coin->Action(), Actions::CoinCollecting);
  Wait(0.9f);
  EXPECT_TRUE(tapped);
  Wait(0.2f);
  EXPECT_FALSE(tapped);
  EXPECT_EQ(rule->GetCoinCounter(), 0);
  // A coin is no target: it spends no move.
  EXPECT_EQ(session->GetMovesCount(), moves - 1);
}

}  // namespace
