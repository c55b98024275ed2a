/*
 * Tests the weighted generator from design text to dropped chip: the share of each case, the
 * colour a drop gets, saving and loading, and records that cannot be used. The fixture registers
 * two chip templates that keep their setup record, one whose colour is open, and the generator
 * itself, and gives the session a mask of two colours. Each board test builds case texts, sets a
 * generator up through the Generator helper and then steps the host or waits until the slot holds
 * a drop.
 */
#include "match3/field/slot_generator_extended.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/content.h"
#include "host/core/random.h"
#include "host/testing/log_capture.h"
#include "host/text/number_format.h"
#include "match3/field/field_test_kinds.h"
#include "match3/session/session_assistant.h"

using namespace field_test;
using Kestav::GameCore::Content;

namespace {

// Keeps the record it was set up with.
class CaseChip : public TestChip, public INeedToBeSetup {
 public:
  // A copy, because the record handed in is a local of Drop and is gone once the drop is done.
  SlotContent received;
  void OnSetupByContentInfo(Slot*, SlotContent& info) override { received = info; }
  void OnSetup(Slot*) override {}
};
// A chip whose colour is still open when it is made.
class OpenColorChip : public TestChip {
 public:
  // Unknown differs from Uncolored here: a chip with an open colour is painted even when its case
  // names no colour.
  OpenColorChip() { colorValue = ItemColor::Unknown; }
};

// The text of one case record, as a design holds it.
std::string CaseText(const std::string& name, float weight, const char* extra = "") {
  // The extra text lands inside the case element, after the weight, as further parameters of the
  // same record.
  return "<case name=\"" + name + "\" type=\"0\"><p name=\"_weight\" value=\"" + host::text::ToString(weight) +
         "\" />" + extra + "</case>";
}

SlotContent Record(const std::vector<std::string>& caseTexts) {
  SlotContent record("GeneratorExtended", SlotContent::Type::Modifier);
  // Counts from 1, giving the same names that Deserialize gives to loaded cases.
  for (size_t i = 0; i < caseTexts.size(); ++i) record["case" + std::to_string(i + 1)].Text = caseTexts[i];
  return record;
}

class ExtendedGeneratorTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // A fixed seed makes the random draws, and so the counts checked below, repeat from run to
    // run.
    host::Random::InitState(4321);
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<CaseChip>(reg, "CaseChip", "IChip");
    host::Reflect<OpenColorChip>(reg, "OpenColorChip", "IChip");
    host::GameObject& object = host::GameObject::Create("Content");
    object.SetActive(false);
    auto& registry = object.AddComponent<Content>();
    registry.cItems.emplace_back(Template<CaseChip>("First"));
    registry.cItems.emplace_back(Template<CaseChip>("Second"));
    registry.cItems.emplace_back(Template<OpenColorChip>("Open"));
    registry.cItems.emplace_back(Template<SlotGeneratorExtended>("GeneratorExtended"));
    object.SetActive(true);
    host::GameObject::Create("Session").AddComponent<SessionAssistant>();
    // A design Red plays as Yellow and a design Green as Purple, so Yellow and Purple are the only
    // colours in play.
    SessionInfo::current()->colorMask.emplace(ItemColor::Red, ItemColor::Yellow);
    SessionInfo::current()->colorMask.emplace(ItemColor::Green, ItemColor::Purple);
  }
  // Sets a generator up by hand: emit it from its template, bind it to the slot, then pass it the
  // record, which starts the dropping.
  SlotGeneratorExtended& Generator(Slot* slot, SlotContent record) {
    auto* g = Content::Emit<SlotGeneratorExtended>("GeneratorExtended");
    g->Setup(slot);
    // Setup takes the record by reference, so it is stored in the fixture and outlives this call.
    records.push_back(std::move(record));
    g->OnSetupByContentInfo(slot, records.back());
    return *g;
  }

  // A deque, because adding at its end leaves references to the earlier records valid; a vector
  // could move them.
  std::deque<SlotContent> records;
};

// The bounds are inclusive and count how many of the 400 drops came from the first case.
struct WeightCase {
  const char* name;
  float first;
  float second;
  int minFirst;
  int maxFirst;
};

class ExtendedWeightTest : public ExtendedGeneratorTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(ExtendedWeightTest, PicksCasesByWeight) {
  const WeightCase c = GetParam();
  MakeBoard(1, 1);
  Generator(At(0, 0), Record({CaseText("First", c.first), CaseText("Second", c.second)}));
  const int drops = 400;
  int firsts = 0;
  for (int i = 0; i < drops; ++i) {
    IChip* chip = WaitForDrop(At(0, 0));
    ASSERT_NE(chip, nullptr);
    // Placement and playing mode are checked on the first drop only; the later ones just feed the
    // count.
    if (i == 0) {
      EXPECT_EQ(chip->transform().parent(), &At(0, 0)->transform());
      EXPECT_EQ(chip->transform().localPosition(), host::Vector3::Zero());
      EXPECT_EQ(chip->slot(), At(0, 0));
      EXPECT_EQ(rule->GetMode(), PlayingMode::Gravity);
    }
    if (chip->gameObject().name() == "First") ++firsts;
    // The slot must be free again before the generator can make the next chip.
    Empty(At(0, 0));
  }
  EXPECT_GE(firsts, c.minFirst);
  EXPECT_LE(firsts, c.maxFirst);
}

// Weights 1 and 3 give the first case a quarter of 400, about 100, with 30 allowed either way.
// With both weights 0 the draw is 0 and the first case always wins. With 0 and 1 the first case
// wins only on a draw of exactly 0, hence a limit of 2 rather than none.
INSTANTIATE_TEST_SUITE_P(Cases, ExtendedWeightTest,
                         ::testing::Values(WeightCase{"oneToThree", 1.0f, 3.0f, 70, 130},
                                           WeightCase{"allZero", 0.0f, 0.0f, 400, 400},
                                           WeightCase{"zeroFirst", 0.0f, 1.0f, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtendedGeneratorTest, ColourComesThroughTheLevelsMaskAndTheCaseStaysAsDesigned) {
  struct Row {
    const char* template_;
    const char* extra;
    std::vector<ItemColor> expected;
  };
  const std::vector<Row> rows = {
      {"First", "<p name=\"color\" color=\"0\" />", {ItemColor::Yellow}},               // design Red
      {"First", "", {ItemColor::Uncolored}},                                           // no colour asked
      {"Open", "", {ItemColor::Yellow, ItemColor::Purple}},                            // open: any in play
      {"First", "<p name=\"color\" color=\"2\" />", {ItemColor::Yellow, ItemColor::Purple}},  // not in the mask
  };
  // One slot per row, each with its own generator of a single case, so the weights play no part
  // and all rows share a board.
  MakeBoard(static_cast<int>(rows.size()), 1);
  std::vector<SlotGeneratorExtended*> generators;
  for (size_t i = 0; i < rows.size(); ++i) {
    SlotContent record = Record({CaseText(rows[i].template_, 1.0f, rows[i].extra)});
    generators.push_back(&Generator(At(static_cast<int>(i), 0), std::move(record)));
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    IChip* chip = WaitForDrop(At(static_cast<int>(i), 0));
    ASSERT_NE(chip, nullptr);
    const ItemColor color = chip->colored()->color();
    // The random rows accept either colour in play, so the test does not depend on which one the
    // seed gives.
    EXPECT_NE(std::find(rows[i].expected.begin(), rows[i].expected.end(), color), rows[i].expected.end())
        << static_cast<int>(color);
    // Reading the colour adds it to the copy the content is set up with, never to the case.
    if (auto* setup = dynamic_cast<CaseChip*>(chip)) {
      EXPECT_EQ(setup->received.name, rows[i].template_);
      EXPECT_TRUE(setup->received.HasParameter("_weight"));
      EXPECT_EQ(setup->received.HasParameter("color"), std::string(rows[i].extra) != "");
    }
    // The "Open" row matters most: Drop looks up a colour its record does not have, and the case
    // must still be without one afterwards.
    EXPECT_EQ(generators[i]->cases.front().content.HasParameter("color"), std::string(rows[i].extra) != "");
  }
}

// Goes the whole way round: cases to XML, XML to a fresh record, and that record into a second
// generator.
TEST_F(ExtendedGeneratorTest, SavedCasesRoundTrip) {
  MakeBoard(1, 1);
  SlotGeneratorExtended& g = Generator(At(0, 0), Record({CaseText("First", 1.0f), CaseText("Second", 3.0f)}));
  g.cases[1].weight = 2.5f;  // the weight of the case is what is saved

  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child("GeneratorExtended");
  g.Serialize(saved);
  std::vector<std::string> names;
  for (pugi::xml_node c : saved.children()) {
    EXPECT_STREQ(c.name(), "case");
    names.push_back(c.attribute("name").value());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
  // The 2.5 set on the member is saved, not the 3 that the record was read with.
  EXPECT_STREQ(saved.last_child().find_child_by_attribute("p", "name", "_weight").attribute("value").value(), "2.5");

  SlotContent restored("GeneratorExtended", SlotContent::Type::Modifier);
  // Called on the template, since loading only fills the record passed in and needs no generator
  // on the field.
  Content::GetTemplate<SlotGeneratorExtended>("GeneratorExtended")->Deserialize(saved, restored);
  ASSERT_EQ(restored.parameters.size(), 2u);
  EXPECT_EQ(restored.parameters[0].name, "case1");
  EXPECT_EQ(restored.parameters[1].name, "case2");

  // The restored generator gets a slot of its own, apart from the one that was saved.
  MakeSlot(1, 0);
  SlotGeneratorExtended& again = Generator(At(1, 0), restored);
  ASSERT_EQ(again.cases.size(), 2u);
  EXPECT_EQ(again.cases[0].content.name, "First");
  EXPECT_FLOAT_EQ(again.cases[0].weight, 1.0f);
  EXPECT_EQ(again.cases[1].content.name, "Second");
  EXPECT_FLOAT_EQ(again.cases[1].weight, 2.5f);
}

TEST_F(ExtendedGeneratorTest, BadCasesAreLoggedAndNothingIsMadeOfThem) {
  // The capture has to exist before setup, because that is when the warnings are written.
  host::testing::LogCapture log;
  MakeBoard(2, 1);
  SlotContent record("GeneratorExtended", SlotContent::Type::Modifier);
  // The three records fail at different stages: this text is not XML, the next one parses but is
  // refused as a content record for want of a name, and the last is a valid record whose template
  // does not exist.
  record["junk"].Text = "not a record <";
  record["nameless"].Text = "<case type=\"0\" />";
  record["missing"].Text = CaseText("Missing", 1.0f);
  SlotGeneratorExtended& g = Generator(At(0, 0), record);
  SlotGeneratorExtended& none = Generator(At(1, 0), SlotContent("GeneratorExtended", SlotContent::Type::Modifier));
  EXPECT_EQ(log.Count("SlotGeneratorExtended: OnSetupByContentInfo: the parameter \"junk\""), 1);
  EXPECT_EQ(log.Count("SlotGeneratorExtended: OnSetupByContentInfo: the parameter \"nameless\""), 1);
  ASSERT_EQ(g.cases.size(), 1u);  // the unregistered case still takes part in the draw
  EXPECT_TRUE(none.cases.empty());
  // Forty steps of 0.05 s are 2 s, enough for several tries at the 0.2 s delay, so a warning on
  // each try would show in the count below.
  for (int i = 0; i < 40; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_EQ(At(1, 0)->chip(), nullptr);
  EXPECT_EQ(log.Count("names no slot-content template"), 1);  // once, not per try
}

TEST(SlotGeneratorExtendedTag, ShowsOnSlotsWithAnExtendedGenerator) {
  SlotSettings slot(0, 0);
  // The name has to match in full: "Generator" is also the start of "GeneratorExtended" but does
  // not show the tag.
  slot.content.emplace_back("Generator", SlotContent::Type::Modifier);
  EXPECT_FALSE(SlotGeneratorExtended::IsTagVisible(slot));
  slot.content.emplace_back("GeneratorExtended", SlotContent::Type::Modifier);
  EXPECT_TRUE(SlotGeneratorExtended::IsTagVisible(slot));
}

}  // namespace
