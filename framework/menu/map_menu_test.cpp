/*
 * Builds small maps of levels in memory and checks how MapMenu indexes them and which messages
 * stop its loading. The fixture creates the map with its level children and can turn a thrown
 * exception into its text; the tests trigger the loading themselves. Messages are compared in
 * full, so a change of wording in the menu code must be repeated here.
 */
#include "framework/menu/map_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/common/level_source.h"
#include "framework/menu/menu_test_world.h"

namespace Zelvo::Menu::testing {
namespace {

using Proto::MapLevel;
using Proto::MapMenu;

// A map whose levels are built inactive, loaded by hand.
class MapMenuTest : public MenuFixture {
 protected:
  // Each level is named after its index, so index 3 gives Level3. Lookups and expected messages
  // below rely on that, which is why two levels with index 4 share one name.
  MapMenu& Map(const std::vector<int>& indices) {
    host::GameObject& object = host::GameObject::Create("Map");
    object.SetActive(false);
    MapMenu& map = object.AddComponent<MapMenu>();
    for (int index : indices) {
      host::GameObject& level = host::GameObject::Create("Level" + std::to_string(index));
      level.transform().SetParent(&object.transform(), false);
      level.AddComponent<MapLevel>().Index = index;
    }
    return map;
  }
  // An empty result means that loading threw nothing.
  static std::string LoadFailure(MapMenu& map) {
    try {
      map.LoadLevels();
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }
};

TEST_F(MapMenuTest, LevelsStandAtTheirIndicesWithGaps) {
  MapMenu& map = Map({3, 1, 5});
  map.LoadLevels();
  EXPECT_EQ(map.LevelCount(), 3);
  EXPECT_EQ(map.LevelFirstIndex(), 1);
  EXPECT_EQ(map.LevelLastIndex(), 5);
  // The table runs from 0 to the highest index, so last index 5 gives length 6 for three levels.
  EXPECT_EQ(map.LevelsByIndexLength(), 6);
  for (int index : {0, 2, 4, 6, -1}) EXPECT_EQ(map.GetLevel(index), nullptr) << index;
  ASSERT_NE(map.LevelFirst(), nullptr);
  EXPECT_EQ(map.LevelFirst()->Index, 1);
  EXPECT_EQ(map.LevelLast()->Index, 5);
  EXPECT_EQ(map.GetLevel(3)->name(), "Level3");

  MapMenu& empty = Map({});
  empty.LoadLevels();
  EXPECT_EQ(empty.LevelCount(), 0);
  EXPECT_EQ(empty.LevelsByIndexLength(), 0);
  EXPECT_EQ(empty.LevelFirst(), nullptr);
  EXPECT_EQ(empty.LevelLast(), nullptr);
}

TEST_F(MapMenuTest, ADoubledOrMissingIndexStopsLoading) {
  EXPECT_EQ(LoadFailure(Map({4, 2, 4})), "Two levels defined with same index! First:Level4, Second:Level4");
  EXPECT_EQ(LoadFailure(Map({1, -1})), "There is no level index for this map level:Level-1");
}

// A level whose globals find no source, or one of another index.
TEST_F(MapMenuTest, ALevelWithoutItsSourceStopsWithItsMessage) {
  host::GameObject& globals = host::GameObject::Create("Globals");
  globals.SetTag(Common::Globals::DefaultTag);
  globals.AddComponent<Common::Globals>();
  MapMenu& map = Map({2});
  // The argument true includes inactive objects; the map was switched off when it was built.
  MapLevel& level = *map.gameObject().GetComponentInChildren<MapLevel>(true);
  try {
    level.LoadLevel();
    FAIL() << "loaded";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "No level source found for this level index:2, map level:Level2");
  }
}

}  // namespace
}  // namespace Zelvo::Menu::testing
