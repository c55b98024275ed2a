#include "match3/field/chip_physic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/core/random.h"
#include "host/data/application.h"
#include "host/testing/log_capture.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/realistic_chip_physic.h"
#include "match3/field/static_chip_physics.h"
#include "match3/field/straight_chip_physic.h"

using namespace field_test;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

namespace {

// Counts as a generator by its kind's name.
class SlotGeneratorStandIn : public TestModifier {};

class ChipPhysicsTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    host::Random::InitState(7);
  }
  void UseStrategy(const char* name) { SessionInfo::current()->chipPhysic = IChipPhysic::Get(name); }
  // Frames of dt until no chip falls (at most `limit`); the frames run.
  int Settle(float dt, int limit = 2000) {
    int frames = 0;
    do {
      host::Host::Step(dt);
      ++frames;
    } while (frames < 3 || (IChip::AnyFalling() && frames < limit));
    return frames;
  }
};

TEST_F(ChipPhysicsTest, RegistryKeysOrderAndDefault) {
  std::vector<std::string> keys;
  for (const auto& [key, instance] : IChipPhysic::physics()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Static Chip Physics", "Straight", "Realistic"}));
  auto fallback = IChipPhysic::defaultPhysic();
  EXPECT_NE(dynamic_cast<StaticChipPhysics*>(fallback.get()), nullptr);
  EXPECT_EQ(IChipPhysic::Get(""), fallback);
  EXPECT_EQ(IChipPhysic::Get("Nothing Like This"), fallback);
  EXPECT_NE(dynamic_cast<StraightChipPhysic*>(IChipPhysic::Get("Straight").get()), nullptr);
  EXPECT_EQ(IChipPhysic::GetName(IChipPhysic::Get("Realistic").get()), "Realistic");
  EXPECT_EQ(IChipPhysic::GetName(physic.get()), "");  // a kind the registry does not hold
  // One instance per kind for the whole run.
  EXPECT_EQ(IChipPhysic::Get("Straight"), IChipPhysic::Get("Straight"));
}

// A column of six with chips in its upper three slots only.
struct ColumnCase {
  const char* strategy;
  float dt;
  int height;
};

class ColumnTest : public ChipPhysicsTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnTest, ChipsFillExactlyTheLowerSlotsAndRest) {
  const ColumnCase c = GetParam();
  UseStrategy(c.strategy);
  MakeBoard(1, c.height);
  const int chips = 3;
  std::vector<TestChip*> made;
  for (int y = c.height - chips; y < c.height; ++y) made.push_back(&Make<TestChip>("Chip", At(0, y)));
  rule->mode = PlayingMode::Gravity;
  Settle(c.dt);
  for (int y = 0; y < c.height; ++y) EXPECT_EQ(At(0, y)->chip() != nullptr, y < chips) << "row " << y;
  for (TestChip* chip : made) {
    EXPECT_FALSE(chip->falling);
    EXPECT_EQ(chip->velocity, 0.0f);
    EXPECT_EQ(chip->transform().localPosition(), host::Vector3::Zero());
    EXPECT_EQ(chip->transform().position(), chip->slot()->transform().position());
    EXPECT_EQ(chip->landings, 1);  // one landing each, where it stops
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ColumnTest,
                         ::testing::Values(ColumnCase{"Straight", 1.0f / 60, 6}, ColumnCase{"Straight", 1.0f / 30, 6},
                                           ColumnCase{"Straight", 0.25f, 6}, ColumnCase{"Straight", 1.0f / 60, 14},
                                           ColumnCase{"Realistic", 1.0f / 60, 6}));

TEST_F(ChipPhysicsTest, StaticPhysicsMovesNothing) {
  UseStrategy("");
  MakeBoard(1, 6);
  std::vector<TestChip*> made;
  for (int y = 3; y < 6; ++y) made.push_back(&Make<TestChip>("Chip", At(0, y)));
  rule->mode = PlayingMode::Gravity;
  for (int i = 0; i < 120; ++i) host::Host::Step(1.0f / 60);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(At(0, y)->chip() != nullptr, y >= 3);
  EXPECT_FALSE(IChip::AnyFalling());
  for (TestChip* chip : made) EXPECT_EQ(chip->landings, 0);
}

TEST_F(ChipPhysicsTest, DisplacedChipReturnsToItsSlotOutsideGravity) {
  UseStrategy("Straight");
  MakeBoard(1, 2);
  TestChip& chip = Make<TestChip>("Chip", At(0, 1));
  chip.transform().SetLocalPosition(host::Vector3(0.3f, 0.5f, 0.0f));
  Settle(1.0f / 60);
  EXPECT_EQ(At(0, 1)->chip(), &chip);  // Wait: the slot hands nothing on
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(chip.landings, 1);
}

TEST_F(ChipPhysicsTest, ChipAtItsCentreNeverLands) {
  UseStrategy("Straight");
  MakeBoard(1, 1);
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  rule->mode = PlayingMode::Gravity;
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60);
  EXPECT_FALSE(chip.falling);
  EXPECT_TRUE(chip.toLand);
  EXPECT_EQ(chip.landings, 0);
}

TEST_F(ChipPhysicsTest, ChipWithoutSlotIsKilledWhileTheLevelPlays) {
  TestChip& chip = Make<TestChip>("Chip");
  host::Ref<TestChip> ref(&chip);
  host::Host::Step(1.0f / 60);
  host::Host::Step(1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST_F(ChipPhysicsTest, ExplodePushesByDistanceAndFades) {
  MakeBoard(7, 1);
  TestChip& near = Make<TestChip>("Near", At(1, 0));
  TestChip& outside = Make<TestChip>("Outside", At(6, 0));  // 2.5 away
  TestChip& shielded = Make<TestChip>("Shielded", At(2, 0));
  Make<TestBlock>("Block", At(2, 0));
  const host::Vector3 centre = near.transform().position() + host::Vector3(1.0f, 0.0f, 0.0f);
  IChip::Explode(centre, 2.0f, 20.0f);
  // d = (-1, 0, 0): d * k * ((2 - 1) / 2)^2
  EXPECT_NEAR(near.impuls.x, -5.0f, 1e-4f);
  EXPECT_EQ(outside.impuls, host::Vector3::Zero());
  EXPECT_EQ(shielded.impuls, host::Vector3::Zero());
  IChip::Explode(centre, 2.0f, -20.0f);  // a negative force pulls
  EXPECT_NEAR(near.impuls.x, 0.0f, 1e-4f);
  IChip::Explode(near.transform().position() + host::Vector3(0.0f, 0.0f, 1.0f), 2.0f, 20.0f);
  EXPECT_EQ(near.impuls.z, 0.0f);  // pushes stay in the board's plane
}

TEST_F(ChipPhysicsTest, PushDecaysAndTheChipRestsAtItsCentre) {
  MakeBoard(3, 3);
  TestChip& chip = Make<TestChip>("Chip", At(1, 1));
  chip.impuls = host::Vector3(40.0f, 0.0f, 0.0f);  // cut to 6
  host::Host::Step(1.0f / 60);
  host::Host::Step(1.0f / 60);
  EXPECT_TRUE(chip.falling);
  EXPECT_GT(chip.transform().localPosition().x, 0.0f);
  EXPECT_LE(chip.transform().localPosition().x, 2 * 6.0f / 60 + 1e-6f);  // two frames at most 6 per second
  Settle(1.0f / 60);
  EXPECT_EQ(chip.impuls, host::Vector3::Zero());
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(At(1, 1)->chip(), &chip);
}

TEST_F(ChipPhysicsTest, SwitchingTheComponentOffPausesTheChip) {
  UseStrategy("Straight");
  MakeBoard(1, 3);
  TestChip& chip = Make<TestChip>("Chip", At(0, 2));
  rule->mode = PlayingMode::Gravity;
  host::Host::Step(1.0f / 60);
  host::Host::Step(1.0f / 60);
  chip.SetEnabled(false);
  const host::Vector3 held = chip.transform().position();
  for (int i = 0; i < 10; ++i) host::Host::Step(1.0f / 60);
  EXPECT_EQ(chip.transform().position(), held);
  chip.SetEnabled(true);  // the same routine goes on; a second would move it twice as far
  Settle(1.0f / 60);
  EXPECT_EQ(At(0, 0)->chip(), &chip);
  EXPECT_EQ(chip.landings, 1);
}

TEST_F(ChipPhysicsTest, RealisticSubscribesOncePerRunNotPerLevel) {
  auto realistic = std::dynamic_pointer_cast<RealisticChipPhysic>(IChipPhysic::Get("Realistic"));
  ASSERT_NE(realistic, nullptr);
  const int before = Project::onPlayingModeChanged.Count();
  realistic->Initialize();
  realistic->Initialize();  // a second level
  EXPECT_EQ(Project::onPlayingModeChanged.Count(), before + 1);
  Project::ClearDelegates();  // the end of a level
  realistic->Initialize();
  EXPECT_EQ(Project::onPlayingModeChanged.Count(), 1);
}

// The slide rules on a 3x3 board: the chip at the top middle looks down.
TEST_F(ChipPhysicsTest, RealisticFallsStraightWaitsAndSlides) {
  auto realistic = IChipPhysic::Get("Realistic");
  SessionInfo::current()->chipPhysic = realistic;
  MakeBoard(3, 3);
  auto& r = dynamic_cast<RealisticChipPhysic&>(*realistic);
  Slot* top = At(1, 2);
  Make<TestChip>("Chip", top);
  EXPECT_EQ(r.GetFallingSlot(top), At(1, 1));  // free below

  TestChip& below = Make<TestChip>("Below", At(1, 1));
  below.falling = true;
  EXPECT_EQ(r.GetFallingSlot(top), nullptr);  // waits for the chip below
  below.falling = false;

  // Both side neighbours hold blocks: either diagonal is taken, at random.
  Make<TestBlock>("Left", At(0, 2));
  Make<TestBlock>("Right", At(2, 2));
  std::vector<Slot*> seen;
  for (int i = 0; i < 40; ++i) {
    Slot* s = r.GetFallingSlot(top);
    ASSERT_TRUE(s == At(0, 1) || s == At(2, 1));
    if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ChipPhysicsTest, RealisticLeavesGeneratorFedSlotsToTheGenerators) {
  auto realistic = IChipPhysic::Get("Realistic");
  SessionInfo::current()->chipPhysic = realistic;
  MakeBoard(2, 3);
  auto& r = dynamic_cast<RealisticChipPhysic&>(*realistic);
  // Column 0 is fed from a generator on top; column 1 is not.
  Make<SlotGeneratorStandIn>("Gen", At(0, 2));
  Make<TestBlock>("Stop", At(1, 0));
  Make<TestChip>("Resting", At(1, 1));
  Make<TestChip>("Chip", At(1, 2));
  // The board's initialisation subscribed the strategy: the lists are built
  // when the mode becomes Gravity.
  Project::onPlayingModeChanged.Raise(PlayingMode::Gravity);
  EXPECT_EQ(r.straightSlots.size(), 3u);  // (0,2) and the two below it
  // The chip at (1,1) rests on a block: its diagonal (0,0) is fed from above
  // and its side neighbour (0,1) is empty, so it stays.
  EXPECT_EQ(r.GetFallingSlot(At(1, 1)), nullptr);
  r.straightSlots.clear();
  EXPECT_EQ(r.GetFallingSlot(At(1, 1)), At(0, 0));
}

// At full speed (17 at 60 frames per second) a sub-step is longer than the
// arrival window is wide. A chip that came in at such a phase used to jump
// over its centre, turn, jump back and never rest: the last cases are where
// chips were caught swinging after a shuffle.
struct FullSpeedCase {
  const char* name;
  host::Vector3 offset;
  float velocity;
};

class FullSpeedTest : public ChipPhysicsTest, public ::testing::WithParamInterface<FullSpeedCase> {};

TEST_P(FullSpeedTest, ChipComesToRestAtItsCentre) {
  const FullSpeedCase c = GetParam();
  host::testing::LogCapture log;
  MakeBoard(1, 1);
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  chip.transform().SetLocalPosition(c.offset);
  chip.velocity = c.velocity;
  chip.toLand = true;
  int frames = 0;
  while (frames < 200 && (frames < 2 || IChip::AnyFalling())) {
    host::Host::Step(1.0f / 60);
    ++frames;
  }
  EXPECT_LT(frames, 100);
  EXPECT_FALSE(IChip::AnyFalling());
  EXPECT_FALSE(chip.falling);
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(chip.velocity, 0.0f);
  EXPECT_EQ(chip.landings, 1);
  // It arrives by its own motion; the safety net stays out of it.
  EXPECT_FALSE(log.Contains("settled"));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FullSpeedTest,
    ::testing::Values(FullSpeedCase{"Above", host::Vector3(0.0f, 0.1526f, 0.0f), 17.0f},
                      FullSpeedCase{"Below", host::Vector3(0.0f, -0.1307f, 0.0f), 17.0f},
                      FullSpeedCase{"Beside", host::Vector3(0.1526f, 0.0f, 0.0f), 17.0f},
                      FullSpeedCase{"Diagonal", host::Vector3(-0.0964f, 0.0964f, 0.0f), 17.0f},
                      FullSpeedCase{"SlightlyOff", host::Vector3(0.0013f, -0.1307f, 0.0f), 17.0f},
                      FullSpeedCase{"ShuffledFromAfar", host::Vector3(-4.9f, -5.6f, 0.0f), 0.0f},
                      FullSpeedCase{"ShuffledAlongARow", host::Vector3(-4.9f, 0.0f, 0.0f), 0.0f}),
    [](const ::testing::TestParamInfo<FullSpeedCase>& info) { return std::string(info.param.name); });

// While the board falls, a chip that reaches its centre at such a phase is
// handed on like any other, and rests at the bottom.
TEST_F(ChipPhysicsTest, FullSpeedChipIsHandedOnAtItsCentre) {
  UseStrategy("Straight");
  MakeBoard(1, 3);
  TestChip& chip = Make<TestChip>("Chip", At(0, 1));
  // One step above the phase that jumps the window.
  chip.transform().SetLocalPosition(host::Vector3(0.0f, 0.1526f + 17.0f / 60, 0.0f));
  chip.velocity = 17.0f;
  rule->mode = PlayingMode::Gravity;
  // A locker keeps the slot from handing the chip on before it moves.
  TestModifier& locker = Make<TestModifier>("Locker");
  ISlotContent::gravityLockers.emplace_back(&locker);
  host::Host::Step(1.0f / 60);
  ISlotContent::gravityLockers.clear();
  ASSERT_EQ(At(0, 1)->chip(), &chip);
  Settle(1.0f / 60, 200);
  EXPECT_FALSE(IChip::AnyFalling());
  EXPECT_EQ(At(0, 0)->chip(), &chip);
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(chip.landings, 1);
}

// The safety net: a chip that no longer moves, or moves towards one centre
// for longer than any fall takes, is settled in its slot (with a warning in
// debug builds) instead of holding the board up for ever.
struct StuckCase {
  const char* name;
  host::Vector3 offset;
  host::Vector3 push;
  float startVelocity;
  float acceleration;
};

class StuckChipTest : public ChipPhysicsTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckChipTest, IsSettledInItsSlot) {
  const StuckCase c = GetParam();
  Project& project = host::GameObject::Create("Project").AddComponent<Project>();
  project.chip_start_velosity = c.startVelocity;
  project.chip_acceleration = c.acceleration;
  host::testing::LogCapture log;
  MakeBoard(1, 1);
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  chip.transform().SetLocalPosition(c.offset);
  chip.impuls = c.push;
  const int limit = static_cast<int>(IChip::kMaxFallSeconds * 60) + 30;
  int frames = 0;
  while (frames < limit && (frames < 2 || IChip::AnyFalling())) {
    host::Host::Step(1.0f / 60);
    ++frames;
  }
  EXPECT_LT(frames, limit);
  EXPECT_FALSE(chip.falling);
  EXPECT_EQ(At(0, 0)->chip(), &chip);
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(chip.impuls, host::Vector3::Zero());
  EXPECT_EQ(chip.velocity, 0.0f);
  EXPECT_EQ(chip.landings, 1);
  EXPECT_EQ(log.Count("IChip: ChipPhysics: a chip that did not come to rest is settled in its slot (0, 0)"),
            host::Application::IsDebugBuild() ? 1 : 0);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, StuckChipTest,
    ::testing::Values(
        // So far out that a step no longer changes the position.
        StuckCase{"FarOut", host::Vector3(0.0f, 1e30f, 0.0f), host::Vector3::Zero(), 4.0f, 20.0f},
        StuckCase{"NotANumber", host::Vector3(kNaN, 0.0f, 0.0f), host::Vector3::Zero(), 4.0f, 20.0f},
        StuckCase{"PushNotANumber", host::Vector3::Zero(), host::Vector3(kNaN, 1.0f, 0.0f), 4.0f, 20.0f},
        // Motion settings that never move a chip, or move it too slowly to arrive.
        StuckCase{"NoSpeed", host::Vector3(0.0f, 0.7f, 0.0f), host::Vector3::Zero(), 0.0f, 0.0f},
        StuckCase{"Crawling", host::Vector3(0.0f, 0.7f, 0.0f), host::Vector3::Zero(), 0.001f, 0.0f}),
    [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

// A resting chip's routine waits for something to do; whatever disturbs the
// chip later wakes it as polling every frame would have.
struct WakeCase {
  const char* name;
  void (*disturb)(ChipPhysicsTest& test, TestChip& chip);
  bool killed;   // the chip is killed (it lost its slot)
  bool fellDown;  // the chip ends in the slot below
};

class WakeTest : public ChipPhysicsTest, public ::testing::WithParamInterface<WakeCase> {
 public:
  LevelRule* Rule() { return rule; }
};

TEST_P(WakeTest, ARestingChipWakesWhenDisturbed) {
  const WakeCase c = GetParam();
  UseStrategy("Straight");
  MakeBoard(1, 2);
  TestChip& chip = Make<TestChip>("Chip", At(0, 1));
  host::Ref<TestChip> ref(&chip);
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60);  // Wait: nothing falls
  ASSERT_EQ(At(0, 1)->chip(), &chip);
  ASSERT_FALSE(IChip::AnyFalling());
  c.disturb(*this, chip);
  Settle(1.0f / 60);
  host::Host::Step(1.0f / 60);
  if (c.killed) {
    EXPECT_FALSE(ref);
    return;
  }
  ASSERT_TRUE(ref);
  EXPECT_FALSE(IChip::AnyFalling());
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(At(0, c.fellDown ? 0 : 1)->chip(), &chip);
  EXPECT_EQ(chip.landings, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, WakeTest,
    ::testing::Values(
        WakeCase{"Displaced",
                 [](ChipPhysicsTest&, TestChip& chip) {
                   chip.transform().SetLocalPosition(host::Vector3(0.2f, 0.4f, 0.0f));
                 },
                 false, false},
        WakeCase{"Pushed",
                 [](ChipPhysicsTest&, TestChip& chip) {
                   IChip::Explode(chip.transform().position() + host::Vector3(0.3f, 0.0f, 0.0f), 1.0f, 20.0f);
                   EXPECT_NE(chip.impuls, host::Vector3::Zero());
                 },
                 false, false},
        WakeCase{"BoardFalls",
                 [](ChipPhysicsTest& test, TestChip&) {
                   static_cast<WakeTest&>(test).Rule()->mode = PlayingMode::Gravity;
                 },
                 false, true},
        WakeCase{"LosesItsSlot", [](ChipPhysicsTest&, TestChip& chip) { chip.ParentRemove(); }, true, false}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

// The count behind AnyFalling follows the chips that are registered and not
// killed, whatever sets their flag.
TEST_F(ChipPhysicsTest, AnyFallingCountsListedChipsOnly) {
  MakeBoard(2, 1);
  TestChip& a = Make<TestChip>("A", At(0, 0));
  TestChip& b = Make<TestChip>("B", At(1, 0));
  EXPECT_FALSE(IChip::AnyFalling());
  a.falling = true;
  b.falling = true;
  EXPECT_TRUE(IChip::AnyFalling());
  a.falling = false;
  EXPECT_TRUE(IChip::AnyFalling());
  b.Kill();  // unlisted at once, destroyed at the end of the frame
  EXPECT_FALSE(IChip::AnyFalling());
  // Not registered as live content: not counted until it is.
  host::GameObject& object = host::GameObject::Create("Loose");
  TestChip& loose = object.AddComponent<TestChip>();
  loose.falling = true;
  EXPECT_FALSE(IChip::AnyFalling());
  Kestav::GameCore::ILiveContent::Add(loose);
  EXPECT_TRUE(IChip::AnyFalling());
  host::Object::DestroyImmediate(object);
  EXPECT_FALSE(IChip::AnyFalling());
  a.falling = true;
  Kestav::GameCore::ILiveContent::KillEverything();
  EXPECT_FALSE(IChip::AnyFalling());
}

// The strategy of kind Base, counting its answers; with keep false no slot
// may keep its refusals, and the board is asked afresh every time.
template <class Base, bool keep>
class Twin : public Base {
 public:
  int asked = 0;
  Slot* GetFallingSlot(Slot* current) override {
    ++asked;
    return Base::GetFallingSlot(current);
  }
  bool RefusesByNeighbourhood() const override { return keep && Base::RefusesByNeighbourhood(); }
};

// A seeded board (holes, blocks, stacked chips) falls, is disturbed while it
// falls (a chip and a block destroyed, a chip moved by hand, a chip's flag
// raised and dropped), and falls on; returns every frame's chips by slot and
// the generator's state, and how often the strategy was asked.
class KeptRefusalTest : public ChipPhysicsTest {
 protected:
  using Run = std::pair<std::vector<std::string>, int>;
  template <class Strategy>
  Run Fall(std::uint32_t seed);
};

template <class Strategy>
KeptRefusalTest::Run KeptRefusalTest::Fall(std::uint32_t seed) {
  auto strategy = std::make_shared<Strategy>();
  SessionInfo::current()->chipPhysic = strategy;
  std::mt19937 pick(seed);
  constexpr int kW = 6, kH = 8;
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y)
      if (pick() % 100 >= 8) {
        MakeSlot(x, y);
        cells.emplace_back(x, y);
      }
  Slot::InitializeAll();
  int chips = 0;
  for (auto [x, y] : cells) {
    const unsigned r = pick() % 100;
    if (r < 12)
      Make<TestBlock>("B", Slot::HasSlot(x, y));
    else if (r < 75)
      Make<TestChip>("c" + std::to_string(chips++), Slot::HasSlot(x, y));
  }
  host::Random::InitState(seed);
  rule->mode = PlayingMode::Gravity;
  Project::onPlayingModeChanged.Raise(PlayingMode::Gravity);
  auto nth = [&](auto wanted) -> Slot* {
    std::vector<Slot*> found;
    for (auto [x, y] : cells)
      if (Slot* s = Slot::HasSlot(x, y); s != nullptr && wanted(*s)) found.push_back(s);
    return found.empty() ? nullptr : found[pick() % found.size()];
  };
  std::vector<std::string> frames;
  for (int frame = 0; frame < 150; ++frame) {
    if (frame == 30)
      if (Slot* s = nth([](Slot& s) { return s.chip() != nullptr; })) host::Object::Destroy(s->chip()->gameObject());
    if (frame == 45)
      if (Slot* s = nth([](Slot& s) { return s.block() != nullptr; })) host::Object::Destroy(s->block()->gameObject());
    if (frame == 60) {
      Slot* from = nth([](Slot& s) { return s.chip() != nullptr && !s.chip()->falling; });
      Slot* to = nth([](Slot& s) { return s.chip() == nullptr && s.block() == nullptr; });
      if (from != nullptr && to != nullptr) to->SetChip(from->chip());
    }
    if (frame == 80)
      if (Slot* s = nth([](Slot& s) { return s.chip() != nullptr && !s.chip()->falling; })) s->chip()->falling = true;
    if (frame == 82)
      for (auto [x, y] : cells)
        if (Slot* s = Slot::HasSlot(x, y); s != nullptr && s->chip() != nullptr && s->chip()->velocity == 0.0f &&
                                            s->chip()->transform().localPosition() == host::Vector3::Zero())
          s->chip()->falling = false;
    host::Host::Step(1.0f / 60);
    std::string line;
    for (auto [x, y] : cells) {
      const Slot* s = Slot::HasSlot(x, y);
      line += s->block() != nullptr ? "B" : s->chip() != nullptr ? s->chip()->gameObject().name() : ".";
      line += ' ';
    }
    for (std::uint32_t word : host::Random::GetState().words) line += std::to_string(word) + ' ';
    frames.push_back(line);
  }
  return {frames, strategy->asked};
}

// A slot keeps its strategy's refusal while nothing it depends on changes;
// a board played so falls exactly as one asking afresh every frame, with the
// same draws in the same order, and asks the strategy less.
TEST_F(KeptRefusalTest, KeptRefusalsChangeNoFallAndNoDraw) {
  struct Kind {
    const char* name;
    Run (KeptRefusalTest::*kept)(std::uint32_t);
    Run (KeptRefusalTest::*fresh)(std::uint32_t);
  };
  const Kind kinds[] = {
      {"Realistic", &KeptRefusalTest::Fall<Twin<RealisticChipPhysic, true>>,
       &KeptRefusalTest::Fall<Twin<RealisticChipPhysic, false>>},
      {"Straight", &KeptRefusalTest::Fall<Twin<StraightChipPhysic, true>>,
       &KeptRefusalTest::Fall<Twin<StraightChipPhysic, false>>},
  };
  for (const Kind& kind : kinds) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(std::string(kind.name) + " seed " + std::to_string(seed));
      TearDown();
      SetUp();
      const Run kept = (this->*kind.kept)(seed);
      TearDown();
      SetUp();
      const Run fresh = (this->*kind.fresh)(seed);
      ASSERT_EQ(kept.first.size(), fresh.first.size());
      for (std::size_t f = 0; f < kept.first.size(); ++f) ASSERT_EQ(kept.first[f], fresh.first[f]) << "frame " << f;
      EXPECT_LT(kept.second, fresh.second);
    }
  }
}

}  // namespace
