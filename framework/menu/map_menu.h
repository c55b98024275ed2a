#pragma once

#include <string>
#include <vector>

#include "framework/menu/menu_item.h"
#include "framework/menu/service_menu.h"
#include "host/core/ref.h"

namespace Zelvo::Common {
class LevelSource;
class PersistenceLevelPrefs;
class PersistenceUserLevelPrefs;
}  // namespace Zelvo::Common

namespace Zelvo::Menu {
class MenuTransition;
}

namespace Zelvo::Menu::Proto {

class MapLevel;

// The menu of a level map: its children carry the levels, each bound to a
// level index of the globals' level sources. Choosing a level takes the
// menu control scene to the scene and menu its source names, through the
// map's level transition. Every level needs an index of its own and a
// source with that index; anything else stops loading.
class MapMenu : public ServiceMenu {
 public:
  static constexpr const char* SameIndexMessage = "Two levels defined with same index! First:";

  // ---- scene data ----
  host::Ref<MenuTransition> LevelTransition;

  int LevelCount() const { return static_cast<int>(tcLevels.size()); }
  MapLevel* LevelFirst() const { return GetLevel(levelFirstIndex); }
  MapLevel* LevelLast() const { return GetLevel(levelLastIndex); }
  int LevelFirstIndex() const { return levelFirstIndex; }
  int LevelLastIndex() const { return levelLastIndex; }
  // The table's length: the largest index + 1.
  int LevelsByIndexLength() const { return static_cast<int>(levelsByIndex.size()); }
  // nullptr outside the table and for its gaps.
  MapLevel* GetLevel(int levelIndex) const;

  void LoadLevels();
  void TransitionToLevel(MapLevel& level);

  virtual void OnLevelIsSelected(MapLevel& level) { (void)level; }

 protected:
  void OnComponentIsAwaking() override { ServiceMenu::OnComponentIsAwaking(); }
  void OnComponentIsLoading() override;

 private:
  std::vector<host::Ref<MapLevel>> tcLevels;
  int levelFirstIndex = -1;
  int levelLastIndex = -1;
  std::vector<host::Ref<MapLevel>> levelsByIndex;
};

// A level of the map menu, by its index.
class MapLevel : public MenuItem {
 public:
  static constexpr const char* NoIndexMessage = "There is no level index for this map level:";
  static constexpr const char* WrongIndexMessage = "Wrong level index (just for safety)!";

  int Index = -1;

  // Each throws when there is none.
  Common::LevelSource& Source();
  Common::PersistenceLevelPrefs& Prefs();
  Common::PersistenceUserLevelPrefs& UserPrefs();
  // Its menu when that is a map menu.
  MapMenu* Map();

  void LoadLevel();
  // Serves the level's button.
  void SelectLevel() { TransitionToLevel(); }
  void TransitionToLevel();

  void OnMenuIsLoading() override;

 private:
  // ", map level:" and the level's name.
  std::string Named() const;
};

}  // namespace Zelvo::Menu::Proto
