/*
 * Checks the obstacles and their reactions on a real 9 by 9 board, without a level being played.
 * The fixture builds the field, the content templates and a session; tests place contents by hand,
 * then raise a destruction, hit a slot, start a mix or drive a reaction frame by frame. Results
 * are read back as cells, counts, score and moves. Tests that loop over cases call TearDown and
 * SetUp themselves, so references to contents made in one round must not be used in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/live_content.h"
#include "core/urandom.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"
#include "match3/content/content_types.h"
#include "match3/content/ice.h"
#include "match3/content/obstacle_chips.h"
#include "match3/content/reactions.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_effect.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/level_design.h"
#include "match3/session/project.h"
#include "match3/session/reaction.h"
#include "match3/session/session_info.h"

namespace {

using field_test::TestBlock;
using field_test::TestChip;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

// An effect that is over at once but stays in the scene.
class LingeringEffect : public IEffect {
 public:
  // Keeps the object in the scene after completion, so a wait on this effect can end only through
  // IsComplete.
  LingeringEffect() { killAfterLifetime = false; }
  bool IsComplete() override { return true; }
  void Launch() override {}
};

// Lava and ice need registered templates because the code under test creates them through
// FieldAssistant::Add; the other contents are made directly by the tests.
class ObstaclesTest : public field_test::FieldFixture {
 protected:
  // The base fixture is set up first, since the rest builds on it. The design set last is what
  // SetMoves writes its count into, so it must exist before a test calls that.
  void SetUp() override {
    FieldFixture::SetUp();
    RegisterContentTypes(host::TypeRegistry::Main());
    AddScoreNumbers();
    host::GameObject& fieldObject = host::GameObject::Create("Field");
    field = &fieldObject.AddComponent<FieldAssistant>();
    host::GameObject& folder = host::GameObject::Create("SceneFolder");
    field->sceneFolder = host::Ref<host::Transform>(&folder.transform());
    AddToRegistry(Template<LavaChip>("LavaChip"));
    AddToRegistry(Template<Ice>("Ice"));
    MakeBoard(9, 9);
    SessionInfo::current()->SetDesign(std::make_unique<LevelDesign>());
  }

  TestChip& Chip(int x, int y, int points = 10) {
    TestChip& chip = Make<TestChip>("Chip", At(x, y));
    chip.reward = points;
    return chip;
  }
  // A chip in the cell whose destruction by a match (or another reason) begins.
  void DestroyBeside(ISlotContent& chip, HitReason reason) {
    // The listeners receive only the chip, so the reason has to be stored in it before the event
    // is raised. The chip itself does not start breaking here.
    chip.context = HitContext(reason);
    Project::onSlotContentPrepareToDestroy.Raise(&chip);
  }
  static int Score() { return SessionInfo::current()->GetScore(); }
  static void Run(int frames) {
    // Each frame is 0.05 s, so Run(10) plays half a second.
    for (int i = 0; i < frames; ++i) host::Host::Step(0.05f);
  }
  // Runs a reaction to its end, a frame of 0.05 s per wait; the last
  // result it gave (Complete when none).
  static ReactionResult Drive(Reaction& reaction) {
    host::Routine logic = reaction.React();
    ReactionResult result = ReactionResult::Complete;
    for (int frames = 0; logic.MoveNext(); ++frames) {
      // A plain wait yields nullptr, which is no ReactionResult, so the last real result is kept.
      if (const ReactionResult* said = logic.Current().As<ReactionResult>()) result = *said;
      // A guard against a reaction that never finishes: after about 20 s of game time the test
      // fails instead of hanging.
      if (frames > 400) {
        ADD_FAILURE() << "the reaction does not end";
        break;
      }
      host::Host::Step(0.05f);
    }
    return result;
  }
  template <class T>
  static std::vector<int2> CellsOf() {
    // Contents that are breaking or have no slot are left out. Sorting by x, then y, makes the
    // comparisons independent of the order of creation.
    std::vector<int2> cells;
    for (T* item : ILiveContent::GetAll<T>())
      if (!item->destroying() && item->slot() != nullptr) cells.push_back(item->slot()->position);
    std::sort(cells.begin(), cells.end(), [](int2 a, int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
  }
  static int Moves() { return SessionInfo::current()->GetMovesCount(); }
  static void SetMoves(int moves) { SessionInfo::current()->design()->movesCount = moves; }

  FieldAssistant* field = nullptr;
};

// The first case breaks the stone; each other case changes one condition of it, so a failure
// points at the condition that is no longer checked.
TEST_F(ObstaclesTest, StoneBreaksOnlyForAChipMatchedStraightBesideIt) {
  struct Case {
    const char* what;
    int2 cell;
    HitReason reason;
    bool stoneNeighbour;
    bool covered;
    bool breaks;
  };
  // The stone is at (2, 2): the cell (3, 2) shares a side with it, while (3, 3) only touches its
  // corner.
  const Case cases[] = {
      {"a chip matched beside it", {3, 2}, HitReason::Matching, false, false, true},
      {"a chip matched diagonally", {3, 3}, HitReason::Matching, false, false, false},
      {"a chip blasted beside it", {3, 2}, HitReason::BombExplosion, false, false, false},
      {"a chip hit by a reaction beside it", {3, 2}, HitReason::Reaction, false, false, false},
      {"a stone matched beside it", {3, 2}, HitReason::Matching, true, false, false},
      {"a chip matched beside it while a block covers it", {3, 2}, HitReason::Matching, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoneChip& stone = Make<StoneChip>("Stone", At(2, 2));
    if (c.covered) Make<TestBlock>("Block", At(2, 2));
    // Lava serves as the stone neighbour, which also shows that the check covers types derived
    // from StoneChip.
    ISlotContent* neighbour = c.stoneNeighbour ? static_cast<ISlotContent*>(&Make<LavaChip>("Lava", At(c.cell.x, c.cell.y)))
                                               : &Chip(c.cell.x, c.cell.y);
    DestroyBeside(*neighbour, c.reason);
    EXPECT_EQ(stone.destroying(), c.breaks);
    // A fresh board for each case, so no stone from an earlier one is left listening or holding
    // the cell.
    TearDown();
    SetUp();
  }
}

TEST_F(ObstaclesTest, StoneBesideTwoMatchedChipsBreaksAndScoresOnce) {
  StoneChip& stone = Make<StoneChip>("Stone", At(2, 2));
  TestChip& left = Chip(1, 2);
  TestChip& above = Chip(2, 3);
  const int before = Score();
  DestroyBeside(left, HitReason::Matching);
  // The second event finds the stone already breaking and is ignored, so the score rises by 1 and
  // not by 2.
  DestroyBeside(above, HitReason::Matching);
  EXPECT_TRUE(stone.destroying());
  EXPECT_EQ(Score() - before, stone.destroyReward());
}

TEST_F(ObstaclesTest, IceStaysWholeBesideABreakingStone) {
  Chip(2, 2);
  Ice& ice = Make<Ice>("Ice", At(2, 2));
  StoneChip& stone = Make<StoneChip>("Stone", At(3, 2));
  // Both neighbours of the ice are given the same reason, Matching, so only their kind can make
  // the difference.
  DestroyBeside(stone, HitReason::Matching);
  EXPECT_FALSE(ice.destroying());
  // The counter-check: the ice could break all along, and a matched plain chip does it.
  DestroyBeside(Chip(1, 2), HitReason::Matching);
  EXPECT_TRUE(ice.destroying());
}

TEST_F(ObstaclesTest, LavaRestsAfterAMoveThatBrokeLavaThenSpreadsByOne) {
  Make<LavaChip>("Lava", At(4, 4));
  Make<LavaChip>("Lava", At(0, 0));
  // Plain chips on all four sides of (4, 4) and on both sides of the corner that lie on the board,
  // so the lava has somewhere to grow and only the flag can hold it back.
  for (int2 cell : {int2(3, 4), int2(5, 4), int2(4, 3), int2(4, 5), int2(1, 0), int2(0, 1)}) Chip(cell.x, cell.y);
  HitContext hit(HitReason::BombExplosion);
  At(0, 0)->Hit(&hit);
  // The crushed flag is raised in OnEndDestroying, so the hit lava needs these frames to finish
  // breaking before the reaction looks.
  Run(10);
  LavaChipReaction reaction;
  EXPECT_EQ(Drive(reaction), ReactionResult::Complete);
  EXPECT_EQ(CellsOf<LavaChip>(), (std::vector<int2>{{4, 4}}));
  // The first run used up the flag, so the second one spreads.
  EXPECT_EQ(Drive(reaction), ReactionResult::Gravity);
  const std::vector<int2> lava = CellsOf<LavaChip>();
  // An assertion that stops the test, because the next line reads two elements.
  ASSERT_EQ(lava.size(), 2u);
  const int2 grown = lava[0] == int2(4, 4) ? lava[1] : lava[0];
  EXPECT_EQ(grown.FourSideDistanceTo(int2(4, 4)), 1) << grown.ToString();
}

TEST_F(ObstaclesTest, LavaNeverSpreadsUnderABlockOrOntoAChipThatCannotBreak) {
  Make<LavaChip>("Lava", At(4, 4));
  Chip(3, 4);
  Make<TestBlock>("Block", At(3, 4));
  Make<StoneChip>("Stone", At(5, 4));  // destroyable: the only target
  Make<LavaChip>("Lava", At(4, 3));
  Chip(3, 3);  // diagonal to the first lava, straight beside the second
  // Asking for the targets directly avoids the random pick in React and shows the whole set. (3,
  // 4) drops out for its block and (4, 3) because it is lava itself.
  std::vector<int2> targets;
  for (Slot* s : LavaChipReaction::Targets()) targets.push_back(s->position);
  std::sort(targets.begin(), targets.end(), [](int2 a, int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(targets, (std::vector<int2>{{3, 3}, {5, 4}}));
}

TEST_F(ObstaclesTest, LavaMixInACornerHitsOnlyItsNeighboursAndSendsThreeToEightStrikes) {
  // minLava and maxLava count the new lava only. With the ring alone there are 3 candidates and at
  // least 3 strikes, so exactly 3 turn; with two candidates exactly 2 do.
  struct Case {
    const char* what;
    bool ring;      // chips on the three cells around the corner
    int freeChips;  // plain chips beyond the ring
    int minLava, maxLava;
  };
  // The ring's chips, breaking, may still be struck.
  const Case cases[] = {{"many candidates", true, 30, 3, 8},
                        {"the ring alone", true, 0, 3, 3},
                        {"two candidates", false, 2, 2, 2},
                        {"none", false, 0, 0, 0}};
  // Several seeds vary the number of strikes and the picks while each run stays repeatable.
  for (int seed = 1; seed <= 5; ++seed)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      host::Random::InitState(static_cast<std::uint32_t>(seed));
      LavaChip& lava = Make<LavaChip>("Lava", At(0, 0));
      std::vector<TestChip*> ring;
      if (c.ring) ring = {&Chip(1, 0), &Chip(0, 1), &Chip(1, 1)};
      int placed = 0;
      // Starting at row 3 keeps these chips clear of the ring: 30 of them fill rows 3 to 5 and
      // three cells of row 6.
      for (int y = 3; y < 9 && placed < c.freeChips; ++y)
        for (int x = 0; x < 9 && placed < c.freeChips; ++x, ++placed) Chip(x, y);
      // A mix without a partner is allowed; then only the lava's own slot is kept out of the
      // candidates.
      host::Routine mix = lava.Mixing(nullptr);
      // Mixing never yields, so the first MoveNext runs it to its end. No frame is stepped, which
      // is why the broken ring chips are still in their cells and can be struck.
      while (mix.MoveNext()) {
      }
      // The three cells around the corner are all the ring there is.
      for (TestChip* chip : ring) EXPECT_TRUE(chip->destroying());
      EXPECT_EQ(ShownScores().size(), c.ring ? 1u : 0u);
      // Without a strike template every strike lands at once.
      const int made = static_cast<int>(CellsOf<LavaChip>().size()) - 1;
      EXPECT_GE(made, c.minLava);
      EXPECT_LE(made, c.maxLava);
      TearDown();
      SetUp();
    }
}

TEST_F(ObstaclesTest, DynamiteCountsFromItsRecordOrFromItsRangeAndWarnsBelowFour) {
  host::GameObject& warning = host::GameObject::Create("Warning");
  Dynamite& placed = Make<Dynamite>("Dynamite", At(1, 1));
  placed.warningObject = host::Ref<host::GameObject>(&warning);
  // A count of 3 is the highest that still warns, as the warning shows below 4.
  SlotContent record("Dynamite", SlotContent::Type::Chip);
  record["layer"].SetInt(3);
  placed.OnSetupByContentInfo(At(1, 1), record);
  EXPECT_EQ(placed.layer(), 3);
  EXPECT_TRUE(warning.activeSelf());
  // Refreshes only the display; the stored count remains 3.
  placed.OnChangeLayer(4);
  EXPECT_FALSE(warning.activeSelf());

  // A fixed seed makes the 40 draws repeatable. The checks want both 5 and 10 among them, so both
  // ends of the range must be reachable.
  Kestav::GameCore::URandom::main() = Kestav::GameCore::URandom(11);
  std::vector<int> counts;
  for (int i = 0; i < 40; ++i) {
    // Walks over the 25 cells from (2, 2) to (6, 6) and then starts again: i = 25 is back at (2,
    // 2).
    Dynamite& made = Make<Dynamite>("Dynamite", At(2 + i % 5, 2 + i / 5 % 5));
    made.OnSetup(made.slot());
    counts.push_back(made.layer());
  }
  EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 5);
  EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 10);
}

TEST_F(ObstaclesTest, AnyHitDefusesADynamiteInOneGo) {
  for (HitReason reason : {HitReason::Matching, HitReason::BombExplosion, HitReason::Reaction}) {
    Dynamite& dynamite = Make<Dynamite>("Dynamite", At(3, 3));
    // A count of 7 shows that the hit does not take off one at a time: a single hit breaks the
    // chip and pays its reward of 1.
    dynamite.SetLayer(7);
    HitContext hit(reason);
    EXPECT_EQ(At(3, 3)->Hit(&hit), dynamite.destroyReward());
    EXPECT_TRUE(dynamite.destroying());
    TearDown();
    SetUp();
  }
}

TEST_F(ObstaclesTest, DynamiteAtZeroBurnsTheMovesLeftOnceAndLeavesTheBoard) {
  Dynamite& first = Make<Dynamite>("Dynamite", At(2, 2));
  Dynamite& second = Make<Dynamite>("Dynamite", At(6, 6));
  Dynamite& later = Make<Dynamite>("Dynamite", At(4, 4));
  // Only the first dynamite has a clip, so one reaction covers both waiting for an explosion and
  // going on where there is nothing to wait for.
  field_test::GiveClips(first.gameObject(), {"Explosion"}, 0.2f);
  first.SetLayer(1);
  second.SetLayer(1);
  later.SetLayer(3);
  SetMoves(4);
  DynamiteReaction reaction;
  EXPECT_EQ(Drive(reaction), ReactionResult::Gravity);
  // Two dynamites reach zero in the same run, and together they use up the 4 moves.
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(later.layer(), 2);
  Run(1);
  // Both went off and left; the one still counting stays.
  EXPECT_EQ(CellsOf<Dynamite>(), (std::vector<int2>{{4, 4}}));
  EXPECT_EQ(At(2, 2)->chip(), nullptr);

  // Moves bought afterwards are played: nothing burns them again.
  SetMoves(5);
  // The remaining dynamite goes from 2 to 1, which is above zero, so the reaction ends without
  // touching the 5 moves.
  EXPECT_EQ(Drive(reaction), ReactionResult::Complete);
  EXPECT_EQ(Moves(), 5);
  EXPECT_EQ(later.layer(), 1);
}

// Follows the whole way: chip to element, element to record, record to a second chip. The second
// chip starts with neither value, so both must come from the record.
TEST_F(ObstaclesTest, DynamiteSavesItsColourAndCountAndReadsThemBack) {
  Dynamite& dynamite = Make<Dynamite>("Dynamite", At(1, 1));
  dynamite.SetColor(ItemColor::Blue);
  dynamite.SetLayer(6);
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("Dynamite");
  dynamite.Serialize(element);
  EXPECT_STREQ(element.attribute("color").value(), "2");
  EXPECT_STREQ(element.attribute("layer").value(), "6");
  SlotContent record("Dynamite", SlotContent::Type::Chip);
  dynamite.Deserialize(element, record);
  EXPECT_EQ(record["layer"].Int(), 6);
  Dynamite& restored = Make<Dynamite>("Dynamite", At(2, 1));
  restored.OnSetupByContentInfo(At(2, 1), record);
  EXPECT_EQ(restored.color(), ItemColor::Blue);
  EXPECT_EQ(restored.layer(), 6);
}

TEST_F(ObstaclesTest, IceRestsAfterAMoveThatBrokeIceThenSpreadsOverAChipBesideIt) {
  Chip(4, 4);
  Make<Ice>("Ice", At(4, 4));
  Chip(5, 4);
  Chip(4, 5);
  Make<TestBlock>("Block", At(4, 5));
  // Raised by hand in place of a real break, so the ice at (4, 4) stays whole and can spread in
  // the second run.
  Ice::crushed.Set(true);
  IceReaction reaction;
  EXPECT_EQ(Drive(reaction), ReactionResult::Complete);
  EXPECT_EQ(CellsOf<Ice>(), (std::vector<int2>{{4, 4}}));
  EXPECT_EQ(Drive(reaction), ReactionResult::Gravity);
  // The only chip beside it without a block; the chip stays under the ice.
  EXPECT_EQ(CellsOf<Ice>(), (std::vector<int2>{{4, 4}, {5, 4}}));
  EXPECT_NE(At(5, 4)->chip(), nullptr);
  // Ice now lies on both free cells and the only other chip beside them is under a block, so no
  // target is left.
  EXPECT_EQ(Drive(reaction), ReactionResult::Complete);
}

TEST_F(ObstaclesTest, WaterSwallowsTheChipsNoBlockCoversAndAWaveLeftInTheSceneHoldsNothing) {
  // The effect type is registered here because only this test needs it in a template.
  host::Reflect<LingeringEffect>(host::TypeRegistry::Main(), "LingeringEffect", "IEffect");
  host::GameObject& wave = Template<LingeringEffect>("Wave");
  AddToRegistry(wave);
  for (int x : {1, 2}) {
    Water& water = Make<Water>("Water", At(x, 1));
    water.waveEffect = host::Ref<host::GameObject>(&wave);
    Chip(x, 1);
  }
  // Covers the chip at (2, 1), so the water below it must leave that chip alone.
  Make<TestBlock>("Block", At(2, 1));
  // This chip has no water beneath it and must be left as it is.
  TestChip& dry = Chip(3, 1);
  WaterReaction reaction;
  EXPECT_EQ(Drive(reaction), ReactionResult::Gravity);
  // The wave is still in the scene after the reaction has ended, so its completion, not its
  // removal, ended the wait.
  EXPECT_FALSE(ILiveContent::GetAll<LingeringEffect>().empty());
  Run(1);
  EXPECT_EQ(At(1, 1)->chip(), nullptr);
  EXPECT_NE(At(2, 1)->chip(), nullptr);
  EXPECT_EQ(At(3, 1)->chip(), &dry);
  EXPECT_EQ(dry.endings, 0);
}

TEST_F(ObstaclesTest, TheReactionsRunByPriorityInTheirRegisteredOrder) {
  // Kinds registered earlier are dropped first, so the list holds what RegisterContentReactions
  // adds.
  Reaction::ClearKinds();
  RegisterContentReactions();
  std::vector<int> priorities;
  std::vector<std::string> kinds;
  for (const auto& reaction : Reaction::GetReactions()) {
    priorities.push_back(reaction->GetPriority());
    kinds.push_back(typeid(*reaction).name());
  }
  EXPECT_TRUE(std::is_sorted(priorities.begin(), priorities.end()));
  // Gives the place of a kind in the list. For an absent kind it gives the list's size, so a
  // missing dynamite reaction fails the last check.
  const auto at = [&kinds](const std::type_info& kind) {
    return std::find(kinds.begin(), kinds.end(), kind.name()) - kinds.begin();
  };
  EXPECT_LT(at(typeid(WaterReaction)), at(typeid(LavaChipReaction)));
  EXPECT_LT(at(typeid(LavaChipReaction)), at(typeid(IceReaction)));
  // Dynamite must come last of all the content reactions, not just after ice.
  EXPECT_EQ(at(typeid(DynamiteReaction)), static_cast<long>(kinds.size()) - 1);
}

}  // namespace
