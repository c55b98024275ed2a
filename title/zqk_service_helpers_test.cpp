#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

using HelpersTest = testing::ZQKServiceFixture;

TEST_F(HelpersTest, RandomRangeBoundsShuffleAndTrim) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_LT(ZQKService::RandomRange(5), 5);
    EXPECT_EQ(ZQKService::RandomRange(3, 3), 3);
    const int zero = ZQKService::RandomRange(0);
    EXPECT_TRUE(zero == -1 || zero == 0);
  }
  EXPECT_EQ(ZQKService::RandomRange(static_cast<const std::vector<int>*>(nullptr)), 0);

  std::vector<int> items(10);
  std::iota(items.begin(), items.end(), 0);
  const std::vector<int> original = items;
  ZQKService::Shuffle(&items, 0, -1);
  EXPECT_EQ(items, original);
  ZQKService::Shuffle(&items, 4, 3);
  EXPECT_TRUE(std::equal(items.begin() + 3, items.end(), original.begin() + 3));
  std::vector<int> firstThree(items.begin(), items.begin() + 3);
  std::sort(firstThree.begin(), firstThree.end());
  EXPECT_EQ(firstThree, (std::vector<int>{0, 1, 2}));

  std::vector<int> three{1, 2, 3};
  ZQKService::Trim(&three, 5);
  EXPECT_EQ(three.size(), 3u);
  ZQKService::Trim(&three, 2);
  EXPECT_EQ(three, (std::vector<int>{1, 2}));
  ZQKService::Trim(&three, 0);
  EXPECT_TRUE(three.empty());
}

TEST_F(HelpersTest, FormatTextByCounterTable) {
  struct Case {
    const char* text;
    const char* id;
    int count;
    const char* itemText;
    const char* expect;
  } cases[] = {
      {"You got {coin} coin{coin>1}s{/}!", "coin", 1, "", "You got 1 coin!"},
      {"You got {coin} coin{coin>1}s{/}!", "coin", 3, "", "You got 3 coins!"},
      {"{COIN:0}none{/}", "coin", 0, "", "none"},
      {"a{coin:1}one{/}b{coin>0} some", "coin", 2, "", "ab some"},
      {"a{coin:1} to the end", "coin", 2, "", "a"},
      {"{coin} and {gem}", "coin", 4, "four", "four and {gem}"},
      {"", "coin", 1, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZQKService::FormatTextByCounter(c.text, c.id, c.count, c.itemText), c.expect) << c.text;
}

TEST_F(HelpersTest, EmptyLanguageKeyStillFindsTheService) {
  EXPECT_EQ(ZQKService::GetFormatedLanguage(""), "");
  EXPECT_NE(host::Object::FindObjectOfType<ZQKService>(), nullptr);
}

TEST_F(HelpersTest, DebugStartLevelMarksLevelsUpToItAsPlayed) {
  ZQKService& service = MakeService();
  service.xLevelStart = 5;
  std::map<int, ZQKServiceSeams::LevelStatistic> stats;
  stats[6].bestScore = 300;
  stats[6].levelDialogIsPlayed = true;
  int refreshes = 0;
  ZQKServiceSeams::LevelNumbers = [] { return std::vector<int>{4, 5, 6}; };
  ZQKServiceSeams::UpdateLevelStatistic = [&](int level, const auto& action) { action(stats[level]); };
  ZQKServiceSeams::RefreshLevelMaps = [&] { ++refreshes; };
  service.OnLevelsAreLoaded();
  EXPECT_EQ(stats[5].bestScore, 1);
  EXPECT_TRUE(stats[5].mapDialogIsPlayed && stats[5].levelDialogIsPlayed);
  EXPECT_EQ(stats[6].bestScore, 0);
  EXPECT_FALSE(stats[6].mapDialogIsPlayed || stats[6].levelDialogIsPlayed);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(refreshes, 1);
}

// Stands for the kit's level-rule helper.
class HelperStandIn : public host::Component {};

TEST_F(HelpersTest, LevelRuleHelperIsCachedPerLevelAndRemadeForAnother) {
  ZQKService& service = MakeService();
  host::GameObject& helpers = host::GameObject::Create("Helpers");
  host::GameObject& templ = host::GameObject::Create("Template");
  service.CreatedLevelRuleHelpers = host::Ref<host::Transform>(&helpers.transform());
  service.DefaultLevelRuleHelper = host::Ref<host::Component>(&templ.AddComponent<HelperStandIn>());
  int made = 0;
  ZQKServiceSeams::CreateLevelRuleHelper = [&](host::Component&, host::Transform& parent) -> host::Component* {
    ++made;
    host::GameObject& object = host::GameObject::Create("Helper");
    object.transform().SetParent(&parent);
    return &object.AddComponent<HelperStandIn>();
  };
  LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
  LevelDesign first, second;
  first.number = 1;
  second.number = 2;
  first.type = second.type = host::Ref<LevelRule>(&rule);

  EXPECT_EQ(service.GetLevelRuleHelper(), nullptr);  // nothing in focus
  LevelDesign::selected = &first;
  host::Component* helper = service.GetLevelRuleHelper();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(service.GetLevelRuleHelper(), helper);
  EXPECT_EQ(made, 1);
  host::Ref<host::Component> old(helper);
  LevelDesign::selected = &second;
  EXPECT_NE(service.GetLevelRuleHelper(), nullptr);
  EXPECT_EQ(made, 2);
  host::Host::Step(0.01f);
  EXPECT_FALSE(old);  // the helper of the other level is gone
}

}  // namespace
}  // namespace Qv
