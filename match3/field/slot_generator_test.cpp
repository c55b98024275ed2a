/*
 * Tests the plain generator: when it refills a slot, how probabilities, conditions and charged
 * colours decide the chip, what it saves, and which slots may hold one. The fixture registers a
 * plain chip, a probability kind and a condition kind next to the generator, and resets the static
 * state that the tests share. Field tests create a board, set generators up through the Generator
 * helper, and then alternate between waiting for a drop and emptying the slot. One test exercises
 * the probability rule alone, without a board.
 */
#include "match3/field/slot_generator.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/random.h"
#include "match3/content/simple_chip.h"
#include "match3/field/generated_chip_controller.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/slot_settings.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/session_assistant.h"

using namespace field_test;
using Kestav::GameCore::Content;
using Kestav::GameCore::int2;

namespace {

// The level's plain chip: paints itself with a colour of the session's mask
// when it is set up during play.
class PlainChip : public SimpleChip {};
// Its template is named "Stone", and the records address it with that name as a suffix:
// "probability_Stone".
class StoneChip : public TestChip, public IGeneratedWithProbability {};
class IngredientChip : public TestChip, public IGeneratedWithCondition {
 public:
  // Shared by all ingredient chips, so one assignment in a test changes the answer for the whole
  // board.
  static inline bool allowed = false;
  bool GenerationCondition() override { return allowed; }
};

class SlotGeneratorTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    host::Random::InitState(1234);
    // Both this flag and the generator's one below are static and outlive a test, so each test has
    // to start by resetting them.
    IngredientChip::allowed = false;
    SlotGenerator::initialized = false;
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<PlainChip>(reg, "PlainChip", "IChip");
    host::Reflect<StoneChip>(reg, "StoneChip", "IChip");
    host::Reflect<IngredientChip>(reg, "IngredientChip", "IChip");
    host::GameObject& object = host::GameObject::Create("Content");
    // The templates are listed while the object is off, and it is switched on only when the list
    // is complete.
    object.SetActive(false);
    auto& registry = object.AddComponent<Content>();
    registry.cItems.emplace_back(Template<PlainChip>("SimpleChip"));
    registry.cItems.emplace_back(Template<StoneChip>("Stone"));
    registry.cItems.emplace_back(Template<IngredientChip>("Ingredient"));
    registry.cItems.emplace_back(Template<SlotGenerator>("Generator"));
    object.SetActive(true);
    assistant = &host::GameObject::Create("Session").AddComponent<SessionAssistant>();
    // The two sides of the mask differ, which lets a test tell a design colour from the colour it
    // is played as.
    SessionInfo::current()->colorMask.emplace(ItemColor::Red, ItemColor::Yellow);
    SessionInfo::current()->colorMask.emplace(ItemColor::Green, ItemColor::Purple);
    SessionInfo::current()->chipPhysic = IChipPhysic::Get("Straight");
  }
  // A generator set up at the slot from the record.
  SlotGenerator& Generator(Slot* slot, SlotContent record) {
    auto* g = Content::Emit<SlotGenerator>("Generator");
    g->Setup(slot);
    // The generator is given a reference to the record, so the fixture keeps it; a deque leaves
    // earlier records in place when more are added.
    records.push_back(std::move(record));
    g->OnSetupByContentInfo(slot, records.back());
    return *g;
  }

  SessionAssistant* assistant = nullptr;
  std::deque<SlotContent> records;
};

TEST_F(SlotGeneratorTest, EmptiedSlotIsRefilledAtTheDelayAndStartsTheGravityMode) {
  MakeBoard(1, 1);
  Generator(At(0, 0), SlotContent("Generator", SlotContent::Type::Modifier));
  std::vector<PlayingMode> modes;
  // Listens from before the first drop, so that the check below sees every mode change the refill
  // causes.
  auto listening = Project::onPlayingModeChanged.Add([&](PlayingMode m) { modes.push_back(m); });
  for (int i = 0; i < 3; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);  // 0.15 s: not yet
  EXPECT_TRUE(SlotGenerator::AnyEmpty());
  host::Host::Step(0.05f);
  host::Host::Step(0.05f);
  IChip* chip = At(0, 0)->chip();
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->gameObject().name(), "SimpleChip");
  EXPECT_EQ(chip->transform().localPosition(), host::Vector3::Zero());
  // One entry means the refill switched to gravity once and caused no other mode change.
  EXPECT_EQ(modes, std::vector<PlayingMode>{PlayingMode::Gravity});
  EXPECT_FALSE(SlotGenerator::AnyEmpty());

  // Nothing is dropped while the session assistant is off.
  Empty(At(0, 0));
  assistant->SetEnabled(false);
  // Twenty steps are 1 s, four times the 0.25 s within which the slot was filled above.
  for (int i = 0; i < 20; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  assistant->SetEnabled(true);
  // The same generator goes on once the assistant is back; it needs no new setup.
  EXPECT_NE(WaitForDrop(At(0, 0)), nullptr);
}

struct ProbabilityCase {
  const char* name;
  // When false the parameter is left out of the record altogether, which is a different input from
  // a probability of 0.
  bool hasParameter;
  float probability;
  int minStones;
  int maxStones;
};

class GeneratorProbabilityTest : public SlotGeneratorTest, public ::testing::WithParamInterface<ProbabilityCase> {};

TEST_P(GeneratorProbabilityTest, FollowsTheProbabilityOverManyRefills) {
  const ProbabilityCase c = GetParam();
  MakeBoard(1, 1);
  SlotContent record("Generator", SlotContent::Type::Modifier);
  // Guarded, because looking a parameter up by name would add it to the record and spoil the
  // "missing" row.
  if (c.hasParameter) record["probability_Stone"].Float = c.probability;
  Generator(At(0, 0), record);
  const int drops = 400;
  int stones = 0;
  for (int i = 0; i < drops; ++i) {
    IChip* chip = WaitForDrop(At(0, 0));
    ASSERT_NE(chip, nullptr);
    if (dynamic_cast<StoneChip*>(chip) != nullptr) ++stones;
    // Each round needs an empty slot, or there would be no new drop to count.
    Empty(At(0, 0));
  }
  EXPECT_GE(stones, c.minStones);
  EXPECT_LE(stones, c.maxStones);
}

// A probability of 0.25 over 400 drops gives about 100 stones, with 30 allowed either way. A
// probability of 7 has to act like 1, so every drop is a stone, and without the parameter there
// must be none.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratorProbabilityTest,
                         ::testing::Values(ProbabilityCase{"quarter", true, 0.25f, 70, 130},
                                           ProbabilityCase{"always", true, 1.0f, 400, 400},
                                           ProbabilityCase{"clamped", true, 7.0f, 400, 400},
                                           ProbabilityCase{"missing", false, 0.0f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every probability kind takes its one draw at every asking, a probability
// of 0 (a position never set) included, so the stream after it is the same
// whatever the probabilities.
TEST(GeneratedWithProbabilityTest, EveryAskingTakesOneDrawWhateverTheProbability) {
  host::Random::InitState(5);
  (void)host::Random::Value();
  // The second number of the stream from seed 5. The first, thrown away above, stands for the one
  // draw the rule is expected to take.
  const float next = host::Random::Value();
  struct Case {
    const char* name;
    bool set;
    float probability;
  } cases[] = {{"zero", true, 0.0f}, {"never set", false, 0.0f}, {"half", true, 0.5f}, {"always", true, 1.0f}};
  for (const Case& c : cases) {
    GeneratedWithProbability rule;
    // The "never set" row skips this, so the rule is asked about a position it knows nothing of.
    if (c.set) rule.SetProbabilityMask(int2(1, 1), c.probability);
    // Seeding again puts every row at the same start of the stream.
    host::Random::InitState(5);
    const bool generated = rule.CanItBeGenerated(int2(1, 1));
    // Equal only if the rule took exactly one draw: with none this would be the first number, with
    // two the third.
    EXPECT_EQ(host::Random::Value(), next) << c.name;
    // Only 0 and 1 have a certain answer; for 0.5 the result depends on the draw, so that row
    // checks the stream alone.
    if (c.probability == 0.0f) {
      EXPECT_FALSE(generated) << c.name;
    }
    if (c.probability == 1.0f) {
      EXPECT_TRUE(generated) << c.name;
    }
  }
}

// AnyEmpty asks only the generators registered and not killed: a slot
// under a block is not empty, a killed or destroyed generator's slot does
// not count.
TEST_F(SlotGeneratorTest, AnyEmptyFollowsTheListedGenerators) {
  MakeBoard(3, 1);
  // The three slots are empty but have no generators, so none of them counts.
  EXPECT_FALSE(SlotGenerator::AnyEmpty());
  SlotGenerator& a = Generator(At(0, 0), SlotContent("Generator", SlotContent::Type::Modifier));
  SlotGenerator& b = Generator(At(1, 0), SlotContent("Generator", SlotContent::Type::Modifier));
  Generator(At(2, 0), SlotContent("Generator", SlotContent::Type::Modifier));
  // A chip fills the second slot and a block covers the third, which leaves the first as the only
  // empty one.
  Make<TestChip>("Chip", At(1, 0));
  Make<TestBlock>("Block", At(2, 0));
  EXPECT_TRUE(SlotGenerator::AnyEmpty());  // (0, 0)
  // The first slot is still empty, but its generator no longer counts, so the answer turns to
  // false.
  a.Kill();
  EXPECT_FALSE(SlotGenerator::AnyEmpty());
  Empty(At(1, 0));
  EXPECT_TRUE(SlotGenerator::AnyEmpty());  // (1, 0)
  // The second slot stays empty here. Its generator is destroyed without being killed first, and
  // that has to take it off the list as well.
  host::Object::DestroyImmediate(b.gameObject());
  EXPECT_FALSE(SlotGenerator::AnyEmpty());
}

TEST_F(SlotGeneratorTest, ChargedColoursComeFirstAndAreKept) {
  MakeBoard(1, 1);
  SlotContent record("Generator", SlotContent::Type::Modifier);
  // At probability 1 the rules alone would make each drop a stone, so a plain chip can only come
  // from the charge.
  record["probability_Stone"].Float = 1.0f;
  SlotGenerator& g = Generator(At(0, 0), record);
  g.charge = {ItemColor::Red, ItemColor::Blue};
  std::vector<ItemColor> colors;
  for (int i = 0; i < 3; ++i) {
    IChip* chip = WaitForDrop(At(0, 0));
    ASSERT_NE(chip, nullptr);
    colors.push_back(chip->colored()->color());
    if (i < 2) EXPECT_NE(dynamic_cast<PlainChip*>(chip), nullptr);
    else EXPECT_NE(dynamic_cast<StoneChip*>(chip), nullptr);  // then the rules again
    Empty(At(0, 0));
  }
  // Charged colours are used as they stand: the mask would turn Red into Yellow, and it has no
  // entry for Blue.
  EXPECT_EQ(colors[0], ItemColor::Red);
  EXPECT_EQ(colors[1], ItemColor::Blue);
  // Each charged drop uses up its entry, so two drops empty the list.
  EXPECT_TRUE(g.charge.empty());
}

TEST_F(SlotGeneratorTest, ConditionKindDropsOnlyWhereAllowedAndWhileItHolds) {
  MakeBoard(2, 1);
  SlotContent allowed("Generator", SlotContent::Type::Modifier);
  // Only the first slot's record allows the kind; the second generator gets a record without the
  // parameter.
  allowed["condition_Ingredient"].SetBool(true);
  Generator(At(0, 0), allowed);
  Generator(At(1, 0), SlotContent("Generator", SlotContent::Type::Modifier));
  EXPECT_NE(dynamic_cast<PlainChip*>(WaitForDrop(At(0, 0))), nullptr);  // condition false
  // The condition now holds everywhere, so from here on the records alone make the two slots
  // differ.
  IngredientChip::allowed = true;
  Empty(At(0, 0));
  Empty(At(1, 0));
  EXPECT_NE(dynamic_cast<IngredientChip*>(WaitForDrop(At(0, 0))), nullptr);
  EXPECT_NE(dynamic_cast<PlainChip*>(WaitForDrop(At(1, 0))), nullptr);  // not allowed there
}

TEST_F(SlotGeneratorTest, SavedGeneratorRoundTripsIntoTheRunningFieldOnly) {
  MakeBoard(1, 1);
  SlotContent record("Generator", SlotContent::Type::Modifier);
  // More decimals than the save keeps: 0.333 is written as "0.33", and 0.33 is what comes back.
  record["probability_Stone"].Float = 0.333f;
  record["condition_Ingredient"].SetBool(true);
  SlotGenerator& g = Generator(At(0, 0), record);
  g.charge = {ItemColor::Red, ItemColor::Blue};

  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child("Generator");
  g.Serialize(saved);
  EXPECT_STREQ(saved.child("probability_Stone").attribute("value").value(), "0.33");
  EXPECT_STREQ(saved.child("condition_Ingredient").attribute("value").value(), "1");
  // Colours are saved as their numbers joined by semicolons, so Red and Blue become "0;2".
  EXPECT_STREQ(saved.child("charge").text().get(), "0;2");

  auto* prototype = Content::GetTemplate<SlotGenerator>("Generator");
  SlotContent restored("Generator", SlotContent::Type::Modifier);
  // Loading runs on the template but must put the values into the record only; a charge left on
  // the template would pass to every generator emitted later.
  prototype->Deserialize(saved, restored);
  EXPECT_FLOAT_EQ(restored["probability_Stone"].Float, 0.33f);
  EXPECT_TRUE(restored["condition_Ingredient"].Bool());
  EXPECT_TRUE(prototype->charge.empty());  // the template keeps its own charge

  // Ends the first field before the second is built. The step lets the killed objects go, and the
  // slot list is emptied so the new board starts without old slots.
  Kestav::GameCore::ILiveContent::KillEverything();
  host::Host::Step(0.05f);
  Slot::all = {};  // the next field
  MakeBoard(1, 1);
  SlotGenerator& again = Generator(At(0, 0), restored);
  // The charge travels inside the restored record, as setup is the only thing this generator was
  // given.
  EXPECT_EQ(again.charge, (std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue}));
  // The probability is looked up at the generator's own position, (0, 0), in the mask the
  // generators share.
  EXPECT_FLOAT_EQ(std::get<1>(SlotGenerator::probabilityTemplates.front())->GetMask(int2(0, 0)), 0.33f);
  // A later level's generator starts from the template, not from the save.
  SlotGenerator& later = Generator(At(0, 0), SlotContent("Generator", SlotContent::Type::Modifier));
  // Its record has no charge, so nothing of the restored one may show up here.
  EXPECT_TRUE(later.charge.empty());

  // A damaged save is logged and leaves the record's values alone.
  pugi::xml_document bad;
  pugi::xml_node damaged = bad.append_child("Generator");
  damaged.append_child("probability_Stone").append_attribute("value").set_value("lots");
  // Good entries survive among bad ones: "x" is no number and 40 is not accepted as a colour, so
  // "1;3" is left.
  damaged.append_child("charge").text().set("1;x;40;3");
  SlotContent partial("Generator", SlotContent::Type::Modifier);
  prototype->Deserialize(damaged, partial);
  // The unreadable value must not even create the parameter, which would look like a probability
  // set on purpose.
  EXPECT_FALSE(partial.HasParameter("probability_Stone"));
  EXPECT_EQ(partial["charge"].Text, "1;3");
}

TEST_F(SlotGeneratorTest, CanBeSetInNewSlotOnTheTopRowOrWhereNoSlotStandsAbove) {
  LevelDesign d;
  *d.fieldSize = int2(3, 4);
  // The field is 4 high, so its top row is y = 3; in a deep design the height is 6 and the top row
  // is y = 5.
  d.deepHeight = 6;
  // The slot at (0, 1) rules out (0, 0). The slot at (1, 3) rules out (1, 2) just below it but not
  // (1, 0), since the cell right above that one is free.
  d.slots = {SlotSettings(0, 1), SlotSettings(1, 3)};
  const SlotGenerator& g = *Content::GetTemplate<SlotGenerator>("Generator");
  struct Row {
    int x, y;
    bool deep;
    bool expected;
  };
  const Row rows[] = {
      {0, 0, false, false},  // a slot stands right above
      {1, 0, false, true},   // nothing above
      {1, 2, false, false},  // the slot above is on the top row
      {2, 3, false, true},   // the top row
      {2, 9, false, true},   // above the board counts as the top row
      {1, 2, true, false},   // deep: the top row moves up, slots above still count
      {2, 3, true, true},    // deep: no slot above
      {0, 5, true, true},    // the deep top row
  };
  for (const Row& r : rows) {
    d.deep = r.deep;
    // Position and mode go into the failure message because all rows run in a single test.
    EXPECT_EQ(g.CanBeSetInNewSlot(d, SlotSettings(r.x, r.y)), r.expected) << r.x << "," << r.y << " deep " << r.deep;
  }
  // Never on a pair-evolve level.
  d.deep = false;
  EXPECT_TRUE(g.CanBeSetInNewSlot(d, SlotSettings(2, 3)));  // the design names no rule
  // The fixture's own rule is not the pair-evolve one, so naming it changes nothing.
  d.type = host::Ref<LevelRule>(rule);
  EXPECT_TRUE(g.CanBeSetInNewSlot(d, SlotSettings(2, 3)));
  d.type = host::Ref<LevelRule>(&host::GameObject::Create("Pair").AddComponent<MatchPairEvolveRule>());
  EXPECT_FALSE(g.CanBeSetInNewSlot(d, SlotSettings(2, 3)));
  // Both positions were accepted earlier, one for its row and one for the free cell above, so the
  // refusal comes from the rule alone.
  EXPECT_FALSE(g.CanBeSetInNewSlot(d, SlotSettings(1, 0)));
}

}  // namespace
