#include "framework/common/persistence_user_game_state_prefs.h"

#include <gtest/gtest.h>

#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

TEST(PersistenceUserGameStatePrefsTest, NamesAreAddedOnceAndRemovedByNameOrPrefix) {
  PersistenceUserGameStatePrefs state;
  host::testing::LogCapture log;
  state.Set("Map.Seen", 3);
  state.Set("Map.Seen", 7);  // refused: the old value stays
  state.Set("Map.Seen", 0.5f);  // the float map is a map of its own
  state.Set("Shop.Last", 2);
  EXPECT_EQ(log.Count("the name is present already: Map.Seen"), 1);
  EXPECT_EQ(state.Get("Map.Seen", -1), 3);
  EXPECT_FLOAT_EQ(state.Get("Map.Seen", -1.0f), 0.5f);
  EXPECT_EQ(state.Get("Missing", -1), -1);

  state.DeleteByPrefix("Map.");
  EXPECT_EQ(state.Get("Map.Seen", -1), -1);
  EXPECT_FLOAT_EQ(state.Get("Map.Seen", -1.0f), -1.0f);
  EXPECT_EQ(state.Get("Shop.Last", -1), 2);
  state.Delete("Shop.Last");
  EXPECT_TRUE(state.valuesIntByName.empty());
}

}  // namespace
}  // namespace Zelvo::Common
