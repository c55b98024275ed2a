/*
 * Describes the session framework's types to the host's type registry under fixed text names. Each
 * Reflect call gives a type its registered name and its parent's name, and the chained Field and
 * Method entries tie a text key to a member. Enums are registered as pairs of text and value.
 * Level types are handed to RegisterSessionLevelTypes, after which the scene, menu, place and
 * camera types follow. A C++ member can be renamed freely as long as its key stays the same,
 * whereas a changed key no longer matches data that uses the old one.
 */
#include "framework/session/session_types.h"

#include "framework/session/session.h"
#include "framework/session/session_item.h"
#include "framework/session/session_item_interactor.h"
#include "framework/session/session_item_slice.h"
#include "framework/session/session_level.h"
#include "framework/session/session_menu.h"
#include "framework/session/session_place.h"
#include "framework/session/tween_camera.h"
#include "framework/session/session_scene.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"

namespace Zelvo::Session {

// Parents such as Item, LoadableComponent and ColliderInteractor are named but not reflected in
// this function. The test setup registers the render, common and visuals types before it calls
// this. Where parent and child are both reflected here, the parent comes first; keep that order
// when adding a type.
void RegisterSessionTypes(host::TypeRegistry& registry) {
  // Sessions, items, slices and filters.
  using host::Reflect;
  using host::RegisterEnum;
  using Sets = SessionItemSlice::Sets;
  // An enumerator added to Sets needs its own row here, or it has no registered name.
  RegisterEnum<Sets>(registry, "SessionItemSlice.Sets",
                     {{"Position", Sets::Position},
                      {"Rotation", Sets::Rotation},
                      {"Scale", Sets::Scale},
                      {"Transparency", Sets::Transparency},
                      {"Color", Sets::Color},
                      {"Transform", Sets::Transform},
                      {"ColorAndTransparency", Sets::ColorAndTransparency},
                      {"All", Sets::All}});
  // Only the listed members get a key. Working state, such as the lock counter and the iteration
  // buffer that the test session reads, stays out of the registry.
  Reflect<Session>(registry, "Session", "Item")
      .Field("Name", &Session::Name)
      .Field("IsTemplateOrSource", &Session::IsTemplateOrSource)
      .Field("ItemsHolder", &Session::ItemsHolder)
      .Field("AreAllItemsUnderItemsHolder", &Session::AreAllItemsUnderItemsHolder)
      .Field("ItemsSources", &Session::ItemsSources)
      .Field("ItemsAndSlices", &Session::ItemsAndSlices)
      .Field("SlicesMapSize", &Session::SlicesMapSize)
      .Field("SlicesMapUnit", &Session::SlicesMapUnit)
      .Field("FilterPlaceBegin", &Session::FilterPlaceBegin)
      .Field("HasLevels", &Session::HasLevels)
      .Field("LevelOrderName", &Session::LevelOrderName)
      .Field("LevelChunkName", &Session::LevelChunkName)
      .Field("LevelName", &Session::LevelName)
      .Field("LevelOrderRandomList", &Session::LevelOrderRandomList)
      .Field("DealingRandomList", &Session::DealingRandomList)
      .Field("VisualRandomList", &Session::VisualRandomList)
      .Field("IsSnapshotOnSession", &Session::IsSnapshotOnSession)
      .Field("IsSnapshotOnItems", &Session::IsSnapshotOnItems);
  // Keys repeat the member names letter for letter, SizeTransfrom included, so data has to use
  // exactly this spelling.
  Reflect<SessionItem>(registry, "SessionItem", "Item")
      .Field("Name", &SessionItem::Name)
      .Field("IsTemplateOrSource", &SessionItem::IsTemplateOrSource)
      .Field("TemplateSceneTag", &SessionItem::TemplateSceneTag)
      .Field("Size", &SessionItem::Size)
      .Field("SizeOffset", &SessionItem::SizeOffset)
      .Field("SizeTransfrom", &SessionItem::SizeTransfrom)
      .Field("Filters", &SessionItem::Filters)
      .Field("SourceContent", &SessionItem::SourceContent)
      .Field("DefaultSprite", &SessionItem::DefaultSprite);
  // Concrete contents are separate types that name this one as their parent, as the tests'
  // TestContent does; this entry supplies just the flag.
  Reflect<SessionItemContent>(registry, "SessionItemContent", "LoadableComponent")
      .Field("IsTemplateOrSource", &SessionItemContent::IsTemplateOrSource);
  Reflect<SessionItemInteractor>(registry, "SessionItemInteractor", "ColliderInteractor")
      .Field("IsTouch1Pressed", &SessionItemInteractor::IsTouch1Pressed)
      .Field("IsTouch1Released", &SessionItemInteractor::IsTouch1Released)
      .Field("IsTouch1Dragged", &SessionItemInteractor::IsTouch1Dragged)
      .Field("IsTouch1Over", &SessionItemInteractor::IsTouch1Over)
      .Field("IsKeyPressed", &SessionItemInteractor::IsKeyPressed);
  // A slice descends from Component and not from Item, so in the registry slices and session items
  // are separate branches. Source holds text, while SourceTemplate is a separate entry beside it.
  Reflect<SessionItemSlice>(registry, "SessionItemSlice", "Component")
      .Field("Source", &SessionItemSlice::Source)
      .Field("SourceTemplate", &SessionItemSlice::SourceTemplate)
      .Field("Size", &SessionItemSlice::Size)
      .Field("SizeOffset", &SessionItemSlice::SizeOffset)
      .Field("SizeScale", &SessionItemSlice::SizeScale)
      .Field("MoreFilters", &SessionItemSlice::MoreFilters)
      .Field("Set", &SessionItemSlice::Set)
      .Field("ItemsNumber", &SessionItemSlice::ItemsNumber)
      .Field("DefinedSize", &SessionItemSlice::DefinedSize)
      .Field("DefinedSizeOffset", &SessionItemSlice::DefinedSizeOffset);

  // Session scene, menu, places, cameras and levels.
  RegisterSessionLevelTypes(registry);
  using Actions = SessionScene::Actions;
  // The names follow the enumerators exactly, "Iddle" included.
  host::RegisterEnum<Actions>(registry, "SessionScene.Actions",
                              {{"Awake", Actions::Awake},
                               {"Loading", Actions::Loading},
                               {"Start", Actions::Start},
                               {"Iddle", Actions::Iddle}});
  // The only type in this function with Method entries, which make member functions reachable by
  // name. Each entry takes the address of a member, so adding an overload of, say, GoToHome makes
  // that line ambiguous until a cast picks one.
  host::Reflect<SessionScene>(registry, "SessionScene", "Scene")
      .Field("Menu", &SessionScene::Menu)
      .Field("GameMusics", &SessionScene::GameMusics)
      .Field("BonusMusic", &SessionScene::BonusMusic)
      .Field("TransitionToHome", &SessionScene::TransitionToHome)
      .Field("TransitionToGameOver", &SessionScene::TransitionToGameOver)
      .Field("TransitionToLevelComplete", &SessionScene::TransitionToLevelComplete)
      .Field("TransitionToRules", &SessionScene::TransitionToRules)
      .Field("GeneralRandomList", &SessionScene::GeneralRandomList)
      .Field("xIsConsolLogOnActions", &SessionScene::xIsConsolLogOnActions)
      .Method("TransitionTo", &SessionScene::TransitionTo)
      .Method("ClickJustHappened", &SessionScene::ClickJustHappened)
      .Method("GoToHome", &SessionScene::GoToHome)
      .Method("GoToRules", &SessionScene::GoToRules)
      .Method("SaveAll", &SessionScene::SaveAll)
      .Method("SaveLevel", &SessionScene::SaveLevel)
      .Method("StopAndSetNextMusic", &SessionScene::StopAndSetNextMusic)
      .Method("PlayNextGameMusicIfCurrentIsFinished", &SessionScene::PlayNextGameMusicIfCurrentIsFinished);
  // A type without keys of its own still needs this call, because it is what makes the name known
  // to the registry.
  host::Reflect<SessionMenu>(registry, "SessionMenu", "GameMenu");
  // Adds three filter keys to what is registered for SessionItem, whose own Filters key is
  // separate from them.
  host::Reflect<SessionPlace>(registry, "SessionPlace", "SessionItem")
      .Field("FilterNext", &SessionPlace::FilterNext)
      .Field("FilterPlace", &SessionPlace::FilterPlace)
      .Field("FilterBackground", &SessionPlace::FilterBackground);
  host::Reflect<SessionFrame>(registry, "SessionFrame", "SessionItem");
  host::Reflect<SessionBackground>(registry, "SessionBackground", "SessionItem");
  host::Reflect<SessionCamera>(registry, "SessionCamera", "SessionItem");
  // The two tween members have no keys: MoveToNextPlace sets them up from its arguments at the
  // start of each glide.
  host::Reflect<TweenCamera>(registry, "TweenCamera", "SessionCamera");
}

}  // namespace Zelvo::Session
