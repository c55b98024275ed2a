/*
 * Plays strokes on small boards drawn as text and checks the chain, its lights, the release and
 * the background. Each stroke goes through Control just as touches do, one call per cell, and the
 * release starts inside the lifting call, so moves and modes can be checked before a frame passes.
 * Later effects need Frames to run the routines on. The last string of a board is row 0, so cell
 * {0, 0} is its bottom left.
 */
#include "match3/rules/match_chain_rule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/core/time.h"
#include "host/testing/log_capture.h"
#include "match3/rules/rules_test_board.h"
#include "match3/session/level_design.h"
#include "match3/session/score_feedback.h"

using Kestav::GameCore::int2;

namespace {

// Every test starts with ten moves, a waiting board and an initialized rule. Without the Wait mode
// no chain would start, and without Initialize the slots would not follow the chain's length.
class ChainFixture : public rules_test::BoardFixture<MatchChainRule> {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    auto design = std::make_unique<LevelDesign>();
    design->movesCount = 10;
    SessionInfo::current()->SetDesign(std::move(design));
    swap->mode = PlayingMode::Wait;
    swap->Initialize();
  }
  static void Frames(int count) {
    // Steps of a sixtieth of a second make the release's pause of 0.05 seconds equal to three
    // frames.
    for (int i = 0; i < count; ++i) host::Host::Step(1.0f / 60.0f);
  }
  static int Moves() { return SessionInfo::current()->GetMovesCount(); }
  static host::Vector2 Centre(int2 cell) {
    const host::Vector3 p = Slot::HasSlot(cell)->transform().position();
    return {p.x, p.y};
  }
  // One touch through the cells' centres, a cell a frame; without `lift`
  // the finger stays down.
  void Stroke(const std::vector<int2>& cells, bool lift) {
    // Only the first call counts as the beginning of the touch; a second one would clear the chain
    // and start anew.
    for (size_t i = 0; i < cells.size(); ++i) swap->Control(i == 0, true, false, Centre(cells[i]));
    if (lift) swap->Control(false, false, false, Centre(cells.back()));
  }
  std::vector<int2> Chain() const {
    std::vector<int2> cells;
    for (Slot* s : swap->Stack()) cells.push_back(s->position);
    return cells;
  }
  // Chips of the board that stay a while once hit.
  static void Linger() {
    // A chip that vanished at once would leave its slot empty, and Destroying would then report
    // false for a slot that was hit.
    for (auto* chip : Kestav::GameCore::ILiveContent::GetAll<field_test::TestChip>()) chip->showFrames = 100;
  }
  static bool Destroying(int x, int y) {
    IChip* chip = Slot::HasSlot(x, y)->chip();
    return chip != nullptr && chip->destroying();
  }
};

TEST_F(ChainFixture, StrokesAddNeighboursOfTheChainsColourOnly) {
  // In the case with another colour, green is refused, and the jump to the third cell is drawn
  // back onto green and refused again. In the pearl case the chain stays red after the pearl, so
  // green cannot follow.
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<int2> stroke;
    std::vector<int2> expected;
  } cases[] = {
      // The jump to the third cell lands one spacing on, in the second.
      {"a fast stroke reaches only the next cell", {"RRR"}, {{0, 0}, {2, 0}}, {{0, 0}, {1, 0}}},
      {"then the next", {"RRR"}, {{0, 0}, {2, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
      {"diagonals and corners", {"..R", ".R.", "RG."}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
      {"another colour stops it", {"RGR"}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}}},
      {"stepping back removes the last", {"RRR"}, {{0, 0}, {1, 0}, {2, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
      {"a pearl joins any colour", {"R*G"}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh board and rule, so no pressed slot or open chain carries over from
    // the one before.
    TearDown();
    SetUp();
    Board(c.board);
    Stroke(c.stroke, false);
    EXPECT_EQ(Chain(), c.expected);
    EXPECT_TRUE(swap->IsFillingStack());
    // The lights must match the chain exactly, which also proves that a slot stepped back from has
    // been put out.
    for (const auto& [position, ref] : Slot::all) {
      const bool inChain = std::find(c.expected.begin(), c.expected.end(), position) != c.expected.end();
      EXPECT_EQ(ref->isPressed, inChain) << position.ToString();
    }
  }
}

TEST_F(ChainFixture, AChainBegunOnAPearlTakesTheFirstRealColourAndTurnsUniversalBack) {
  Board({"*RG"});
  Stroke({{0, 0}}, false);
  EXPECT_EQ(swap->GetStackColor(), ItemColor::Universal);
  // A touch that goes on, not a new one: a new beginning would drop the pearl from the chain.
  swap->Control(false, true, false, Centre({1, 0}));
  EXPECT_EQ(swap->GetStackColor(), ItemColor::Red);
  swap->Control(false, true, false, Centre({0, 0}));
  EXPECT_EQ(Chain(), (std::vector<int2>{{0, 0}}));
  EXPECT_EQ(swap->GetStackColor(), ItemColor::Universal);
  // Put out by the length event, since the step back itself only removes the slot from the chain.
  EXPECT_FALSE(Slot::HasSlot(1, 0)->isPressed);
}

TEST_F(ChainFixture, SixClearLastFirstAFrameTwentiethApart) {
  Board({"GGGGGGB", "RRRRRRB"});
  Linger();
  Stroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, true);
  EXPECT_EQ(Moves(), 9);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
  std::map<int, int> started;  // column -> frame its chip began to go
  // Thirty frames leave room for the whole release: six hits three frames apart begin within
  // fifteen frames of the first.
  for (int frame = 0; frame < 30; ++frame) {
    // Only the first frame in which a chip is seen going is kept, as lingering chips go on
    // reporting it.
    for (int x = 0; x < 6; ++x)
      if (Destroying(x, 0) && !started.contains(x)) started[x] = frame;
    Frames(1);
  }
  ASSERT_EQ(started.size(), 6u);
  // The column to the left starts three frames after its right neighbour, so the order is last to
  // first.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(started[x] - started[x + 1], 3) << x;
  // The green row above the chain must stay untouched, because six slots are one short of a super
  // match.
  EXPECT_FALSE(Destroying(0, 1));
  EXPECT_EQ(swap->longLineTrick, 0);
  EXPECT_EQ(swap->lastStackSize, 6);
}

TEST_F(ChainFixture, SevenClearTheWholeColourAtOnce) {
  // Seven reds lie in the bottom row and one above it at {1, 1}, apart from the chain, so the
  // super match hits eight slots.
  Board({"GRGGGGG", "RRRRRRR"});
  Linger();
  int superMatches = 0;
  host::ScopedConnection counting = Project::onSuperMatch.Add([&superMatches] { ++superMatches; });
  Stroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, false);
  // Six slots light only themselves; the seventh, added next, reaches maxStackSize.
  EXPECT_FALSE(Slot::HasSlot(1, 1)->isPressed);
  swap->Control(false, true, false, Centre({6, 0}));
  // The whole colour lights up, off the chain too.
  EXPECT_TRUE(Slot::HasSlot(1, 1)->isPressed);
  EXPECT_FALSE(Slot::HasSlot(0, 1)->isPressed);
  swap->Control(false, false, false, Centre({6, 0}));
  // No frame has passed since the lift, so all these hits must have come in the same call.
  for (int x = 0; x < 7; ++x) EXPECT_TRUE(Destroying(x, 0)) << x;
  EXPECT_TRUE(Destroying(1, 1));
  EXPECT_FALSE(Destroying(0, 1));
  EXPECT_EQ(superMatches, 1);
  EXPECT_EQ(swap->longLineTrick, 1);
  EXPECT_EQ(Moves(), 9);
}

// Guards the shortest case: a tap without a stroke must leave the moves, the mode and the lights
// as they were.
TEST_F(ChainFixture, AOneSlotReleaseSpendsNothing) {
  Board({"RG"});
  Stroke({{0, 0}}, true);
  EXPECT_EQ(Moves(), 10);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Wait);
  EXPECT_TRUE(Chain().empty());
  EXPECT_FALSE(Slot::HasSlot(0, 0)->isPressed);
}

TEST_F(ChainFixture, SuperMatchesInARowPlayTheirLongLineFeedback) {
  host::GameObject::Create("Feedback").AddComponent<Feedback>();
  // The scores 1, 10 and 100 make the total tell which bonuses were played.
  for (const auto& [name, points] : {std::pair{"LongLine1", 1}, std::pair{"LongLine2", 10}, std::pair{"LongLine3", 100}}) {
    ScoreBonus bonus;
    bonus.name = name;
    bonus.score = points;
    swap->scoreBonus.push_back(bonus);
  }
  auto score = [] { return SessionInfo::current()->GetScore(); };
  // A count of 2 plays LongLine2 for 10 points. A count of 4 is capped at 3 and plays LongLine3
  // for 100, so the sum is 110.
  for (int trick : {2, 4}) {
    swap->longLineTrick = trick;
    host::RoutineHandle pass = swap->StartRoutine(swap->SessionModes(PlayingMode::Wait));
    (void)pass;
  }
  EXPECT_EQ(score(), 10 + 100);
  EXPECT_EQ(swap->longLineTrick, 3);
  // Reaches the rule through the subscription made in Initialize.
  Project::onAllTargetsIsReached.Raise();
  EXPECT_EQ(swap->longLineTrick, 0);
}

TEST_F(ChainFixture, LongLineTrickSurvivesASave) {
  swap->longLineTrick = 2;
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("rule");
  swap->Serialize(element);
  EXPECT_STREQ(element.attribute("longLineTrick").value(), "2");
  // A second rule starts with a count of 0, so the 2 it ends up with can only come from the saved
  // element.
  MatchChainRule& restored = host::GameObject::Create("Restored").AddComponent<MatchChainRule>();
  restored.Deserialize(element);
  EXPECT_EQ(restored.longLineTrick, 2);
  // A damaged value is reported and changes nothing.
  element.attribute("longLineTrick").set_value("two");
  host::testing::LogCapture log;
  restored.Deserialize(element);
  EXPECT_EQ(restored.longLineTrick, 2);
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(ChainFixture, TheBackgroundBlendsOverItsDelayInUnscaledTime) {
  host::GameObject& object = host::GameObject::Create("Background");
  object.AddComponent<host::ui::Image>().color = host::Color(0, 0, 0, 1);
  ColoredBackground& background = object.AddComponent<ColoredBackground>();
  background.emptyColor = host::Color(0, 0, 0, 1);
  background.delay = 0.3f;
  // At half speed a blend on scaled time would reach only half of the values expected below.
  host::Time::SetTimeScale(0.5f);
  ColoredBackground::SetTargetColor(host::Color(1, 0, 0, 1), 0.5f);
  struct Step {
    int frames;
    // Nine frames are 0.15 of the 0.3 seconds, halfway from 0 to the target of 0.5, hence 0.25.
    // Eighteen frames reach 0.5, and the last step checks that it stays there.
    float red;
  } steps[] = {{9, 0.25f}, {9, 0.5f}, {30, 0.5f}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) host::Host::Step(1.0f / 60.0f);
    EXPECT_NEAR(background.image->color.r, s.red, 0.03f);
  }
  // The way back starts from the 0.5 on screen, so nine frames later it is at 0.25 again.
  ColoredBackground::SetEmpty();
  for (int i = 0; i < 9; ++i) host::Host::Step(1.0f / 60.0f);
  EXPECT_NEAR(background.image->color.r, 0.25f, 0.03f);
  // The time scale is global and would otherwise slow down the tests that follow.
  host::Time::SetTimeScale(1.0f);
}

// The release waits for the bomb's flight; a flight destroyed before it
// reports completion counts as complete instead of holding the rule.
TEST_F(ChainFixture, AFlightDestroyedOnTheWayEndsTheRelease) {
  MatchChainRule::Combination row;
  row.bomb = host::Ref<IChip>(&RegisteredTemplate<rules_test::TestBomb>("Bomb"));
  // Four slots in a two by two box, which the square stroke below just meets.
  row.minCount = 4;
  row.minVCount = 2;
  row.minHCount = 2;
  swap->combinations = {row};
  swap->bombEmittionEffect = host::Ref<CollectionEffect>(&RegisteredTemplate<CollectionEffect>("Flight"));
  Board({"GGB", "RRB", "RRB"});
  Linger();
  Stroke({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
  // Four hits, each followed by three frames of waiting, take twelve frames; by the twentieth the
  // effect is in the air.
  Frames(20);
  auto flights = Kestav::GameCore::ILiveContent::GetAll<CollectionEffect>();
  ASSERT_EQ(flights.size(), 1u);
  // The release resets the colour as its last act, so a colour still set shows that it is waiting.
  EXPECT_NE(swap->GetStackColor(), ItemColor::Unknown);
  flights[0]->Kill();
  // The waiting loop looks at the effect once a frame, so it needs a few frames to notice the
  // loss.
  Frames(3);
  EXPECT_EQ(swap->GetStackColor(), ItemColor::Unknown);
}

}  // namespace
