/*
 * Drives hits, hiding, repainting and flashing of slot contents on a two by two board and checks
 * what becomes visible outside. The destruction tests hit through the slot, step the host by hand
 * and compare the events with the frame in which the hit fell. The list of gravity lockers is
 * static and shared between contents, so it is checked both while a show runs and after it has
 * ended.
 */
#include "match3/field/i_slot_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/time.h"
#include "match3/field/field_test_kinds.h"

using namespace field_test;

namespace {

// Every destruction event with the frame it arrived in.
struct EventLog {
  std::vector<std::pair<std::string, int>> entries;
  // The callbacks hold the address of this log, so it must not be copied or moved while connected.
  // Declared after entries, the connections are destroyed before the list they write to.
  std::vector<host::ScopedConnection> connections;
  EventLog() {
    auto frame = [] { return host::Time::FrameCount(); };
    connections.emplace_back(Project::onChipCrush.Add([this, frame] { entries.emplace_back("crush", frame()); }));
    connections.emplace_back(Project::onSlotContentPrepareToDestroy.Add(
        [this, frame](ISlotContent*) { entries.emplace_back("prepare", frame()); }));
    connections.emplace_back(Project::onSlotContentDestroyed.Add(
        [this, frame](ISlotContent*) { entries.emplace_back("destroyed", frame()); }));
    connections.emplace_back(
        Project::onSomeContentDestroyed.Add([this, frame] { entries.emplace_back("some", frame()); }));
  }
};

}  // namespace

class HitProtocolTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(2, 2);
  }
  // A step is 0.02 s, so waits turn into frames by dividing: three steps cover 0.06 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(0.02f);
  }
};

TEST_F(HitProtocolTest, DestructionEventsArriveInOrderAndFramesAndASecondHitGetsNothing) {
  Slot* s = At(0, 0);
  TestChip& chip = Make<TestChip>("Chip", s);
  chip.showFrames = 3;
  // The Ref turns false when the chip is killed, which the plain reference cannot show.
  host::Ref<TestChip> ref(&chip);
  EventLog log;
  const int start = host::Time::FrameCount();

  EXPECT_EQ(s->Hit(nullptr), 10);
  EXPECT_TRUE(chip.destroying());
  EXPECT_EQ(s->Hit(nullptr), 0);  // same frame
  EXPECT_EQ(chip.Hit(nullptr), 0);
  // The hit itself raises only the crush event. Preparation and the gravity lock wait for the next
  // frame.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0], std::make_pair(std::string("crush"), start));
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());

  Frames(1);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1], std::make_pair(std::string("prepare"), start + 1));
  ASSERT_EQ(ISlotContent::gravityLockers.size(), 1u);
  EXPECT_EQ(ISlotContent::gravityLockers[0].get(), &chip);
  EXPECT_EQ(s->chip(), &chip);  // still in its slot during the show

  // 0.05 s of waiting (frames 2 to 4), then a three-frame show.
  Frames(2);
  // At start + 3 only 0.04 s of the wait have passed, so nothing new may have arrived.
  EXPECT_EQ(log.entries.size(), 2u);
  Frames(10);
  ASSERT_EQ(log.entries.size(), 4u);
  EXPECT_EQ(log.entries[2].first, "destroyed");
  EXPECT_EQ(log.entries[3].first, "some");
  EXPECT_EQ(log.entries[2].second, log.entries[3].second);
  // One frame to prepare, three to wait and three of show put the end at start + 7 at the
  // earliest. This is a lower bound; the next test pins the exact frame.
  EXPECT_GE(log.entries[2].second, start + 1 + 3 + 3);
  EXPECT_EQ(s->chip(), nullptr);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  EXPECT_FALSE(ref);  // killed
}

TEST_F(HitProtocolTest, EventsOfOneDestructionCountFramesExactly) {
  // With a show that ends at once, the end comes when the 0.05 s wait is over.
  Slot* s = At(0, 0);
  Make<TestChip>("Chip", s);
  EventLog log;
  const int start = host::Time::FrameCount();
  s->Hit(nullptr);
  int destroyedAt = -1;
  // Stops at the first destroyed entry. If none comes within ten steps, the -1 stays and fails the
  // last comparison.
  for (int i = 0; i < 10 && destroyedAt < 0; ++i) {
    host::Host::Step(0.02f);
    for (auto& [name, frame] : log.entries)
      if (name == "destroyed") destroyedAt = frame;
  }
  // prepare at start + 1, then 0.05 s at 0.02 s per frame.
  EXPECT_EQ(log.entries[1].second, start + 1);
  // Two frames after prepare give 0.04 s, which is too short; the third gives 0.06 s, so 1 + 3 =
  // 4.
  EXPECT_EQ(destroyedAt, start + 4);
}

// The block starts with three layers. Two hits take it to 2 and then 1, worth 5 each, and the
// third starts the destruction, worth 50, without recording another layer change. All three fall
// in one frame: peeling does not shut out further hits as a running destruction does.
TEST_F(HitProtocolTest, LayersArePeeledBeforeDestruction) {
  Slot* s = At(0, 0);
  LayeredBlock& block = Make<LayeredBlock>("Block", s);
  EXPECT_EQ(s->Hit(nullptr), 5);
  EXPECT_EQ(s->Hit(nullptr), 5);
  EXPECT_EQ(block.changes, (std::vector<int>{2, 1}));
  EXPECT_EQ(s->Hit(nullptr), 50);
  EXPECT_TRUE(block.destroying());
  EXPECT_EQ(block.changes.size(), 2u);
}

// A birthDate equal to the rule's matchDate shields the block: the hit yields 0, takes no layer
// and leaves no context behind. One date later the same hit counts and its context reaches the
// block.
TEST_F(HitProtocolTest, ContentBornInTheCurrentStepIsNotHit) {
  rule->matchDate = 4;
  LayeredBlock& block = Make<LayeredBlock>("Block", At(0, 0));
  block.birthDate = 4;
  EXPECT_EQ(At(0, 0)->Hit(nullptr), 0);
  EXPECT_EQ(block.layers, 3);
  EXPECT_FALSE(block.context.has_value());
  rule->matchDate = 5;
  HitContext context(HitReason::BombExplosion);
  EXPECT_EQ(At(0, 0)->Hit(&context), 5);
  ASSERT_TRUE(block.context.has_value());
  EXPECT_EQ(block.context->reason, HitReason::BombExplosion);
}

TEST_F(HitProtocolTest, HideIsSilent) {
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  host::Ref<TestChip> ref(&chip);
  EventLog log;
  chip.Hide();
  Frames(5);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  EXPECT_FALSE(ref);
}

TEST_F(HitProtocolTest, HideDuringTheShowEndsItWithoutEventsAndUnlocksGravity) {
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  chip.showFrames = 50;
  At(0, 0)->Hit(nullptr);
  Frames(1);
  EXPECT_EQ(ISlotContent::gravityLockers.size(), 1u);
  // Created after crush and prepare were raised, the log records only what follows from Hide.
  EventLog log;
  chip.Hide();
  // Sixty frames outlast the fifty-frame show, so an end that was merely delayed would still be
  // logged.
  Frames(60);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

// Constructing a context is what raises onHitSolution. With a reason alone it has no group and
// stays silent; with one slot or a list it is announced at once, in order of construction.
TEST_F(HitProtocolTest, OnlyContextsWithSlotsAreAnnounced) {
  std::vector<HitReason> announced;
  auto listener = Project::onHitSolution.Add([&](const HitContext& c) { announced.push_back(c.reason); });
  HitContext quiet(HitReason::Reaction);
  EXPECT_FALSE(quiet.group.has_value());
  HitContext one(At(0, 0), HitReason::Matching);
  HitContext list(std::vector<Slot*>{At(0, 0), At(1, 1)}, HitReason::BombExplosion);
  EXPECT_EQ(announced, (std::vector<HitReason>{HitReason::Matching, HitReason::BombExplosion}));
  ASSERT_TRUE(list.group.has_value());
  EXPECT_EQ(list.group->size(), 2u);
  EXPECT_EQ((*list.group)[1].get(), At(1, 1));
}

// The chip takes the new colour value and its setter shows the tint, while the block's setter
// stays white although it received the same call.
TEST_F(HitProtocolTest, RepaintChangesOnlyColouredObjects) {
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  LayeredBlock& block = Make<LayeredBlock>("Block", At(1, 1));
  // A setter below the chip, switched off, is painted too.
  host::GameObject& look = host::GameObject::Create("Look");
  look.transform().SetParent(&chip.transform(), false);
  look.SetActive(false);
  host::SpriteRenderer& chipLook = GiveColorSetter(look);
  host::SpriteRenderer& blockLook = GiveColorSetter(block.gameObject());
  ISlotContent::Repaint(&chip, ItemColor::Purple);
  ISlotContent::Repaint(&block, ItemColor::Purple);
  EXPECT_EQ(chip.colorValue, ItemColor::Purple);
  EXPECT_EQ(chipLook.color(), RealColors::Get(ItemColor::Purple));
  EXPECT_EQ(blockLook.color(), host::Color::White());
}

TEST_F(HitProtocolTest, DefaultClipAndSoundNames) {
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  chip.colorValue = ItemColor::Red;
  EXPECT_EQ(chip.GetAnimationNames(), (std::vector<std::string>{"Awake", "Landing", "Flashing", "Destroying",
                                                                "Unpress", "Press", "Pressed"}));
  // Pressed has a clip but no sound, so this list is one name shorter than the clip list.
  EXPECT_EQ(chip.GetSoundNames(),
            (std::vector<std::string>{"Awake", "Landing", "Flashing", "Destroying", "Unpress", "Press"}));
  LayeredBlock& block = Make<LayeredBlock>("Block", At(1, 1));
  EXPECT_EQ(block.GetAnimationNames(),
            (std::vector<std::string>{"Awake", "Flashing", "Destroying", "LayerDown"}));
}

TEST_F(HitProtocolTest, FlashingStopsAtTheNextSwapOnly) {
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  ContentAnimator& animator = GiveClips(chip.gameObject(), {"Flashing"});
  // A looping clip does not run out by itself, so its stop must come from the swap.
  animator["Flashing"]->clip->SetWrapMode(host::WrapMode::Loop);
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(0.02f);
  };
  chip.Flashing();
  frames(3);
  EXPECT_TRUE(animator.IsPlaying("Flashing"));
  Project::onSwapSuccess.Raise();
  frames(3);
  EXPECT_FALSE(animator.IsPlaying("Flashing"));
  // The next swap finds the chip no longer listening.
  animator.Play("Flashing");
  // The clip was started on the animator and not through Flashing, so no new listener was added
  // and this swap must leave it running.
  Project::onSwapSuccess.Raise();
  frames(3);
  EXPECT_TRUE(animator.IsPlaying("Flashing"));
}
