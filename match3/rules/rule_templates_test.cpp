/*
 * Loads rule templates by name from a content directory and checks that the objects they refer to,
 * such as bombs, mixes and the slot mesh, come out as the tables say. Each test picks its
 * directory first, then fetches components through the fixture's lookup and compares references by
 * address, so that a rule and its instantiated copy must lead to the same template objects. The
 * type registry and the content directory are process-wide, which is why the fixture resets and
 * restores them around each test. A log capture spans each test, so a message logged while loading
 * or copying also counts as a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/core_types.h"
#include "core/pair.h"
#include "framework/common/common_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/anim/animation.h"
#include "host/core/host.h"
#include "host/data/clone.h"
#include "host/data/host_types.h"
#include "host/data/paths.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"
#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"
#include "match3/content/content_types.h"
#include "match3/field/field_types.h"
#include "match3/field/slot_renderer.h"
#include "match3/rules/chip_mix.h"
#include "match3/rules/combination.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/rules/rules_test_board.h"
#include "match3/rules/rules_types.h"
#include "match3/session/project.h"
#include "match3/ui/ui_types.h"
#include "title/test_resets.h"
#include "title/title_types.h"

namespace {

// Rule templates read from files, with every kind they name registered.
class RuleTemplatesTest : public ::testing::Test {
 protected:
  // Registration has to be finished before a test asks for its first template. Reset comes ahead
  // of it, so the kinds are registered after the reset and not before it.
  void SetUp() override {
    Reset();
    auto& reg = host::TypeRegistry::Main();
    host::RegisterHostTypes(reg);
    host::RegisterRenderTypes(reg);
    host::RegisterAnimTypes(reg);
    Kestav::GameCore::RegisterCoreTypes(reg);
    RegisterSessionTypes(reg);
    RegisterFieldTypes(reg);
    RegisterRulesTypes(reg);
    Zelvo::Common::RegisterCommonTypes(reg);
    Zelvo::Visuals::RegisterVisualsTypes(reg);
    RegisterContentTypes(reg);
    RegisterUiTypes(reg);
    // The sample rules are the title's own subclasses.
    Qv::RegisterTitleTypes(reg);
    // Both tests point the content directory elsewhere; this keeps the earlier value for TearDown
    // to put back.
    contentDir_ = host::Paths::ContentDir();
  }
  void TearDown() override {
    host::Paths::SetContentDir(contentDir_);
    Reset();
  }
  static void Reset() { host::testing::ResetProcessState(RegisterGameTestResets); }
  template <class T>
  static T* Part(const char* templateName) {
    // Gives null both when no template has the name and when its root lacks a T, so callers assert
    // on the result before using it. Only the root object is asked for the component.
    host::GameObject* root = host::Templates::Get(templateName);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
  }

  std::filesystem::path contentDir_;
};

TEST_F(RuleTemplatesTest, TheTablesNameTheirBombTemplatesAndACopyKeepsThem) {
  host::Paths::SetContentDir(GRELM_TESTDATA_DIR);
  // Opened before the first template is fetched, so that messages from loading are caught as well
  // as those from copying.
  host::testing::LogCapture log;
  auto* rule = Part<MatchThreeSwapRule>("BombRule");
  ASSERT_NE(rule, nullptr);
  IChip* line = Part<IChip>("LineBomb");
  IChip* color = Part<IChip>("ColorBomb");
  ASSERT_NE(line, nullptr);
  ASSERT_NE(color, nullptr);

  struct Row {
    IChip* bomb;
    Combination::Type type;
    int minCount;
  };
  const Row rows[] = {{line, Combination::Type::Horizontal, 4}, {color, Combination::Type::Any, 5}};
  // Run on the template and then on its copy with the same expected pointers: the copy's bombs
  // must be the template objects themselves, not clones of them. A failed ASSERT in here leaves
  // only the lambda, and the test goes on.
  auto expectTables = [&](const MatchThreeSwapRule& r) {
    ASSERT_EQ(r.combinations.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(r.combinations[i].bomb.get(), rows[i].bomb) << i;
      EXPECT_EQ(r.combinations[i].type, rows[i].type) << i;
      EXPECT_EQ(r.combinations[i].minCount, rows[i].minCount) << i;
    }
    ASSERT_EQ(r.bombMixes.size(), 1u);
    EXPECT_EQ(r.bombMixes[0].refPair(), (Kestav::GameCore::Pair<IChip*>(line, color)));
    EXPECT_EQ(r.bombMixes[0].pair(), (Kestav::GameCore::Pair<std::string>("ColorBomb", "LineBomb")));
    EXPECT_EQ(r.slotRenderer.get(), Part<SlotRenderer>("Cells"));
  };
  expectTables(*rule);
  // The running level plays a copy of the rule template.
  MatchThreeSwapRule* copy = host::Instantiate(*rule);
  ASSERT_NE(copy, nullptr);
  expectTables(*copy);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST_F(RuleTemplatesTest, TheSampleRuleDrawsItsBoardWithTheSampleSlotMesh) {
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::testing::LogCapture log;
  auto* rule = Part<MatchThreeSwapRule>("SwapRule");
  ASSERT_NE(rule, nullptr);
  SlotRenderer* mesh = Part<SlotRenderer>("SlotMesh");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(rule->slotRenderer.get(), mesh);
  // Instantiating the rule must leave this reference on the shared mesh template and not on a
  // second mesh.
  EXPECT_EQ(host::Instantiate(*rule)->slotRenderer.get(), mesh);
  const std::vector<rules_test::CombinationRow>& rows = rules_test::kSampleCombinations;
  // Stops the test on a size mismatch, because the loop below indexes both tables with one
  // counter.
  ASSERT_EQ(rule->combinations.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Combination& row = rule->combinations[i];
    ASSERT_NE(row.bomb.get(), nullptr) << i;
    EXPECT_EQ(row.bomb->gameObject().name(), rows[i].bomb);
    EXPECT_EQ(row.type, rows[i].type) << i;
    EXPECT_EQ(row.minCount, rows[i].minCount) << i;
  }
  // Every pair of the sample bombs has a mix, the colour bombs (plain and
  // of one colour) one with a plain chip, and the lava chip one with every
  // bomb.
  const char* const mixes[][3] = {{"SimpleBomb", "SimpleBomb", "BigMix"},   {"RowBomb", "RowBomb", "CrossMix"},
                                  {"RowBomb", "ColumnBomb", "CrossMix"},    {"ColumnBomb", "ColumnBomb", "CrossMix"},
                                  {"SimpleBomb", "RowBomb", "ThickCrossMix"}, {"SimpleBomb", "ColumnBomb", "ThickCrossMix"},
                                  {"ColorBomb", "SimpleChip", "ChipMix"},   {"ColorBomb", "SimpleBomb", "ChipMix"},
                                  {"ColorBomb", "RowBomb", "ChipMix"},      {"ColorBomb", "ColumnBomb", "ChipMix"},
                                  {"ColorBomb", "Rocket", "ChipMix"},       {"ColorBomb", "ColorBomb", "ChipMix"},
                                  {"ColoredColorBomb", "SimpleChip", "ChipMix"}, {"ColoredColorBomb", "SimpleBomb", "ChipMix"},
                                  {"ColoredColorBomb", "RowBomb", "ChipMix"}, {"ColoredColorBomb", "ColumnBomb", "ChipMix"},
                                  {"ColoredColorBomb", "Rocket", "ChipMix"}, {"ColoredColorBomb", "ColorBomb", "ChipMix"},
                                  {"ColoredColorBomb", "ColoredColorBomb", "ChipMix"},
                                  {"Rocket", "SimpleBomb", "ChipMix"},      {"Rocket", "RowBomb", "ChipMix"},
                                  {"Rocket", "ColumnBomb", "ChipMix"},      {"Rocket", "Rocket", "ChipMix"},
                                  {"LavaChip", "SimpleBomb", "ChipMix"},    {"LavaChip", "RowBomb", "ChipMix"},
                                  {"LavaChip", "ColumnBomb", "ChipMix"},    {"LavaChip", "Rocket", "ChipMix"},
                                  {"LavaChip", "ColorBomb", "ChipMix"}};
  // Rows are compared by position, so the order of the list above matters as well as its contents;
  // the fixed indices further down rely on it too.
  ASSERT_EQ(rule->bombMixes.size(), std::size(mixes));
  for (size_t i = 0; i < std::size(mixes); ++i) {
    const BombMix& row = rule->bombMixes[i];
    EXPECT_EQ(row.pair(), (Kestav::GameCore::Pair<std::string>(mixes[i][0], mixes[i][1]))) << i;
    ASSERT_NE(row.mix.get(), nullptr) << i;
    EXPECT_EQ(row.mix->gameObject().name(), mixes[i][2]);
  }
  // Row 4 is SimpleBomb with RowBomb, the first ThickCrossMix; rows 0 and 6 below are the BigMix
  // and the first ChipMix. A row inserted earlier in the table shifts these indices.
  auto* thick = dynamic_cast<CrossExplosionMix*>(rule->bombMixes[4].mix.get());
  ASSERT_NE(thick, nullptr);
  EXPECT_EQ(thick->offset, 1);
  EXPECT_EQ(thick->Sides().size(), 4u);
  EXPECT_NE(dynamic_cast<BigExplosionMix*>(rule->bombMixes[0].mix.get()), nullptr);
  EXPECT_NE(dynamic_cast<IMixableChipMix*>(rule->bombMixes[6].mix.get()), nullptr);
  // The table holds each pair once.
  std::unordered_set<BombMix, BombMix::Comparer, BombMix::Comparer> pairs(rule->bombMixes.begin(),
                                                                         rule->bombMixes.end());
  // Comparer serves as both hash and equality, so a repeated pair, even one written the other way
  // round, would collapse and leave the set smaller than the table's 28 rows.
  EXPECT_EQ(pairs.size(), rule->bombMixes.size());
  // A row names its pair in either order.
  BombMix turned = rule->bombMixes[4];
  // Works on a copy, so the template's own row keeps its order: turned becomes RowBomb with
  // SimpleBomb.
  std::swap(turned.firstBomb, turned.secondBomb);
  EXPECT_TRUE(BombMix::Comparer{}(turned, rule->bombMixes[4]));
  // Equal keys must hash alike, or the set above could keep a turned pair as a separate entry.
  EXPECT_EQ(BombMix::Comparer{}(turned), BombMix::Comparer{}(rule->bombMixes[4]));
  // Row 5 is SimpleBomb with ColumnBomb: sharing one bomb of the two is not enough to be equal.
  EXPECT_FALSE(BombMix::Comparer{}(turned, rule->bombMixes[5]));
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

}  // namespace
