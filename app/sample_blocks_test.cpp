#include "app/sample_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/int2.h"
#include "host/core/host.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

namespace {

using field_test::TestChip;
using field_test::TestModifier;
using Kestav::GameCore::int2;

class SampleBlockTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(6, 6);
  }

  template <class T>
  T& Block(int x, int y, int layers) {
    T& block = Make<T>("Block");
    if constexpr (std::is_base_of_v<IBigObject, T>)
      block.BigSetup(At(x, y));
    else
      block.Setup(At(x, y));
    SlotContent record("Block", SlotContent::Type::Block);
    record["layer"].SetInt(layers);
    block.OnSetupByContentInfo(At(x, y), record);
    return block;
  }

  // The field's report that a content at (x, y) starts its destruction,
  // after a hit of that reason.
  template <class T = TestChip>
  void Destroyed(int x, int y, HitReason reason) {
    T& content = Make<T>("Destroyed");
    content.SetSlot(At(x, y));
    content.context = HitContext(reason);
    Project::onSlotContentPrepareToDestroy.Raise(&content);
  }

  static int Score() { return SessionInfo::current()->GetScore(); }

  // Frames until the slot's block is gone (at most 2 s).
  static void RunOut(Slot* slot) {
    for (int i = 0; i < 40 && slot->block() != nullptr; ++i) host::Host::Step(0.05f);
  }
};

TEST_F(SampleBlockTest, AChipMatchedAStraightStepAwayPeelsOneLayer) {
  struct Case {
    int x, y;
    HitReason reason;
    bool chip;
    bool peels;
    const char* what;
  };
  const Case cases[] = {
      {1, 2, HitReason::Matching, true, true, "left"},
      {2, 3, HitReason::Matching, true, true, "above"},
      {3, 3, HitReason::Matching, true, false, "diagonal"},
      {2, 4, HitReason::Matching, true, false, "two steps"},
      {3, 2, HitReason::BombExplosion, true, false, "a bomb's blast beside it"},
      {2, 1, HitReason::Reaction, true, false, "a reaction beside it"},
      {3, 2, HitReason::Matching, false, false, "a matched modifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleBlock& crate = Block<SampleBlock>(2, 2, 3);
    const int before = Score();
    if (c.chip)
      Destroyed(c.x, c.y, c.reason);
    else
      Destroyed<TestModifier>(c.x, c.y, c.reason);
    EXPECT_EQ(crate.layer(), c.peels ? 2 : 3);
    EXPECT_EQ(Score() - before, c.peels ? crate.destroyLayerReward() : 0);
    EXPECT_FALSE(crate.destroying());
    At(2, 2)->DetachContent(&crate);
    crate.Hide();
    host::Host::Step(0.05f);
  }
}

TEST_F(SampleBlockTest, TheLastLayerBreaksTheCrateAndFreesItsCell) {
  SampleBlock& crate = Block<SampleBlock>(2, 2, 2);
  const int before = Score();
  Destroyed(1, 2, HitReason::Matching);
  Destroyed(3, 2, HitReason::Matching);  // two chips of one match: two layers
  EXPECT_TRUE(crate.destroying());
  EXPECT_EQ(Score() - before, crate.destroyLayerReward() + crate.destroyReward());
  Destroyed(2, 1, HitReason::Matching);  // a breaking crate takes no more hits
  EXPECT_EQ(Score() - before, crate.destroyLayerReward() + crate.destroyReward());
  RunOut(At(2, 2));
  EXPECT_EQ(At(2, 2)->block(), nullptr);
}

TEST_F(SampleBlockTest, AStoneIsHitOnceByEachChipMatchedBesideAnyOfItsCells) {
  SampleBigBlock& stone = Block<SampleBigBlock>(1, 1, 3);  // covers (1..2, 1..2)
  Destroyed(3, 2, HitReason::Matching);   // right of (2, 2)
  EXPECT_EQ(stone.layer(), 2);
  Destroyed(0, 0, HitReason::Matching);   // only diagonal to (1, 1)
  Destroyed(3, 3, HitReason::Matching);   // only diagonal to (2, 2)
  EXPECT_EQ(stone.layer(), 2);
  Destroyed(1, 0, HitReason::Matching);   // below (1, 1)
  EXPECT_EQ(stone.layer(), 1);
  Destroyed(2, 3, HitReason::Matching);   // above (2, 2): the last layer
  EXPECT_TRUE(stone.destroying());
  RunOut(At(1, 1));
  host::Host::Step(0.05f);
  for (const int2 cell : {int2(1, 1), int2(2, 1), int2(1, 2), int2(2, 2)})
    EXPECT_EQ(Slot::HasSlot(cell)->block(), nullptr) << cell.ToString();
}

}  // namespace
