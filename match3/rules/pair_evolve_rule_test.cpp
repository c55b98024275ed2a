#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/data/type_registry.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/rules_types.h"
#include "match3/session/session_info.h"
#include "match3/session/session_test_fixture.h"

using Type = LevelRule::GenerationType;

namespace {

class PairEvolveRuleTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    rule = &host::GameObject::Create("Rule").AddComponent<MatchPairEvolveRule>();
  }
  // Game time passes in frames of a tenth of a second.
  static void Wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) host::Host::Step(0.1f);
  }
  MatchPairEvolveRule* rule = nullptr;
};

// Quick evolutions climb the table, the eighth and later stay on its last
// entry, a pause longer than the limit starts over; exactly the limit still
// continues.
TEST_F(PairEvolveRuleTest, ComboScoresClimbWithinTheTimeLimit) {
  Wait(3.5f);
  std::vector<int> scores;
  for (int i = 0; i < 10; ++i) {
    scores.push_back(rule->ProcessScoreOnCollectingChip());
    Wait(1.0f);
  }
  EXPECT_EQ(scores, (std::vector<int>{1, 2, 3, 5, 7, 10, 12, 15, 15, 15}));
  Wait(2.0f);  // three seconds since the last one, with the frame above
  EXPECT_EQ(rule->ProcessScoreOnCollectingChip(), 15);
  Wait(3.2f);
  EXPECT_EQ(rule->ProcessScoreOnCollectingChip(), 1);
  EXPECT_EQ(rule->ProcessScoreOnCollectingChip(), 2);

  // A new level starts the clock and the table over.
  Wait(5.0f);
  rule->OnFieldIsPrepared();
  EXPECT_EQ(rule->comboScoreIndex, 0);
  EXPECT_FLOAT_EQ(rule->comboScoreTimer, 0.0f);

  rule->ComboScores.clear();
  EXPECT_EQ(rule->ProcessScoreOnCollectingChip(), 0);
}

TEST_F(PairEvolveRuleTest, FiltersFollowTheType) {
  struct Case {
    MatchPairEvolveRule::Types type;
    const char* filter;
    bool expected;
  };
  using T = MatchPairEvolveRule::Types;
  const Case cases[] = {
      {T::MatchingPair, "NoBoosters", true},
      {T::Evolving, "EvolveMenu", true},
      {T::Evolving, "EvolveMenu.EvolvingSweet", true},
      {T::MatchingPair, "EvolveMenu.EvolvingSweet", false},
      {T::MatchingHalves, "EvolveMenu.HalvesMaching", true},
      {T::Evolving, "EvolveMenu.HalvesMaching", false},
      {T::MatchingPair, "EvolveMenu.PairMatching", true},
      {T::MatchingHalves, "EvolveMenu.PairMatching", false},
      {T::MatchingPair, "evolvemenu", false},
      {T::MatchingPair, "", false},
  };
  for (const Case& c : cases) {
    rule->Type = c.type;
    EXPECT_EQ(rule->ChecFilter(c.filter), c.expected) << c.filter << " " << static_cast<int>(c.type);
  }
  EXPECT_EQ(rule->GetSoundNames(), (std::vector<std::string>{"Select", "Unselect", "Match", "LastMatch", "Coin"}));
  EXPECT_TRUE(rule->IsPairEvolveRule());
  EXPECT_FALSE(rule->SavesSession());
  EXPECT_TRUE(rule->IsThereAnyMoves());
  EXPECT_FALSE(rule->IsThereAnySolutions());
}

// Every pass of the baking gets one allowed colour; an unknown pass none.
TEST_F(PairEvolveRuleTest, ColorGenerationGivesOneRandomAllowedColour) {
  const std::vector<ItemColor> colors = {ItemColor::Red, ItemColor::Blue, ItemColor::Green};
  const LevelRule::Nears nears = {{Kestav::GameCore::Side::Left, ItemColor::Red}};
  std::set<ItemColor> seen;
  for (int pass = 0; pass <= 3; ++pass)
    for (int i = 0; i < 40; ++i) {
      auto chosen = rule->ColorGeneration(colors, nears, static_cast<Type>(pass));
      ASSERT_TRUE(chosen && chosen->size() == 1);
      seen.insert(chosen->front());
    }
  EXPECT_EQ(seen, (std::set<ItemColor>(colors.begin(), colors.end())));
  EXPECT_FALSE(rule->ColorGeneration(colors, nears, static_cast<Type>(4)));
  EXPECT_EQ(rule->ColorGeneration({}, nears, Type::EvenSlots), std::vector<ItemColor>{});
}

// The defaults hold where a template sets nothing, and a template's
// settings are read.
TEST_F(PairEvolveRuleTest, TemplateSettingsAndDefaults) {
  RegisterRulesTypes(host::TypeRegistry::Main());
  EXPECT_EQ(rule->Type, MatchPairEvolveRule::Types::MatchingPair);
  EXPECT_EQ(rule->MatchNumber, 2);
  EXPECT_EQ(rule->OrderStep, 4);
  EXPECT_FLOAT_EQ(rule->ZStep, -0.01f);
  EXPECT_FLOAT_EQ(rule->HintDelay, 25.0f);
  EXPECT_FLOAT_EQ(rule->DraggingTreshold, 0.1f);
  const host::TypeInfo* type = host::TypeRegistry::Main().Find("MatchPairEvolveRule");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(host::TypeRegistry::Main().IsKindOf("MatchPairEvolveRule", "LevelRule"));
  for (const char* field : {"Type", "MatchNumber", "MatchingChipDistance", "EvolvingCutRatio", "ComboScores",
                            "ComboScoreTimeLimit", "CollectingPx", "HighlightOffset"})
    EXPECT_NE(host::TypeRegistry::Main().FindField(*type, field).second, nullptr) << field;
}

// Start-of-level boosters are switched off once the field is dealt.
TEST_F(PairEvolveRuleTest, StartBoostersAreOffOnAPile) {
  SessionInfo& session = *SessionInfo::SetCurrent(std::make_unique<SessionInfo>());
  session.settings.sBoostersEnable = true;
  rule->OnFieldIsCreated();
  EXPECT_FALSE(session.settings.sBoostersEnable);
}

}  // namespace
