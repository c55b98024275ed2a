#include "framework/common/persistence_user_game_state_prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "host/data/key_value_store.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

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

// The maps go through the store's file and come back whole; the keys carry
// no prefix, and a missing or damaged text reads as an empty map.
TEST(PersistenceUserGameStatePrefsTest, MapsRoundTripThroughTheStoreFile) {
  host::testing::TempDir dir;
  const auto file = dir.Path() / "store.sqlite";
  host::Prefs::Use(std::make_unique<host::KeyValueStore>(file));
  PersistenceUserGameStatePrefs saved;
  saved.Set("Map.Seen", 3);
  saved.Set("Shop.Last", -12);
  saved.Set("Map.Zoom", 0.1f);
  saved.Set("Volume", -2.5f);
  saved.OnPrefsIsSaving("User.0.");
  EXPECT_TRUE(host::Prefs::HasKey("ValuesInt"));
  EXPECT_FALSE(host::Prefs::HasKey("User.0.ValuesInt"));
  EXPECT_EQ(host::Prefs::GetString("ValuesInt"), "[Map.Seen|3][Shop.Last|-12]");
  ASSERT_TRUE(host::Prefs::Close());

  host::Prefs::Use(std::make_unique<host::KeyValueStore>(file));
  PersistenceUserGameStatePrefs loaded;
  loaded.Set("Stale", 1);
  loaded.OnPrefsIsLoading("User.0.");
  EXPECT_EQ(loaded.GetEnumeratorForIntValues(), saved.valuesIntByName);
  EXPECT_EQ(loaded.GetEnumeratorForFloatValues(), saved.valuesFloatByName);
  std::vector<std::pair<std::string, int>> walked(loaded.GetEnumeratorForIntValues().begin(),
                                                  loaded.GetEnumeratorForIntValues().end());
  EXPECT_EQ(walked, (std::vector<std::pair<std::string, int>>{{"Map.Seen", 3}, {"Shop.Last", -12}}));

  // Emptied maps delete their keys; damaged texts read as empty maps.
  PersistenceUserGameStatePrefs().OnPrefsIsSaving("");
  EXPECT_FALSE(host::Prefs::HasKey("ValuesInt"));
  EXPECT_FALSE(host::Prefs::HasKey("ValuesFloat"));
  host::Prefs::SetString("ValuesInt", "[Map.Seen|three]");
  host::Prefs::SetString("ValuesFloat", "[Map.Zoom|0.5][Map.Zoom|0.7]");
  loaded.OnPrefsIsLoading("");
  EXPECT_TRUE(loaded.valuesIntByName.empty());
  EXPECT_TRUE(loaded.valuesFloatByName.empty());
  host::Prefs::Use(std::make_unique<host::KeyValueStore>());
}

}  // namespace
}  // namespace Zelvo::Common
