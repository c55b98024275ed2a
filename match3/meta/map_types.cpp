/*
 * Describes the map's classes to the type registry, so that their enum values, fields and methods
 * can be reached by text name. RegisterMapTypes runs straight through, keeps no state of its own
 * and is called at the end of RegisterMetaTypes. A base type comes ahead of the types that extend
 * it, and a plain record ahead of its component. Component, the base of most entries, is not
 * registered here; the test fixture puts the host types in first.
 */
#include "match3/meta/map_types.h"

#include "host/data/type_registry.h"
#include "host/ui/text.h"
#include "host/ui/image.h"
#include "host/ui/widgets.h"
#include "host/render/camera.h"
#include "match3/field/line_mesh.h"
#include "match3/session/score_bar.h"
#include "match3/ui/c_panel.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/leaderboard.h"
#include "match3/meta/level_button.h"
#include "match3/meta/level_map.h"
#include "match3/meta/online.h"
#include "match3/meta/facebook_mode_mask.h"

// Each quoted name is independent of the member pointer beside it, and the compiler checks the
// pointer alone. A renamed member breaks the build, while a changed string compiles and alters the
// name the member is found under. The pointers need complete classes, which is why the class
// headers are included above.
void RegisterMapTypes(host::TypeRegistry& registry) {
  // The table is written by hand: a new FacebookMode value compiles without an entry and then has
  // no name in the registry.
  host::RegisterEnum<FacebookMode>(registry, "FacebookMode",
                                   {{"NA", FacebookMode::NA},
                                    {"Online", FacebookMode::Online},
                                    {"Offline", FacebookMode::Offline},
                                    {"Disabled", FacebookMode::Disabled},
                                    {"Processing", FacebookMode::Processing}});
  // A plain record, registered without a base and ahead of Online, which holds the fakeUsers.
  host::Reflect<Online::FakeUser>(registry, "Online.FakeUser")
      .Field("name", &Online::FakeUser::name)
      .Field("avatar", &Online::FakeUser::avatar);
  host::Reflect<Online>(registry, "Online", "Component")
      .Field("me", &Online::me)
      .Field("fakeUsers", &Online::fakeUsers);
  // The fields are the settings of the mask; Refresh is the one member that can be called by name.
  host::Reflect<FacebookModeMask>(registry, "FacebookModeMask", "Component")
      .Field("targetMode", &FacebookModeMask::targetMode)
      .Field("action", &FacebookModeMask::action)
      .Field("negative", &FacebookModeMask::negative)
      .Field("allChild", &FacebookModeMask::allChild)
      .Field("targets", &FacebookModeMask::targets)
      .Method("Refresh", &FacebookModeMask::Refresh);
  host::Reflect<UserAvatar>(registry, "UserAvatar", "Component")
      .Field("image", &UserAvatar::image)
      .Field("currentUser", &UserAvatar::currentUser)
      .Field("facebookUserID", &UserAvatar::facebookUserID)
      .Field("defaultPicture", &UserAvatar::defaultPicture);
  // Registered with its name and base alone, so no field or method of it can be reached by name
  // through this entry. The same goes for LeaderboardInvite and ShareButton.
  host::Reflect<Leaderboard>(registry, "Leaderboard", "Component");
  host::Reflect<LeaderboardItem>(registry, "LeaderboardItem", "Component")
      .Field("crowns", &LeaderboardItem::crowns)
      .Field("placeLabel", &LeaderboardItem::placeLabel)
      .Field("avatar", &LeaderboardItem::avatar)
      .Field("scoreLabel", &LeaderboardItem::scoreLabel)
      .Field("nameLabel", &LeaderboardItem::nameLabel);
  host::Reflect<LeaderboardInvite>(registry, "LeaderboardInvite", "Component");
  host::Reflect<ShareButton>(registry, "ShareButton", "Component");

  // Start of the chain IMapButton, LevelButton, HorizontalLevelButton, in which each type names
  // the one before it as its base.
  host::Reflect<IMapButton>(registry, "IMapButton", "Component");
  host::Reflect<LevelButton>(registry, "LevelButton", "IMapButton")
      .Field("level", &LevelButton::level)
      .Field("stars", &LevelButton::stars)
      .Field("levelNumber", &LevelButton::levelNumber);
  // Stands outside the button chain, with Component as its base, and offers OnClick as its
  // callable entry.
  host::Reflect<StartLevelButton>(registry, "StartLevelButton", "Component")
      .Method("OnClick", &StartLevelButton::OnClick);
  host::Reflect<LevelMapAvatars>(registry, "LevelMapAvatars", "Component").Field("avatars", &LevelMapAvatars::avatars);

  // locationTemplates is the list that the test fixture fills before it calls BuildCatalogue.
  host::Reflect<LevelMapAssistant>(registry, "LevelMapAssistant", "Component")
      .Field("mapSize", &LevelMapAssistant::mapSize)
      .Field("locationTemplates", &LevelMapAssistant::locationTemplates);
  // The connectors and buttons are registered on this base, so HorizontalMapLocation lists just
  // what it adds.
  host::Reflect<MapLocation>(registry, "MapLocation", "Component")
      .Field("nextLocationConnector", &MapLocation::nextLocationConnector)
      .Field("previousLocationConnector", &MapLocation::previousLocationConnector)
      .Field("buttons", &MapLocation::buttons);
  // The names repeat the members letter by letter, inertionLimitMin and its neighbours included;
  // whatever addresses a field by name has to use the same spelling.
  host::Reflect<LevelMapDisplayer>(registry, "LevelMapDisplayer", "Component")
      .Field("spawnOffset", &LevelMapDisplayer::spawnOffset)
      .Field("friction", &LevelMapDisplayer::friction)
      .Field("inertionLimitMin", &LevelMapDisplayer::inertionLimitMin)
      .Field("inertionLimitMax", &LevelMapDisplayer::inertionLimitMax)
      .Field("inertionLimitCurveR", &LevelMapDisplayer::inertionLimitCurveR)
      .Field("control", &LevelMapDisplayer::control)
      .Field("buttons", &LevelMapDisplayer::buttons)
      .Field("mapCamera", &LevelMapDisplayer::mapCamera)
      .Field("content", &LevelMapDisplayer::content)
      .Field("line", &LevelMapDisplayer::line);
  // Camera, content, line and the scrolling values come from LevelMapDisplayer. SelectLevel is the
  // one method registered for either displayer.
  host::Reflect<HorizontalLevelMapDisplayer>(registry, "HorizontalLevelMapDisplayer", "LevelMapDisplayer")
      .Field("StaticLayer", &HorizontalLevelMapDisplayer::StaticLayer)
      .Field("Parallax0", &HorizontalLevelMapDisplayer::Parallax0)
      .Field("UIPanel", &HorizontalLevelMapDisplayer::UIPanel)
      .Field("LevelDistanceToCentre", &HorizontalLevelMapDisplayer::LevelDistanceToCentre)
      .Field("LevelMoveToCentreTimePerUnit", &HorizontalLevelMapDisplayer::LevelMoveToCentreTimePerUnit)
      .Field("LevelMoveToCentreTimeMin", &HorizontalLevelMapDisplayer::LevelMoveToCentreTimeMin)
      .Field("FinalButton", &HorizontalLevelMapDisplayer::FinalButton)
      .Field("FinalLevelIndex", &HorizontalLevelMapDisplayer::FinalLevelIndex)
      .Method("SelectLevel", &HorizontalLevelMapDisplayer::SelectLevel);
  // Layers 1 to 4 come as pairs, each with its own ratio field, so a further layer needs two
  // entries. Parallax0 is not among them because it belongs to the displayer.
  host::Reflect<HorizontalMapLocation>(registry, "HorizontalMapLocation", "MapLocation")
      .Field("ButtonOffset", &HorizontalMapLocation::ButtonOffset)
      .Field("ButtonsJunk", &HorizontalMapLocation::ButtonsJunk)
      .Field("Parallax1", &HorizontalMapLocation::Parallax1)
      .Field("Parallax2", &HorizontalMapLocation::Parallax2)
      .Field("Parallax3", &HorizontalMapLocation::Parallax3)
      .Field("Parallax4", &HorizontalMapLocation::Parallax4)
      .Field("Parallax1Ratio", &HorizontalMapLocation::Parallax1Ratio)
      .Field("Parallax2Ratio", &HorizontalMapLocation::Parallax2Ratio)
      .Field("Parallax3Ratio", &HorizontalMapLocation::Parallax3Ratio)
      .Field("Parallax4Ratio", &HorizontalMapLocation::Parallax4Ratio)
      .Field("ParallaxIsAt0", &HorizontalMapLocation::ParallaxIsAt0)
      .Field("RefererPoints", &HorizontalMapLocation::RefererPoints);
  host::Reflect<HorizontalLevelMapContent>(registry, "HorizontalLevelMapContent", "Component");
  // Adds no field of its own: level, stars and levelNumber are those registered for LevelButton.
  host::Reflect<HorizontalLevelButton>(registry, "HorizontalLevelButton", "LevelButton");
}
