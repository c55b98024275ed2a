/*
 * Tests the swap rule from pointer input down to its effect on the board, the move count and the
 * mode. The fixture puts a session with ten moves into Wait and counts swap successes; tests then
 * call the rule and step frames until animations and routines have played out. Several tests
 * rebuild the fixture within a loop, so that every case starts from the same state. A recording
 * rule and a recording mix stand in where the order or number of calls is what matters.
 */
#include "match3/rules/match_three_swap_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/core/host.h"
#include "host/testing/log_capture.h"
#include "match3/content/ingredients.h"
#include "match3/rules/chip_mix.h"
#include "match3/rules/rules_types.h"
#include "match3/rules/rules_test_board.h"
#include "match3/session/level_design.h"
#include "match3/session/score_feedback.h"
#include "title/zqk_service.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

namespace {

// Remembers every swap the drag input asks for instead of swapping.
class RecordingRule : public ExtendedMatchThreeSwapRule {
 public:
  // Sides asked for, in order. Since just SwapByPlayer is replaced, the real Control code still
  // decides when a drag becomes a swap.
  std::vector<Side> requests;
  void SwapByPlayer(Slot*, Side side) override { requests.push_back(side); }
};

// A board in play: a design with moves, the rule in Wait.
template <class Rule = MatchThreeSwapRule>
class SwapFixture : public rules_test::BoardFixture<Rule> {
 protected:
  // The base fixture goes first, because the session and the rule used below come from it.
  void SetUp() override {
    rules_test::BoardFixture<Rule>::SetUp();
    auto design = std::make_unique<LevelDesign>();
    // Ten is the starting point for the move checks: 9 means that one move was paid, 10 that none
    // was.
    design->movesCount = 10;
    SessionInfo::current()->SetDesign(std::move(design));
    this->swap->mode = PlayingMode::Wait;
    // Set back by hand, since tests call SetUp again on the same fixture object.
    swapSuccesses = 0;
    successes = Project::onSwapSuccess.Add([this] { ++swapSuccesses; });
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) host::Host::Step(1.0f / 60.0f);
  }
  static int Moves() { return SessionInfo::current()->GetMovesCount(); }
  // World position of a slot in the plane, used as a pointer position. The slot must exist, as the
  // lookup is not checked.
  static host::Vector2 Centre(int x, int y) {
    const host::Vector3 p = Slot::HasSlot(x, y)->transform().position();
    return {p.x, p.y};
  }
  // Swaps by the player's request and lets the animation play out.
  void Swap(int x, int y, Side side) {
    // Forty frames are two thirds of a second, enough for a swap to finish and also for a failed
    // one to go back.
    this->swap->SwapByPlayer(this->At(x, y), side);
    Frames(40);
  }

  int swapSuccesses = 0;
  host::ScopedConnection successes;
};

// ---- Drag input -------------------------------------------------------------------

using DragTest = SwapFixture<RecordingRule>;

TEST_F(DragTest, DirectionAndThresholdOfOneDrag) {
  struct Case {
    float degrees;
    float length;  // world units; half a slot spacing is 0.35
    std::vector<Side> expected;
  } cases[] = {
      {0.0f, 0.3f, {}},
      {30.0f, 0.3f, {}},
      {30.0f, 0.5f, {Side::Right}},
      {50.0f, 0.5f, {Side::Top}},
      {135.0f + 10.0f, 0.5f, {Side::Left}},
      {-80.0f, 0.5f, {Side::Bottom}},
      // An exact diagonal asks for one swap, not two.
      {45.0f, 0.5f, {Side::Right}},
      {135.0f, 0.5f, {Side::Top}},
  };
  Board({"RGB", "GBR", "BRG"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    swap->requests.clear();
    const host::Vector2 start = Centre(1, 1);
    const float radians = c.degrees * 3.14159265f / 180.0f;
    host::Vector2 end(start.x + std::cos(radians) * c.length, start.y + std::sin(radians) * c.length);
    // Rounding in cos and sin could make one leg slightly longer and so settle the case by
    // accident. Two legs of exactly 0.4 keep the tie.
    if (c.degrees == 45.0f || c.degrees == 135.0f) {
      // Exactly on the diagonal, free of rounding.
      const float leg = 0.4f;
      end = host::Vector2(start.x + (c.degrees == 45.0f ? leg : -leg), start.y + leg);
    }
    // One whole press: down at the start, held at the end point, then released below so that the
    // next case begins with a fresh press.
    swap->Control(true, true, false, start);
    swap->Control(false, true, false, end);
    EXPECT_EQ(swap->requests, c.expected);
    swap->Control(false, false, false, host::Vector2::Zero());
  }
}

// With the threshold at 0.35, the drag of 0.2 asks for nothing but keeps its slot pressed. The
// drag of 0.4 asks for the swap, and the longer moves after it, even in another direction, add no
// second request.
TEST_F(DragTest, ShortDragWaitsAndOnePressSwapsOnce) {
  Board({"RGB", "GBR", "BRG"});
  const host::Vector2 start = Centre(1, 1);
  swap->Control(true, true, false, start);
  swap->Control(false, true, false, host::Vector2(start.x + 0.2f, start.y));
  EXPECT_TRUE(swap->requests.empty());
  EXPECT_EQ(swap->pressedSlot.get(), At(1, 1));
  swap->Control(false, true, false, host::Vector2(start.x + 0.4f, start.y));
  swap->Control(false, true, false, host::Vector2(start.x + 0.8f, start.y));
  swap->Control(false, true, false, host::Vector2(start.x, start.y + 0.8f));
  EXPECT_EQ(swap->requests, std::vector<Side>{Side::Right});
}

// On this board (1,1) is the empty slot, at the right end of the upper row.
TEST_F(DragTest, PressOverUiOrOffTheBoardOrOnAnEmptySlotDoesNothing) {
  Board({"R.", "GB"});
  struct Case {
    host::Vector2 start;
    bool overUI;
  } cases[] = {
      {Centre(0, 0), true},
      {host::Vector2(-5.0f, -5.0f), false},
      {Centre(1, 1), false},
  };
  for (const Case& c : cases) {
    swap->Control(true, true, c.overUI, c.start);
    // A drag of 0.6 is well past the threshold, so only the way the press began can keep the
    // requests empty.
    swap->Control(false, true, false, host::Vector2(c.start.x + 0.6f, c.start.y));
    swap->Control(false, false, false, host::Vector2::Zero());
  }
  EXPECT_TRUE(swap->requests.empty());
}

// ---- The swap -------------------------------------------------------------------

using SwapTest = SwapFixture<>;

// Exchanging the middle chips turns the rows into GGG above and RRR below. The chips are still
// there at the end, because a swap from Wait leaves the resolving to the Matching mode it asks
// for.
TEST_F(SwapTest, MatchingSwapInWaitBurnsAMoveAndAsksForMatching) {
  Board({"GRG", "RGR"});
  IChip* up = At(1, 1)->chip();
  IChip* down = At(1, 0)->chip();
  Swap(1, 0, Side::Top);
  EXPECT_EQ(At(1, 0)->chip(), up);
  EXPECT_EQ(At(1, 1)->chip(), down);
  EXPECT_EQ(Moves(), 9);
  EXPECT_EQ(swapSuccesses, 1);
  EXPECT_EQ(SessionInfo::current()->swapEvent, 1);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
  ASSERT_EQ(MatchThreeSwapRule::lastSwaped.size(), 2u);
  // The pressed slot comes first and the slot it was dragged towards second.
  EXPECT_EQ(MatchThreeSwapRule::lastSwaped[0].get(), At(1, 0));
  EXPECT_EQ(MatchThreeSwapRule::lastSwaped[1].get(), At(1, 1));
  EXPECT_FALSE(swap->swaping);
  EXPECT_TRUE(up->enabled());
  EXPECT_TRUE(down->enabled());
  // The chip must end exactly in its new slot, with nothing left over from the animation.
  EXPECT_EQ(up->transform().localPosition(), host::Vector3::Zero());
}

// The first board becomes GGB over RBR, which has no line. The second exchanges two red chips,
// which leaves the colours as they were.
TEST_F(SwapTest, FailedSwapGoesBackAndBurnsNoMove) {
  for (const auto& board : {std::vector<std::string>{"RGB", "GBR"}, std::vector<std::string>{"RRG", "RBB"}}) {
    SCOPED_TRACE(board[0]);
    TearDown();
    SetUp();
    Board(board);
    const std::string before = Picture();
    Swap(0, 0, Side::Top);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Moves(), 10);
    EXPECT_EQ(swapSuccesses, 0);
    EXPECT_EQ(swap->GetMode(), PlayingMode::Wait);
    EXPECT_FALSE(swap->swaping);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 2; ++y) {
        EXPECT_TRUE(At(x, y)->chip()->enabled());
        // Free to be swapped again at once.
        EXPECT_FALSE(At(x, y)->chip()->falling);
        EXPECT_EQ(At(x, y)->chip()->transform().localPosition(), host::Vector3::Zero());
      }
  }
}

// The same swap as in Wait, but here the swap resolves its matches itself. Both lines go, so the
// trick count is 2 and all six slots are empty, while the mode stays as it was.
TEST_F(SwapTest, SwapDuringMatchingResolvesItsOwnSolutions) {
  Board({"GRG", "RGR"});
  swap->mode = PlayingMode::Matching;
  Swap(1, 0, Side::Top);
  EXPECT_EQ(Moves(), 9);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
  EXPECT_EQ(swap->matchTrick, 2);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(At(x, 0)->chip(), nullptr) << x;
    EXPECT_EQ(At(x, 1)->chip(), nullptr) << x;
  }
}

// Each case spoils one condition of a swap that would otherwise make two lines, so a refusal can
// be traced to that condition.
TEST_F(SwapTest, RefusedSwaps) {
  struct Case {
    const char* name;
    PlayingMode mode;
    bool waitOnly;
    int moves;
    bool lockInput;
    std::vector<std::string> board;
  } cases[] = {
      {"GravityWhenWaitOnly", PlayingMode::Gravity, true, 10, false, {"GRG", "RGR"}},
      {"OtherMode", PlayingMode::Shuffle, false, 10, false, {"GRG", "RGR"}},
      {"NoMovesLeft", PlayingMode::Wait, false, 0, false, {"GRG", "RGR"}},
      {"InputLimited", PlayingMode::Wait, false, 10, true, {"GRG", "RGR"}},
      {"FallingChip", PlayingMode::Wait, false, 10, false, {"GrG", "RGR"}},
      {"EmptySlot", PlayingMode::Wait, false, 10, false, {"G.G", "RGR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board(c.board);
    swap->mode = c.mode;
    swap->swapOnlyInWaitMode = c.waitOnly;
    SessionInfo::current()->design()->movesCount = c.moves;
    // Input is limited to (0,0), which is neither of the two slots in the swap.
    if (c.lockInput) Slot::interactive = std::vector<int2>{int2(0, 0)};
    const std::string before = Picture();
    swap->SwapByPlayer(At(1, 0), Side::Top);
    // Checked before any frame passes: the swap must be refused outright and not started and then
    // taken back.
    EXPECT_FALSE(swap->swaping);
    Frames(40);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(swapSuccesses, 0);
  }
}

// Under the game's own rule an ingredient swaps only into a slot on its
// way (a path or a holder), and a chip swaps with an ingredient only from
// such a slot; plain chips swap as before.
using ExtendedSwapTest = SwapFixture<ExtendedMatchThreeSwapRule>;

// The ingredient stands at (1,1) and the path or holder, where there is one, at (1,0). What counts
// is where the ingredient would end up, so pressing the chip below gives the same answers as
// pressing the ingredient.
TEST_F(ExtendedSwapTest, AnIngredientSwapsOnlyAlongItsWay) {
  struct Case {
    const char* name;
    int2 pressed;
    Side side;
    bool pathBelow;
    bool holderBelow;
    bool swaps;
  } cases[] = {
      {"IngredientIntoAPlainSlot", int2(1, 1), Side::Bottom, false, false, false},
      {"IngredientIntoAPath", int2(1, 1), Side::Bottom, true, false, true},
      {"IngredientIntoAHolder", int2(1, 1), Side::Bottom, false, true, true},
      {"ChipFromAPlainSlotWithAnIngredient", int2(1, 0), Side::Top, false, false, false},
      {"ChipFromAPathWithAnIngredient", int2(1, 0), Side::Top, true, false, true},
      {"PlainChips", int2(0, 1), Side::Bottom, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board({"R.G", "GRG"});
    Make<IngredientChip>("Ingredient", At(1, 1));
    if (c.pathBelow) Make<IngredientPath>("IngredientPath", At(1, 0));
    if (c.holderBelow) Make<IngredientHolder>("IngredientHolder", At(1, 0));
    swap->SwapByPlayer(At(c.pressed.x, c.pressed.y), c.side);
    // Whether the swap started is all that is asked, so no frames are stepped and a match is not
    // needed.
    EXPECT_EQ(swap->swaping, c.swaps);
  }
}

// The testers' log names an ingredient the player moved by a swap that
// matched, once per kind; a refused or failed swap and a log that is off
// write nothing.
TEST_F(ExtendedSwapTest, ASuccessfulSwapOfAnIngredientIsReportedToTheTesterLog) {
  // In the matching case the green chip from (1,0) rises between two others and makes GGG. With B
  // at the left end the same swap makes no line and goes back.
  struct Case {
    const char* name;
    bool logOn;
    std::vector<std::string> board;
    bool reported;
  } cases[] = {
      {"Matching", true, {"G.G", "RGR"}, true},
      {"NoMatch", true, {"B.G", "RGR"}, false},
      {"LogOff", false, {"G.G", "RGR"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The log and its list of kinds are static and outlast the fixture. A kind left over from the
    // case before would keep the next one from being reported.
    Qv::ZQKService::xIsTestLogOn = c.logOn;
    Qv::ZQKService::xTestLogBuilder.clear();
    Qv::ZQKService::xGoalCollectedByType.clear();
    Board(c.board);
    Make<IngredientChip>("Ingredient", At(1, 1));
    Make<IngredientPath>("IngredientPath", At(1, 0));
    Swap(1, 1, Side::Bottom);
    const std::string& log = Qv::ZQKService::xTestLogBuilder;
    EXPECT_EQ(log.find("Goal first collected: ") != std::string::npos, c.reported) << log;
    if (c.reported) {
      // The slot named is the one the ingredient moved into, not the one it was pressed in.
      EXPECT_NE(log.find(", slot:(1, 0)"), std::string::npos) << log;
    }
    // Switched off again, so that tests run later do not write to the log.
    Qv::ZQKService::xIsTestLogOn = false;
  }
}

TEST_F(SwapTest, SecondSwapWhileOneRunsIsRefused) {
  // Both swaps would make lines; only the first one runs.
  Board({"GRG", "RGR", "BYB", "YBY"});
  // The two swaps share no slot: this one uses rows 2 and 3, the later one rows 0 and 1. The
  // second can therefore be refused only because the first is still running.
  swap->SwapByPlayer(At(1, 2), Side::Top);
  EXPECT_TRUE(swap->swaping);
  IChip* other = At(1, 0)->chip();
  swap->SwapByPlayer(At(1, 0), Side::Top);
  Frames(40);
  EXPECT_EQ(At(1, 0)->chip(), other);
  EXPECT_EQ(swapSuccesses, 1);
  EXPECT_EQ(Moves(), 9);
}

// The single red chip drops from (2,1) to (2,0) and completes RRR in the lower row. With a block
// in that slot it stays where it is and no move is paid.
TEST_F(SwapTest, OneChipSwapIntoAnEmptySlotAndBlocksRefuse) {
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked);
    TearDown();
    SetUp();
    Board({"..R", "RR."});
    swap->oneChipsSwaps = true;
    if (blocked) Make<field_test::TestBlock>("Block", At(2, 0));
    IChip* chip = At(2, 1)->chip();
    Swap(2, 1, Side::Bottom);
    EXPECT_EQ(At(2, 0)->chip() == chip, !blocked);
    EXPECT_EQ(Moves(), blocked ? 10 : 9);
  }
}

// The row lists LineBomb first, but the pressed bomb is the ColorBomb, so this also covers the
// reversed order. No mix is set in the row, and the pair must still go off and cost a move.
TEST_F(SwapTest, TwoBombsOfAMixRowMixInsteadOfSwapping) {
  // The templates are inactive objects that serve the row alone; the bombs on the board are made
  // separately under the same names.
  auto bombTemplate = [](const std::string& name) {
    host::GameObject& object = host::GameObject::Create(name);
    object.SetActive(false);
    return host::Ref<IChip>(&object.AddComponent<rules_test::TestBomb>());
  };
  BombMix row;
  row.firstBomb = bombTemplate("LineBomb");
  row.secondBomb = bombTemplate("ColorBomb");
  swap->bombMixes.push_back(row);
  Board({".", "."});
  rules_test::TestBomb& first = Make<rules_test::TestBomb>("ColorBomb", At(0, 0));
  rules_test::TestBomb& second = Make<rules_test::TestBomb>("LineBomb", At(0, 1));
  (void)second;
  const int date = swap->matchDate;
  swap->SwapByPlayer(At(0, 0), Side::Top);
  Frames(3);
  // Halfway the first bomb is on its way up, the second stays put.
  EXPECT_GT(first.transform().position().y, Centre(0, 0).y);
  EXPECT_EQ(second.transform().position().y, Centre(0, 1).y);
  Frames(40);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_EQ(At(0, 1)->chip(), nullptr);
  EXPECT_EQ(swap->matchDate, date + 1);
  EXPECT_EQ(swap->matchTrick, 1);
  // The flag marks the trick as a mix, and the Gravity mode later uses it to give the mix bonus.
  EXPECT_TRUE(swap->mixTrick);
  EXPECT_EQ(Moves(), 9);
  EXPECT_EQ(swapSuccesses, 1);
}

// Notes what the rule asks of it: the chips it is prepared with and where
// they stand, and whether they still stand there at its first step.
class RecordingMix : public IChipMix {
 public:
  // The rule creates the mix from a template, so the test cannot pass a list to it and shares one
  // through this static pointer. It must be set before a mix is prepared, since it is used without
  // a check.
  static inline std::vector<std::string>* notes = nullptr;
  // Gives the name and place of a chip, such as A@(0, 0). A chip without a slot ends in @- and a
  // null chip reads none.
  static std::string Where(IChip* chip) {
    if (chip == nullptr) return "none";
    return chip->gameObject().name() + (chip->slot() != nullptr ? "@" + chip->slot()->position.ToString() : "@-");
  }
  void Prepare(IChip* first, IChip* second) override {
    // The pair is kept so that the first step of Destroying can note again where the chips stand.
    prepared[0] = host::Ref<IChip>(first);
    prepared[1] = host::Ref<IChip>(second);
    notes->push_back(gameObject().name() + " prepare " + Where(first) + " " + Where(second));
  }
  // Writes one note on its first step and one a frame later, which lets the test look at the board
  // while the mix is still running.
  host::Routine Destroying() override {
    notes->push_back(gameObject().name() + " step " + Where(prepared[0].get()) + " " + Where(prepared[1].get()));
    co_yield nullptr;
    notes->push_back(gameObject().name() + " end");
  }
  host::Ref<IChip> prepared[2];
};

// The row serves both orders of its pair and the first row for a pair wins;
// the mix stands over the second chip's slot, is prepared and takes its
// first step while both chips still stand, holds gravity while it runs
// and goes once it has ended.
TEST_F(SwapTest, ASwappedPairPlaysItsFirstRowsMixInEitherOrder) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    TearDown();
    SetUp();
    std::vector<std::string> notes;
    RecordingMix::notes = &notes;
    auto& reg = host::TypeRegistry::Main();
    // The main registry is shared by the tests of one process, so the rule types may be there
    // already. They must come before RecordingMix, which names IChipMix as its base.
    if (reg.Find(typeid(IChipMix)) == nullptr) RegisterRulesTypes(reg);
    host::Reflect<RecordingMix>(reg, "RecordingMix", "IChipMix");
    auto& a = RegisteredTemplate<rules_test::TestBomb>("A");
    auto& b = RegisteredTemplate<rules_test::TestBomb>("B");
    BombMix first;
    first.firstBomb = host::Ref<IChip>(&a);
    first.secondBomb = host::Ref<IChip>(&b);
    first.mix = host::Ref<IChipMix>(&RegisteredTemplate<RecordingMix>("FirstMix"));
    // The second row is the same pair turned round with another mix. Both rows fit whichever bomb
    // is pressed, so seeing FirstMix in both passes shows that the row order decides.
    BombMix second = first;
    std::swap(second.firstBomb, second.secondBomb);
    second.mix = host::Ref<IChipMix>(&RegisteredTemplate<RecordingMix>("SecondMix"));
    swap->bombMixes = {first, second};
    Board({".", "."});
    Make<rules_test::TestBomb>(reversed ? "B" : "A", At(0, 0));
    Make<rules_test::TestBomb>(reversed ? "A" : "B", At(0, 1));
    swap->SwapByPlayer(At(0, 0), Side::Top);
    // Stops at the first frame that leaves a note, so the checks below see the mix just after it
    // began. The limit of 40 keeps a missing mix from hanging the test.
    for (int i = 0; i < 40 && notes.empty(); ++i) Frames(1);
    const std::string one = reversed ? "B@(0, 0)" : "A@(0, 0)", two = reversed ? "A@(0, 1)" : "B@(0, 1)";
    EXPECT_EQ(notes, (std::vector<std::string>{"FirstMix prepare " + one + " " + two, "FirstMix step " + one + " " + two}));
    ASSERT_EQ(Kestav::GameCore::ILiveContent::Count<RecordingMix>(), 1);
    RecordingMix* mix = Kestav::GameCore::ILiveContent::GetAll<RecordingMix>()[0];
    EXPECT_EQ(mix->transform().position(), At(0, 1)->transform().position());
    EXPECT_EQ(At(0, 0)->chip(), nullptr);
    EXPECT_EQ(At(0, 1)->chip(), nullptr);
    EXPECT_EQ(ISlotContent::gravityLockers.size(), 1u);
    // The mix waits for a single frame, so two are enough for it to end, release gravity and be
    // gone.
    Frames(2);
    EXPECT_EQ(notes.back(), "FirstMix end");
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
    EXPECT_EQ(Kestav::GameCore::ILiveContent::Count<RecordingMix>(), 0);
    // The list is local to this pass of the loop, so the static pointer must not outlive it.
    RecordingMix::notes = nullptr;
  }
}

// A mix template outside the content registry is damaged data: the chips
// go without a mix, and the rule says why.
TEST_F(SwapTest, AMixTemplateOutsideTheRegistryIsLoggedAndSkipped) {
  auto& reg = host::TypeRegistry::Main();
  if (reg.Find(typeid(IChipMix)) == nullptr) RegisterRulesTypes(reg);
  // A bare object that is never registered, unlike the two bomb templates of the same row.
  host::GameObject& loose = host::GameObject::Create("LooseMix");
  loose.SetActive(false);
  BombMix row;
  row.firstBomb = host::Ref<IChip>(&RegisteredTemplate<rules_test::TestBomb>("A"));
  row.secondBomb = host::Ref<IChip>(&RegisteredTemplate<rules_test::TestBomb>("B"));
  row.mix = host::Ref<IChipMix>(&loose.AddComponent<BigExplosionMix>());
  swap->bombMixes = {row};
  Board({".", "."});
  Make<rules_test::TestBomb>("A", At(0, 0));
  Make<rules_test::TestBomb>("B", At(0, 1));
  // Started after the board is set up, so that the one entry expected comes from the swap.
  host::testing::LogCapture log;
  Swap(0, 0, Side::Top);
  ASSERT_EQ(log.Entries().size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(log.Entries()[0].text.rfind("BombMix: PlayBombMix: ", 0), 0u) << log.Entries()[0].text;
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_EQ(At(0, 1)->chip(), nullptr);
  EXPECT_EQ(Moves(), 9);
}

// ---- Taps -----------------------------------------------------------------------

TEST_F(SwapTest, TapOnABombSetsItOffForAMove) {
  Board({"G.B"});
  rules_test::TestBomb& bomb = Make<rules_test::TestBomb>("Bomb", At(1, 0));
  bomb.clickable = true;
  // A plain chip is no tap target; the bomb becomes one through its clickable flag.
  EXPECT_FALSE(swap->IsClickable(At(0, 0)));
  ASSERT_TRUE(swap->IsClickable(At(1, 0)));
  const int date = swap->matchDate;
  // No frame follows before the checks: the bomb, the date, the move and the mode all change in
  // the part of the routine that runs on start.
  host::RoutineHandle tap = swap->StartRoutine(swap->ClickOn(At(1, 0)));
  (void)tap;
  EXPECT_TRUE(bomb.destroying());
  EXPECT_EQ(swap->matchDate, date + 1);
  EXPECT_EQ(Moves(), 9);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
  Frames(5);
}

// Each case has a single reason for refusal. The move count is compared with its starting value
// for that case, so a refused tap must be free.
TEST_F(SwapTest, TapIsRefusedWithoutMovesOrInputOrWhenNotClickable) {
  struct Case {
    const char* name;
    int moves;
    bool lockInput;
    bool clickableChip;
    PlayingMode mode;
  } cases[] = {
      {"NoMoves", 0, false, false, PlayingMode::Wait},
      {"InputLimited", 10, true, false, PlayingMode::Wait},
      {"ClickableChipSaysNo", 10, false, true, PlayingMode::Wait},
      {"OtherMode", 10, false, false, PlayingMode::Reaction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board({"G.B"});
    rules_test::TestBomb& bomb = Make<rules_test::TestBomb>("Bomb", At(1, 0));
    SessionInfo::current()->design()->movesCount = c.moves;
    // An empty list lets no slot take input, which is not the same as having no limit set.
    if (c.lockInput) Slot::interactive = std::vector<int2>{};
    // A clickable chip that reports itself not clickable is no tap.
    bomb.clickable = !c.clickableChip;
    swap->mode = c.mode;
    host::RoutineHandle tap = swap->StartRoutine(swap->ClickOn(At(1, 0)));
    (void)tap;
    EXPECT_FALSE(bomb.destroying());
    EXPECT_EQ(Moves(), c.moves);
  }
}

TEST_F(SwapTest, ExtendedRuleTapsABombOnTouchAndPlaysPressClips) {
  // A second rule is made and set as the session's rule, and the test calls it directly and not
  // through the fixture's pointer.
  auto& extended = host::GameObject::Create("Extended").AddComponent<ExtendedMatchThreeSwapRule>();
  SessionInfo::current()->rule = host::Ref<LevelRule>(&extended);
  extended.mode = PlayingMode::Wait;
  extended.IsPressAndReleaseAnimation = true;
  Board({"G.B"});
  rules_test::TestBomb& bomb = Make<rules_test::TestBomb>("Bomb", At(1, 0));
  bomb.clickable = true;
  // Pressing a plain chip only marks its slot until the release and costs no move. The later press
  // on the bomb sets it off on touch, without waiting for a release.
  extended.Control(true, true, false, Centre(0, 0));
  EXPECT_TRUE(At(0, 0)->isPressed);
  EXPECT_EQ(Moves(), 10);
  extended.Control(false, false, false, host::Vector2::Zero());
  EXPECT_FALSE(At(0, 0)->isPressed);
  EXPECT_EQ(extended.pressedSlotForAnim.get(), nullptr);
  extended.Control(true, true, false, Centre(1, 0));
  EXPECT_TRUE(bomb.destroying());
  EXPECT_EQ(Moves(), 9);
  Frames(5);
}

// ---- Modes, feedback and hints ----------------------------------------------------

TEST_F(SwapTest, FeedbackByMatchTrickOnWaitAndByMixOnGravity) {
  host::GameObject::Create("Feedback").AddComponent<Feedback>();
  // The points differ by a factor of 100, so the total shows which bonuses were given and how
  // often.
  for (const auto& [name, points] : {std::pair{"Multimatch", 1}, std::pair{"Megamatch", 100}, std::pair{"Mix", 10000}}) {
    ScoreBonus bonus;
    bonus.name = name;
    bonus.score = points;
    swap->scoreBonus.push_back(bonus);
  }
  // A delay of zero switches the hint off, which keeps it out of the Wait passes below.
  swap->hint_delay = 0.0f;
  auto score = [] { return SessionInfo::current()->GetScore(); };
  // A count of 5 earns nothing, 6 and 9 earn Multimatch, and 10 and 14 earn Megamatch: 1 + 1 + 100
  // + 100 = 202. The count is cleared each time, so no trick is rewarded twice.
  for (int trick : {5, 6, 9, 10, 14}) {
    swap->matchTrick = trick;
    host::RoutineHandle pass = swap->StartRoutine(swap->SessionModes(PlayingMode::Wait));
    (void)pass;
    EXPECT_EQ(swap->matchTrick, 0);
  }
  EXPECT_EQ(score(), 1 + 1 + 100 + 100);
  swap->mixTrick = true;
  host::RoutineHandle gravity = swap->StartRoutine(swap->SessionModes(PlayingMode::Gravity));
  (void)gravity;
  EXPECT_EQ(score(), 202);  // a frame passes first
  Frames(2);
  // The 202 from before plus 10000 for the mix. The flag is cleared with it, so the bonus is given
  // once.
  EXPECT_EQ(score(), 10202);
  EXPECT_FALSE(swap->mixTrick);
}

TEST_F(SwapTest, HintFlashesAMoveAfterTheDelayInWaitOnly) {
  struct Case {
    const char* name;
    float delay;
    bool lockInput;
    bool leaveWait;
    bool hintsOff;
    bool flashes;
  } cases[] = {
      {"Shown", 1.0f, false, false, false, true},
      {"NoDelayNoHint", 0.0f, false, false, false, false},
      {"InputLimited", 1.0f, true, false, false, false},
      {"LeftWait", 1.0f, false, true, false, false},
      {"LevelWithoutHints", 1.0f, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board({"GRG", "RGR"});
    std::vector<ContentAnimator*> animators;
    for (const auto& [position, slot] : Slot::all)
      animators.push_back(&field_test::GiveClips(slot->chip()->gameObject(), {"Flashing"}, 10.0f));
    auto flashing = [&animators] {
      return std::count_if(animators.begin(), animators.end(),
                           [](ContentAnimator* a) { return a->IsPlaying("Flashing"); });
    };
    swap->hint_delay = c.delay;
    SessionInfo::current()->settings.showHints = !c.hintsOff;
    // These are the very slots of the move to be hinted, so any limit on input stops the hint, not
    // only one that rules the move out.
    if (c.lockInput) Slot::interactive = std::vector<int2>{int2(1, 0), int2(1, 1)};
    host::RoutineHandle pass = swap->StartRoutine(swap->SessionModes(PlayingMode::Wait));
    (void)pass;
    // Fifty frames are about 0.83 seconds, short of the one-second delay. The twenty that follow
    // bring the time to about 1.17.
    Frames(50);
    EXPECT_EQ(flashing(), 0);  // not before the delay
    // The mode changes while the hint is already waiting, so it has to look at the mode again when
    // the delay is over.
    if (c.leaveWait) swap->mode = PlayingMode::Matching;
    Frames(20);
    if (c.flashes)
      EXPECT_EQ(flashing(), 3);  // the three chips of the line the move makes
    else
      EXPECT_EQ(flashing(), 0);
  }
}

TEST_F(SwapTest, NamesItsSounds) {
  EXPECT_EQ(swap->GetSoundNames(), (std::vector<std::string>{"SwapBegin", "SwapFailed"}));
}

}  // namespace
