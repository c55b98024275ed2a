/*
 * Builds a table of the map's levels by index and takes the player from a chosen level to its
 * scene. Loading collects the child levels, finds the index range, then fills the table, and stops
 * with an error on a negative or repeated index. Each level also checks itself against the level
 * source of its index. A choice runs from the level to its map, which starts the transition and
 * leaves the index with the persistent services.
 */
#include "framework/menu/map_menu.h"

#include "core/errors.h"
#include "framework/common/globals.h"
#include "framework/common/level_source.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_transition.h"
#include "host/core/game_object.h"
#include "host/text/number_format.h"

namespace Zelvo::Menu::Proto {

using Kestav::GameCore::InvalidOperationError;

void MapMenu::OnComponentIsLoading() {
  ServiceMenu::OnComponentIsLoading();
  LoadLevels();
}

void MapMenu::LoadLevels() {
  tcLevels.clear();
  for (MapLevel* level : LoadChildren<MapLevel>()) tcLevels.emplace_back(level);
  levelFirstIndex = -1;
  levelLastIndex = -1;
  for (const host::Ref<MapLevel>& ref : tcLevels) {
    const MapLevel* level = ref.get();
    if (level == nullptr) continue;
    // A negative index has no place in the table.
    if (level->Index < 0) throw InvalidOperationError(MapLevel::NoIndexMessage + level->name());
    // -1 can stand for "none yet" because negative indices have already been rejected.
    if (levelFirstIndex == -1 || level->Index < levelFirstIndex) levelFirstIndex = level->Index;
    if (levelLastIndex == -1 || level->Index > levelLastIndex) levelLastIndex = level->Index;
  }
  // Levels 2 and 5 give a table of six with empty slots at 0, 1, 3 and 4. Without levels the last
  // index stays -1 and the table is empty.
  levelsByIndex.assign(static_cast<std::size_t>(levelLastIndex + 1), host::Ref<MapLevel>());
  for (const host::Ref<MapLevel>& ref : tcLevels) {
    MapLevel* level = ref.get();
    if (level == nullptr) continue;
    host::Ref<MapLevel>& slot = levelsByIndex[static_cast<std::size_t>(level->Index)];
    // A filled slot means an earlier level took this index; the message names both so they can be
    // found in the scene.
    if (const MapLevel* earlier = slot.get())
      throw InvalidOperationError(SameIndexMessage + earlier->name() + ", Second:" + level->name());
    slot = level;
  }
}

MapLevel* MapMenu::GetLevel(int levelIndex) const {
  // LevelFirst and LevelLast rely on this check: with no levels they ask for index -1 and get
  // nullptr.
  if (levelIndex < 0 || levelIndex >= LevelsByIndexLength()) return nullptr;
  return levelsByIndex[static_cast<std::size_t>(levelIndex)].get();
}

void MapMenu::TransitionToLevel(MapLevel& level) {
  // Throws when the level has no source, before the scene is asked for anything.
  const Common::LevelSource& source = level.Source();
  MenuControlScene* scene = Scene();
  // When there is no scene or it refuses the transition, NextLevelIndex keeps its value, so a
  // failed choice does not change which level opens next.
  if (scene == nullptr || !scene->TransitionTo(source.SceneName, nullptr, source.MenuName, LevelTransition.get(), true))
    return;
  // The scene and menu go to the persistent services as the transition
  // ends; the level goes with them, so the scene opens that level.
  if (Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance())
    services->NextLevelIndex = level.Index;
}

std::string MapLevel::Named() const { return ", map level:" + name(); }

void MapLevel::OnMenuIsLoading() {
  MenuItem::OnMenuIsLoading();
  // Checked before LoadLevel so that an unset index is reported as such and not as a missing
  // source.
  if (Index < 0) throw InvalidOperationError(NoIndexMessage + name());
  LoadLevel();
}

Common::LevelSource& MapLevel::Source() {
  Common::Globals* globals = Common::Globals::Current();
  // Missing globals and a missing source end in the same error, so callers get a valid reference
  // or an exception.
  Common::LevelSource* source = globals != nullptr ? globals->GetLevel(Index) : nullptr;
  if (source == nullptr)
    throw InvalidOperationError("No level source found for this level index:" + host::text::ToString(Index) + Named());
  return *source;
}

Common::PersistenceLevelPrefs& MapLevel::Prefs() {
  Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs();
  Common::PersistenceLevelPrefs* level = prefs != nullptr ? prefs->SeekLevel(Index) : nullptr;
  if (level == nullptr)
    throw InvalidOperationError("No persistence level prefs could be created with this level index:" +
                                host::text::ToString(Index) + Named());
  return *level;
}

Common::PersistenceUserLevelPrefs& MapLevel::UserPrefs() {
  Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  // Having no current user counts as having no prefs and throws too.
  Common::PersistenceUserLevelPrefs* level = user != nullptr ? user->SeekLevel(Index) : nullptr;
  if (level == nullptr)
    throw InvalidOperationError("No persistence level prefs for current user could be created with this level index:" +
                                host::text::ToString(Index) + Named());
  return *level;
}

MapMenu* MapLevel::Map() { return dynamic_cast<MapMenu*>(Menu()); }

void MapLevel::LoadLevel() {
  // The source was looked up by this index but carries an index of its own; the two must agree.
  if (Source().Index != Index) throw InvalidOperationError(WrongIndexMessage);
}

void MapLevel::TransitionToLevel() {
  // A level placed in another kind of menu has no map, and its button then does nothing.
  if (MapMenu* map = Map()) map->TransitionToLevel(*this);
}

}  // namespace Zelvo::Menu::Proto
