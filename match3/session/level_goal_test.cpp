#include "match3/session/level_goal.h"

#include <gtest/gtest.h>

#include "host/data/type_registry.h"
#include "match3/session/goal_test_fixture.h"

namespace {

class GoalNamesTest : public GoalFixture {};

// A goal kind whose class name lacks the usual ending.
class Treasure : public ILevelGoal {};

TEST_F(GoalNamesTest, NamesAndKindsOfTheRegisteredGoalTypes) {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  host::Reflect<Treasure>(registry, "Treasure", "ILevelGoal");
  struct {
    const char* typeName;
    const char* name;
  } cases[] = {
      {"CollectionGoal", "Collection"},
      {"ColorCollectionGoal", "Color Collection"},
      {"MultiIconIngredientsGoal", "Multi Icon Ingredients"},  // a kind of a kind
      {"Treasure", "Treasure"},
      {"ILevelGoal", ""},      // the base is no kind
      {"TargetCounter", ""},   // registered, but no goal
      {"GoalPiece", ""},
  };
  for (const auto& c : cases) {
    const host::TypeInfo* type = registry.Find(c.typeName);
    ASSERT_NE(type, nullptr) << c.typeName;
    EXPECT_EQ(ILevelGoal::GetName(type), c.name) << c.typeName;
    EXPECT_EQ(ILevelGoal::GetModeByName(c.typeName), *c.name ? type : nullptr) << c.typeName;
  }
  EXPECT_EQ(ILevelGoal::GetName(nullptr), "");
  EXPECT_EQ(ILevelGoal::GetModeByName("Collection"), nullptr);  // the class name, not the shown one
  EXPECT_EQ(ILevelGoal::GetModeByName("NoSuchGoal"), nullptr);
}

}  // namespace
