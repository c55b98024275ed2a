/*
 * Tests the layered contents of a cell: glass, side locks, sandwiches and chain locks. A content
 * is built, set in a slot and given its layers through a record, as a level would do it; then hits
 * reach it through its slot or through the event that a neighbour starts its destruction. The
 * checks read layers, pictures or labels, score and what is left in the slot. Removal takes
 * frames, so tests that look at an emptied slot step the host first. The lock tests add a chain
 * rule to the session and play its events by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "host/core/host.h"
#include "host/render/texture.h"
#include "host/testing/log_capture.h"
#include "match3/content/glass.h"
#include "match3/content/lock_block.h"
#include "match3/content/pearl.h"
#include "match3/content/sandwich.h"
#include "match3/content/side_lock_block.h"
#include "match3/content/simple_chip.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/particle_effect.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/session/collection_goal.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

namespace {

using field_test::TestBlock;
using field_test::TestChip;
using field_test::TestModifier;
using Kestav::GameCore::int2;

// The tests tell pictures apart by name alone, so a blank texture is enough.
std::shared_ptr<host::Sprite> Picture(const std::string& name) {
  auto sprite = host::Sprite::Create(std::make_shared<host::Texture2D>(4, 4));
  sprite->SetName(name);
  return sprite;
}

class BlocksTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(6, 6);
  }

  // A content of the kind in the slot, set up from a record with the layers.
  template <class T>
  T& Place(int x, int y, int layers, const std::string& name = "Block") {
    // The content is in its slot before the record is applied; a layer count set on the record
    // afterwards would not reach it.
    T& content = Make<T>(name, At(x, y));
    SlotContent record(name, SlotContent::Type::Block);
    record["layer"].SetInt(layers);
    content.OnSetupByContentInfo(At(x, y), record);
    return content;
  }

  // Built by hand because the pictures and both renderers have to be attached before the record is
  // applied, which is when the glass first shows its layer.
  Glass& PlaceGlass(int x, int y, int layers) {
    host::GameObject& object = host::GameObject::Create("Glass");
    Glass& glass = object.AddComponent<Glass>();
    // The lists start at index 0 and layers at 1, so three layers show the entry at index 2, named
    // "sprite3" and "glass3".
    for (const char* n : {"1", "2", "3"}) {
      glass.sprites.push_back(Picture(std::string("sprite") + n));
      glass.glasses.push_back(Picture(std::string("glass") + n));
    }
    glass.renderer = host::Ref<host::SpriteRenderer>(&object.AddComponent<host::SpriteRenderer>());
    host::GameObject& second = host::GameObject::Create("Glass2");
    second.transform().SetParent(&object.transform(), false);
    glass.glass = host::Ref<host::SpriteRenderer>(&second.AddComponent<host::SpriteRenderer>());
    Kestav::GameCore::ILiveContent::Add(glass);
    glass.Setup(At(x, y));
    SlotContent record("Glass", SlotContent::Type::Modifier);
    record["layer"].SetInt(layers);
    glass.OnSetupByContentInfo(At(x, y), record);
    return glass;
  }
  // Joins both pictures so one comparison catches either of them lagging behind the layer.
  static std::string Pictures(const Glass& glass) {
    return glass.renderer->sprite()->name() + "/" + glass.glass->sprite()->name();
  }

  // The field's report that a chip at (x, y) starts its destruction, after
  // a hit of that reason.
  template <class T = TestChip>
  void Destroyed(int x, int y, HitReason reason) {
    T& content = Make<T>("Destroyed");
    content.SetSlot(At(x, y));
    // Set before the event is raised: blocks beside the slot tell a match from a blast by this
    // reason.
    content.context = HitContext(reason);
    Project::onSlotContentPrepareToDestroy.Raise(&content);
  }

  static int Score() { return SessionInfo::current()->GetScore(); }

  // Frames until the slot's block is gone (at most 2 s).
  static void RunOut(Slot* slot) {
    // Running out of frames is not reported here, so the caller still has to check that the block
    // is gone.
    for (int i = 0; i < 40 && slot->block() != nullptr; ++i) host::Host::Step(0.05f);
  }

  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) host::Host::Step(0.05f);
  }
};

TEST_F(BlocksTest, GlassOfThreeScoresNothingUntilItsLastLayerAndShowsEachPicture) {
  Glass& glass = PlaceGlass(2, 2, 3);
  EXPECT_EQ(Pictures(glass), "sprite3/glass3");
  // Layers go 3, 2, 1, and the first two hits pay 0; the whole reward of 3 comes with the hit that
  // breaks the glass.
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 0);
  EXPECT_EQ(Pictures(glass), "sprite2/glass2");
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 0);
  EXPECT_EQ(Pictures(glass), "sprite1/glass1");
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 3);
  EXPECT_TRUE(glass.destroying());
}

TEST_F(BlocksTest, GlassUnderABlockIsNotHit) {
  Glass& glass = PlaceGlass(2, 2, 2);
  Make<TestBlock>("Block", At(2, 2));
  At(2, 2)->Hit(nullptr);
  EXPECT_EQ(glass.layer(), 2);
  // The other order of placing: here the lock is in the slot before the glass, and it shields the
  // glass all the same.
  Place<SideLockBlock>(3, 3, 2);
  Glass& underLock = PlaceGlass(3, 3, 2);
  At(3, 3)->Hit(nullptr);
  EXPECT_EQ(underLock.layer(), 2);
}

// A glass record outside 1..3 would index past the pictures: it is clamped
// and the slot is named.
TEST_F(BlocksTest, GlassLayerOutsideItsRangeIsClampedAndLogged) {
  struct Case {
    int layers, kept;
  };
  // Both sides are covered, just past the edge and far from it: 0 and -2 rise to 1, 4 and 99 drop
  // to 3.
  for (const Case c : {Case{0, 1}, Case{-2, 1}, Case{4, 3}, Case{99, 3}}) {
    SCOPED_TRACE(c.layers);
    // A new capture for each case, so a message logged by an earlier one cannot satisfy the
    // checks.
    host::testing::LogCapture log;
    Glass& glass = PlaceGlass(1, 1, c.layers);
    EXPECT_EQ(glass.layer(), c.kept);
    EXPECT_EQ(Pictures(glass), "sprite" + std::to_string(c.kept) + "/glass" + std::to_string(c.kept));
    EXPECT_TRUE(log.Contains("Glass: OnSetupByContentInfo:"));
    EXPECT_TRUE(log.Contains("(1, 1)"));
    // The next case puts its glass on the same cell.
    glass.Hide();
  }
}

TEST_F(BlocksTest, GlassSavesItsLayersAndComesBackWithTheirPictures) {
  Glass& glass = PlaceGlass(2, 2, 3);
  // Takes the glass from 3 to 2, so the saved number must come from its present state and not from
  // the record it was set up with.
  At(2, 2)->Hit(nullptr);
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("Glass");
  glass.Serialize(element);
  EXPECT_STREQ(element.attribute("layer").value(), "2");
  glass.Hide();
  SlotContent record("Glass", SlotContent::Type::Modifier);
  glass.Deserialize(element, record);
  // Deserialize fills the record; the layers reach a glass when that record is applied to it, as
  // for the new one below.
  EXPECT_EQ(record["layer"].Int(), 2);
  Glass& restored = PlaceGlass(3, 3, record["layer"].Int());
  EXPECT_EQ(Pictures(restored), "sprite2/glass2");
}

TEST_F(BlocksTest, GlassBelongsOnlyToACollectionGoalOfItsOwnTemplate) {
  host::GameObject& glassTemplate = Template<Glass>("Glass");
  // Of the same class as the first template, so comparing types would not be enough to tell the
  // two goals apart.
  host::GameObject& otherTemplate = Template<Glass>("OtherGlass");
  Glass& glass = Make<Glass>("Glass", At(1, 1));
  // The link to its template is what the glass is matched to a goal by.
  glass.SetOriginal(&glassTemplate);
  host::GameObject& goalObject = host::GameObject::Create("Goal");
  CollectionGoal& goal = goalObject.AddComponent<CollectionGoal>();
  goal.target = host::Ref<ISlotContent>(glassTemplate.GetComponent<Glass>());
  EXPECT_TRUE(glass.IsCompatibleWithGoal(&goal));
  goal.target = host::Ref<ISlotContent>(otherTemplate.GetComponent<Glass>());
  EXPECT_FALSE(glass.IsCompatibleWithGoal(&goal));
  // No goal at all is a plain refusal.
  EXPECT_FALSE(glass.IsCompatibleWithGoal(nullptr));
}

TEST_F(BlocksTest, SideLockCountsMatchedNeighboursAndHitsOnItsSlot) {
  struct Case {
    const char* what;
    std::vector<int2> matched;  // chips matched around (2, 2)
    std::vector<int2> blasted;  // chips destroyed by a bomb around it
    int slotHits;
    int lost;
  };
  // The neighbour's reason matters just for hits from the side: a bomb beside the lock takes
  // nothing, while the same blast on the lock's own slot takes a layer.
  const Case cases[] = {
      {"two matched neighbours in one move", {{1, 2}, {2, 3}}, {}, 0, 2},
      {"a neighbour destroyed by a blast", {}, {{1, 2}}, 0, 0},
      {"a diagonal match", {{3, 3}}, {}, 0, 0},
      {"a blast on its slot", {}, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Five layers are more than any case removes, so the lock never starts to break and the count
    // can be compared exactly.
    SideLockBlock& lock = Place<SideLockBlock>(2, 2, 5);
    for (int2 cell : c.matched) Destroyed(cell.x, cell.y, HitReason::Matching);
    for (int2 cell : c.blasted) Destroyed(cell.x, cell.y, HitReason::BombExplosion);
    HitContext blast(HitReason::BombExplosion);
    for (int i = 0; i < c.slotHits; ++i) At(2, 2)->Hit(&blast);
    EXPECT_EQ(lock.layer(), 5 - c.lost);
    lock.Hide();
    // Empties the slot for the next case's lock, which also stops the hidden one from being found
    // there.
    At(2, 2)->SetBlock(nullptr);
  }
}

TEST_F(BlocksTest, SideLockLabelsFollowItsLayers) {
  host::GameObject& object = host::GameObject::Create("Lock");
  SideLockBlock& lock = object.AddComponent<SideLockBlock>();
  host::GameObject& label = host::GameObject::Create("Counter");
  label.transform().SetParent(&object.transform(), false);
  // Attached before the record is applied, so that the label can take its first text from it.
  lock.counter = host::Ref<host::TextMesh>(&label.AddComponent<host::TextMesh>());
  Kestav::GameCore::ILiveContent::Add(lock);
  lock.Setup(At(2, 2));
  SlotContent record("Lock", SlotContent::Type::Block);
  record["layer"].SetInt(3);
  lock.OnSetupByContentInfo(At(2, 2), record);
  EXPECT_EQ(lock.counter->text, "3");
  At(2, 2)->Hit(nullptr);
  EXPECT_EQ(lock.counter->text, "2");
  // A count below zero is held at 0, in the layer and in the label alike.
  lock.SetLayer(-4);
  EXPECT_EQ(lock.layer(), 0);
  EXPECT_EQ(lock.counter->text, "0");
}

TEST_F(BlocksTest, SideLockAtOneFreesItsChipWhichMayFallAtOnce) {
  TestChip& chip = Make<TestChip>("Chip", At(2, 2));
  SideLockBlock& lock = Place<SideLockBlock>(2, 2, 1);
  // Switched off by hand, so that finding it on again at the end shows that the lock's removal
  // restored it.
  At(2, 2)->gravity = false;
  Destroyed(2, 3, HitReason::Matching);
  EXPECT_TRUE(lock.destroying());
  // Three frames, 0.15 s in all, are enough for the lock to leave the slot.
  Run(3);
  EXPECT_EQ(At(2, 2)->block(), nullptr);
  EXPECT_TRUE(At(2, 2)->gravity);
  // The chip under the lock is neither hit nor replaced by the match beside it.
  EXPECT_EQ(At(2, 2)->chip(), &chip);
}

// Four layer objects meet a record of two layers, so the upper two must go at setup and the next
// hit must shed the one at index 1.
TEST_F(BlocksTest, SandwichKeepsItsLayerObjectsAndShedsTheTopOneWithItsEffect) {
  host::GameObject& object = host::GameObject::Create("Sandwich");
  Sandwich& sandwich = object.AddComponent<Sandwich>();
  std::vector<ParticleEffect*> effects;
  for (int i = 0; i < 4; ++i) {
    host::GameObject& layer = host::GameObject::Create("Layer" + std::to_string(i));
    layer.transform().SetParent(&object.transform(), false);
    host::GameObject& effect = host::GameObject::Create("Effect");
    effect.transform().SetParent(&layer.transform(), false);
    // The effect starts switched off, and it is the shedding that has to set it going.
    effect.SetActive(false);
    effects.push_back(&effect.AddComponent<ParticleEffect>());
    sandwich.layerObjects.emplace_back(&layer);
  }
  Kestav::GameCore::ILiveContent::Add(sandwich);
  sandwich.Setup(At(2, 2));
  SlotContent record("Sandwich", SlotContent::Type::Block);
  record["layer"].SetInt(2);
  sandwich.OnSetupByContentInfo(At(2, 2), record);
  // Removed layer objects are counted after a frame has passed, here and after the hit.
  Run(1);
  // Counts the references that still point to an object; the list keeps its length when an object
  // goes.
  const auto alive = [&sandwich] {
    int n = 0;
    for (const auto& layer : sandwich.layerObjects) n += layer ? 1 : 0;
    return n;
  };
  EXPECT_EQ(alive(), 2);
  // The number of layers the sandwich can have comes from the list, empty entries included, and
  // not from how many are left.
  EXPECT_EQ(sandwich.GetLayerCount(), 4);
  // Losing a layer pays 1; the last hit below, which breaks the sandwich, pays 3.
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 1);
  EXPECT_EQ(sandwich.layer(), 1);
  ParticleEffect* shed = effects[1];
  EXPECT_TRUE(shed->isStarted);
  // The effect has left the layer object it hung under, so it can play on after that object is
  // gone.
  EXPECT_EQ(shed->transform().parent(), nullptr);
  EXPECT_FALSE(effects[0]->isStarted);
  Run(1);
  EXPECT_EQ(alive(), 1);
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 3);
}

TEST_F(BlocksTest, AChipMatchedAStraightStepAwayPeelsOneLayer) {
  struct Case {
    int x, y;
    HitReason reason;
    bool chip;
    bool peels;
    const char* what;
  };
  // Every row starts from a crate of three layers on (2, 2). Just a chip, matched, one straight
  // step away takes a layer; changing the distance, the reason or the kind of content alone is
  // enough to leave the crate whole.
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
    Sandwich& crate = Place<Sandwich>(2, 2, 3);
    // Score adds up over the cases, so each one compares with its own start.
    const int before = Score();
    if (c.chip)
      Destroyed(c.x, c.y, c.reason);
    else
      Destroyed<TestModifier>(c.x, c.y, c.reason);
    EXPECT_EQ(crate.layer(), c.peels ? 2 : 3);
    EXPECT_EQ(Score() - before, c.peels ? crate.destroyLayerReward() : 0);
    EXPECT_FALSE(crate.destroying());
    // The crate is still whole and would otherwise stay in the slot that the next case needs.
    At(2, 2)->DetachContent(&crate);
    crate.Hide();
    host::Host::Step(0.05f);
  }
}

TEST_F(BlocksTest, TheLastLayerBreaksASandwichAndFreesItsCell) {
  Sandwich& crate = Place<Sandwich>(2, 2, 2);
  const int before = Score();
  // The first chip takes the crate from 2 to 1 for the layer reward, the second breaks it for the
  // destroy reward; the breaking hit does not pay the layer reward too.
  Destroyed(1, 2, HitReason::Matching);
  Destroyed(3, 2, HitReason::Matching);  // two chips of one match: two layers
  EXPECT_TRUE(crate.destroying());
  EXPECT_EQ(Score() - before, crate.destroyLayerReward() + crate.destroyReward());
  Destroyed(2, 1, HitReason::Matching);  // a breaking crate takes no more hits
  EXPECT_EQ(Score() - before, crate.destroyLayerReward() + crate.destroyReward());
  // The crate keeps its slot while it breaks, so the cell is checked after the frames have run.
  RunOut(At(2, 2));
  EXPECT_EQ(At(2, 2)->block(), nullptr);
}

TEST_F(BlocksTest, AfterEffectSandwichMirrorsOnOddCells) {
  struct Case {
    int x, y;
    bool odd;
  };
  // In all four cells x + y is even, yet two are mirrored and two are not, so the parity of that
  // sum cannot be the rule.
  for (const Case c : {Case{1, 1, false}, Case{2, 2, true}, Case{1, 3, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(AfterEffectSandwich::IsMirroredAt(c.x, c.y), c.odd);
    host::GameObject& object = host::GameObject::Create("Sandwich");
    AfterEffectSandwich& sandwich = object.AddComponent<AfterEffectSandwich>();
    host::GameObject& look = host::GameObject::Create("Look");
    look.transform().SetParent(&object.transform(), false);
    sandwich.OddMirroringT = host::Ref<host::Transform>(&look.transform());
    Kestav::GameCore::ILiveContent::Add(sandwich);
    sandwich.Setup(At(c.x, c.y));
    SlotContent record("Sandwich", SlotContent::Type::Block);
    record["layer"].SetInt(1);
    sandwich.OnSetupByContentInfo(At(c.x, c.y), record);
    // A mirrored cell flips the look in x and also turns it a quarter about z; the other cells
    // leave it as it was.
    EXPECT_FLOAT_EQ(look.transform().localScale().x, c.odd ? -1.0f : 1.0f);
    EXPECT_NEAR(look.transform().localEulerAngles().z, c.odd ? 90.0f : 0.0f, 1e-3f);
    sandwich.Hide();
    // The cells differ from case to case, but the slot is still left empty behind each one.
    At(c.x, c.y)->SetBlock(nullptr);
  }
}

TEST_F(BlocksTest, AfterEffectSandwichLetsItsLayerEffectsFlyOff) {
  host::GameObject& object = host::GameObject::Create("Sandwich");
  AfterEffectSandwich& sandwich = object.AddComponent<AfterEffectSandwich>();
  std::vector<ParticleEffect*> effects;
  // Three layers against a record of two: the one at index 2 is surplus at setup, index 1 is shed
  // by the match and index 0 stays.
  for (int i = 0; i < 3; ++i) {
    host::GameObject& layer = host::GameObject::Create("Layer");
    layer.transform().SetParent(&object.transform(), false);
    layer.AddComponent<AfterEffectSandwichLayer>();
    effects.push_back(&layer.AddComponent<ParticleEffect>());
    sandwich.Layers.emplace_back(effects.back());
  }
  Kestav::GameCore::ILiveContent::Add(sandwich);
  sandwich.Setup(At(2, 2));
  SlotContent record("Sandwich", SlotContent::Type::Block);
  record["layer"].SetInt(2);
  sandwich.OnSetupByContentInfo(At(2, 2), record);
  EXPECT_FALSE(sandwich.Layers[2]);
  Destroyed(2, 1, HitReason::Matching);
  EXPECT_EQ(sandwich.layer(), 1);
  // The sandwich's entry is empty at once, while the effect itself lives on: it has started and
  // has no parent.
  EXPECT_FALSE(sandwich.Layers[1]);
  EXPECT_TRUE(effects[1]->isStarted);
  EXPECT_EQ(effects[1]->transform().parent(), nullptr);
  EXPECT_TRUE(sandwich.Layers[0]);
}

// The level plays the chain rule, whose chain is drawn by hand here, with
// the events it raises while the player draws and releases.
class LockBlockTest : public BlocksTest {
 protected:
  // The base fixture goes first, as the rule is hung on the current session.
  void SetUp() override {
    BlocksTest::SetUp();
    rule = &host::GameObject::Create("ChainRule").AddComponent<MatchChainRule>();
    SessionInfo::current()->rule = host::Ref<LevelRule>(rule);
  }
  // A lock with a label at (2, 2) over a plain chip.
  LockBlock& PlaceLock(int layers, ItemColor color = ItemColor::Red) {
    // The chip has to be in the slot first; the lock then closes over it.
    Make<SimpleChip>("SimpleChip", At(2, 2));
    host::GameObject& object = host::GameObject::Create("Lock");
    LockBlock& lock = object.AddComponent<LockBlock>();
    host::GameObject& label = host::GameObject::Create("Counter");
    label.transform().SetParent(&object.transform(), false);
    lock.counter = host::Ref<host::TextMesh>(&label.AddComponent<host::TextMesh>());
    Kestav::GameCore::ILiveContent::Add(lock);
    lock.Setup(At(2, 2));
    SlotContent record("Lock", SlotContent::Type::Block);
    record["layer"].SetInt(layers);
    // The lock's own colour, which the slot reports while the lock is on it.
    record["color"].ItemColor = color;
    lock.OnSetupByContentInfo(At(2, 2), record);
    return lock;
  }
  // Draws a chain through the lock and the plain chips on (3..2+n, 2).
  void Draw(int plainChips) {
    // Starts the chain afresh with the lock's slot alone; pressing that slot tells the lock that
    // it is part of the chain.
    rule->slot_stack = {host::Ref<Slot>(At(2, 2))};
    At(2, 2)->OnPress();
    for (int i = 0; i < plainChips; ++i) {
      // Three chips to a row: i = 0 to 2 give (3, 2) to (5, 2), and i = 3 goes on at (3, 3).
      Slot* s = At(3 + i % 3, 2 + i / 3);
      Make<SimpleChip>("SimpleChip", s);
      rule->slot_stack.emplace_back(s);
      // Raised for each chip after it has joined the stack, so the label is worked out from the
      // chain as it then stands.
      Project::onStackCountChanged.Raise();
    }
  }
  // Releases the chain: the rule announces it, then hits its slots.
  int Release() {
    // The order matters: on this event the lock settles its damage from the chain, and the hit
    // after it takes that many layers.
    Project::onReleaseStack.Raise(rule->Stack());
    HitContext matching(HitReason::Matching);
    return At(2, 2)->HitAndScore(&matching);
  }
  // The text of a switched-off label may be out of date, so such a label gets a mark of its own.
  static std::string Label(const LockBlock& lock) {
    return lock.counter->gameObject().activeSelf() ? lock.counter->text : "(hidden)";
  }

  MatchChainRule* rule = nullptr;
};

TEST_F(LockBlockTest, AReleasedChainTakesALayerForEachPlainChip) {
  LockBlock& lock = PlaceLock(5);
  EXPECT_FALSE(At(2, 2)->gravity);
  EXPECT_EQ(At(2, 2)->color(), ItemColor::Red);
  Draw(3);
  // The label already shows what would remain, 5 - 3 = 2, while the lock itself has lost nothing
  // yet.
  EXPECT_EQ(Label(lock), "2");
  const int before = Score();
  EXPECT_EQ(Release(), 3);
  // One point per lost layer from the hit, one per layer change.
  EXPECT_EQ(Score() - before, 3 + 3);
  EXPECT_EQ(lock.layer(), 2);
  EXPECT_EQ(Label(lock), "2");
  EXPECT_FALSE(lock.destroying());
}

TEST_F(LockBlockTest, AChainOfMorePlainChipsThanLayersHidesTheLabelAndBreaksTheLock) {
  LockBlock& lock = PlaceLock(2);
  Draw(4);
  // 2 - 4 is below zero, and the label is hidden rather than showing a negative count.
  EXPECT_EQ(Label(lock), "(hidden)");
  Release();
  EXPECT_TRUE(lock.destroying());
  Run(3);
  EXPECT_EQ(At(2, 2)->block(), nullptr);
  EXPECT_TRUE(At(2, 2)->gravity);
}

TEST_F(LockBlockTest, OnlyPlainChipsCount) {
  LockBlock& lock = PlaceLock(3);
  // Puts just the lock in the chain, so each content added below is one that must not count.
  Draw(0);
  const auto add = [this](ISlotContent& content, int x) {
    content.Setup(At(x, 3));
    rule->slot_stack.emplace_back(At(x, 3));
  };
  add(Make<MultiIconSimpleChip>("MultiIcon"), 1);
  add(Make<Pearl>("Pearl"), 2);
  add(Make<TestChip>("Bomb"), 3);
  // A chip of the right kind, but under a lock of its own, which keeps it out of the count.
  Make<SimpleChip>("SimpleChip", At(4, 3));
  LockBlock& other = Make<LockBlock>("OtherLock", At(4, 3));
  (void)other;
  rule->slot_stack.emplace_back(At(4, 3));
  Project::onStackCountChanged.Raise();
  EXPECT_EQ(lock.stack, 0);
  EXPECT_EQ(Label(lock), "3");
  Release();
  // With no damage from the chain, the hit still takes one layer, 3 - 1 = 2.
  EXPECT_EQ(lock.layer(), 2);  // a plain hit
}

TEST_F(LockBlockTest, SteppingBackOutOfTheLockLeavesItWhole) {
  LockBlock& lock = PlaceLock(4);
  Draw(2);
  EXPECT_EQ(Label(lock), "2");
  // Unpressing is enough to bring the label back to 4, although the two plain chips are still in
  // the chain.
  At(2, 2)->OnUnpress();
  rule->slot_stack.erase(rule->slot_stack.begin());
  EXPECT_EQ(Label(lock), "4");
  Project::onReleaseStack.Raise(rule->Stack());
  // The release finds a lock that is no longer pressed, so the chips left in the chain do it no
  // damage.
  EXPECT_EQ(lock.damage, 0);
  EXPECT_EQ(lock.layer(), 4);
}

// A record that names no layer count gives the lock none: the record gets
// the count 0 and the lock's label shows it.
TEST_F(LockBlockTest, ARecordWithoutALayerCountGivesALockOfNoLayers) {
  // Starts with three layers, so the 0 below must come from applying the second record and not
  // from a lock that never had a count.
  LockBlock& lock = PlaceLock(3);
  SlotContent record("Lock", SlotContent::Type::Block);
  record["color"].ItemColor = ItemColor::Green;
  lock.OnSetupByContentInfo(At(2, 2), record);
  EXPECT_EQ(lock.layer(), 0);
  // Applying the record adds the missing parameter to it.
  EXPECT_TRUE(record.HasParameter("layer"));
  EXPECT_EQ(record["layer"].Int(), 0);
  EXPECT_EQ(Label(lock), "0");
  EXPECT_EQ(lock.color(), ItemColor::Green);
}

TEST_F(LockBlockTest, ALockSavesItsColourAndLayers) {
  LockBlock& lock = PlaceLock(4, ItemColor::Blue);
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("LockBlock");
  lock.Serialize(element);
  // The colour is saved as its number, 2 for blue, and is written before the layers.
  EXPECT_STREQ(element.attribute("color").value(), "2");
  EXPECT_STREQ(element.attribute("layer").value(), "4");
  EXPECT_STREQ(element.first_attribute().name(), "color");
  lock.Hide();
  At(2, 2)->SetBlock(nullptr);
  // Has neither colour nor layers of its own, so what the restored lock shows came from the saved
  // element.
  SlotContent record("LockBlock", SlotContent::Type::Block);
  lock.Deserialize(element, record);
  LockBlock& restored = Make<LockBlock>("Lock", At(2, 2));
  restored.OnSetupByContentInfo(At(2, 2), record);
  EXPECT_EQ(restored.color(), ItemColor::Blue);
  EXPECT_EQ(restored.layer(), 4);

  // A number that is no colour is logged and the record keeps its own.
  host::testing::LogCapture log;
  // The record still holds blue from the first reading, so a refused number must leave that value
  // in place.
  element.attribute("color").set_value("40");
  lock.Deserialize(element, record);
  EXPECT_EQ(record["color"].ItemColor, ItemColor::Blue);
  EXPECT_TRUE(log.Contains("LockBlock: Deserialize: the colour \"40\" is not a colour"));
}

}  // namespace
