/*
 * Describes the service menus, their list items and the layout and sky components to a type
 * registry, so that members can be found by string name. Each type is one chained expression:
 * Reflect gives the registered name and, for all but AIOSkySet, the name of a base; Field and
 * Method then pair a string with a member pointer. The compiler checks the pointers but not the
 * strings, so renaming a member means changing both halves and whatever refers to the old string.
 * ServiceMenu is registered ahead of the menus that name it as their base.
 */
#include "framework/menu/menu_types.h"

#include "framework/common/scene.h"
#include "framework/menu/achivements_menu.h"
#include "framework/menu/advertising_menu.h"
#include "framework/menu/aio_sky_provider.h"
#include "framework/menu/credits_menu.h"
#include "framework/menu/fb_friend_menu.h"
#include "framework/menu/highscore_board_menu.h"
#include "framework/menu/horizontal_scroll_snap.h"
#include "framework/menu/layout_element_scaler.h"
#include "framework/menu/language_menu.h"
#include "framework/menu/layout_group_scaler.h"
#include "framework/menu/map_menu.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/menu_transition.h"
#include "framework/menu/message_box.h"
#include "framework/menu/service_menu.h"
#include "framework/menu/settings_menu.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/audio/audio_source.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/material.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {

// The service menus and the components they lay their pages and lists out with.
void RegisterServiceMenuTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  using Snap = HorizontalScrollSnap;
  // Snap is only a local alias; the registered name is the full string, so renaming the alias
  // changes nothing outside this function. The Method lines take plain member addresses, so giving
  // one of these methods an overload can make its address ambiguous and stop the build here.
  Reflect<Snap>(registry, "HorizontalScrollSnap", "LoadableComponent")
      .Field("ScreensContainer", &Snap::ScreensContainer)
      .Field("Screens", &Snap::Screens)
      .Field("StartingScreen", &Snap::StartingScreen)
      .Field("PrevButton", &Snap::PrevButton)
      .Field("NextButton", &Snap::NextButton)
      .Field("IsLoopingOnBorder", &Snap::IsLoopingOnBorder)
      .Field("LoopingFirstPage", &Snap::LoopingFirstPage)
      .Field("LoopingLastPage", &Snap::LoopingLastPage)
      .Field("AutoscrollSpeedMax", &Snap::AutoscrollSpeedMax)
      .Field("AutoscrollBorderLimit", &Snap::AutoscrollBorderLimit)
      .Field("AutoscrollBorderOvershoot", &Snap::AutoscrollBorderOvershoot)
      .Field("AutoscrollFastForwardSpeedRatio", &Snap::AutoscrollFastForwardSpeedRatio)
      .Field("AutoscrollFastForwardRange", &Snap::AutoscrollFastForwardRange)
      .Field("AutoscrollTiltTimeAfterDrag", &Snap::AutoscrollTiltTimeAfterDrag)
      .Field("AutoscrollTiltTimeOnBorder", &Snap::AutoscrollTiltTimeOnBorder)
      .Field("AutoscrollTiltSpeedUpTime", &Snap::AutoscrollTiltSpeedUpTime)
      .Method("OnDrag", &Snap::OnDrag)
      .Method("DragEnd", &Snap::DragEnd)
      .Method("OnClick", &Snap::OnClick)
      .Method("SetPage", &Snap::SetPage)
      .Method("SnapToNext", &Snap::SnapToNext)
      .Method("SnapToPrev", &Snap::SnapToPrev);
  // Width and height have a switch and an offset each, registered as four independent entries. A
  // member added to the component needs a Field line of its own before it can be found by name.
  Reflect<LayoutElementScaler>(registry, "LayoutElementScaler", "LoadableComponent")
      .Field("IsScalingWidthToScreen", &LayoutElementScaler::IsScalingWidthToScreen)
      .Field("IsScalingHeightToScreen", &LayoutElementScaler::IsScalingHeightToScreen)
      .Field("WidthOffset", &LayoutElementScaler::WidthOffset)
      .Field("HeightOffset", &LayoutElementScaler::HeightOffset);
  // No Field line follows: the type is registered by name and base alone. A member added to
  // LayoutGroupScaler stays out of the registry until it gets a line here.
  Reflect<LayoutGroupScaler>(registry, "LayoutGroupScaler", "LoadableComponent");
  using Services::AIOSkySet;
  // The one type in this function registered without a base name. The strings repeat the members'
  // own mixed case, Name and Material with a capital, cameraAdjust and sunHour without; a string
  // with its case changed would still compile but be a different name.
  Reflect<AIOSkySet>(registry, "AIOSkySet")
      .Field("Name", &AIOSkySet::Name)
      .Field("Material", &AIOSkySet::Material)
      .Field("cameraAdjust", &AIOSkySet::cameraAdjust)
      .Field("cameraFOV", &AIOSkySet::cameraFOV)
      .Field("sunMoonAdjust", &AIOSkySet::sunMoonAdjust)
      .Field("moonScale", &AIOSkySet::moonScale)
      .Field("masterTimeScale", &AIOSkySet::masterTimeScale)
      .Field("sunIntensity", &AIOSkySet::sunIntensity)
      .Field("sunHour", &AIOSkySet::sunHour)
      .Field("ambientOverrider", &AIOSkySet::ambientOverrider)
      .Field("ambientIntensity", &AIOSkySet::ambientIntensity)
      .Field("ambientOffset", &AIOSkySet::ambientOffset)
      .Field("sunShaftsEnable", &AIOSkySet::sunShaftsEnable)
      .Field("ssDistanceFalloff", &AIOSkySet::ssDistanceFalloff)
      .Field("ssBlurSize", &AIOSkySet::ssBlurSize)
      .Field("ssIntensity", &AIOSkySet::ssIntensity)
      .Field("lensFlareEnable", &AIOSkySet::lensFlareEnable)
      .Field("lfBrightness", &AIOSkySet::lfBrightness)
      .Field("lfColor", &AIOSkySet::lfColor);
  using Proto::ServiceMenu;
  // The base entry for the menus below: AdvertisingMenu, PagerMenu, AchivementsMenu and the rest
  // pass the string "ServiceMenu" as their base, so it has to match this one exactly. What is
  // registered here, such as CoopScene or QuitWithAsk, is not listed again by those menus.
  Reflect<ServiceMenu>(registry, "ServiceMenu", "Menu")
      .Field("CoopScene", &ServiceMenu::CoopScene)
      .Field("MBQuit", &ServiceMenu::MBQuit)
      .Method("QuitWithAsk", &ServiceMenu::QuitWithAsk)
      .Method("Quit", &ServiceMenu::Quit)
      .Method("ShowAd", &ServiceMenu::ShowAd)
      .Method("LoginToFB", &ServiceMenu::LoginToFB)
      .Method("LogoutFromFB", &ServiceMenu::LogoutFromFB)
      .Method("FBInviteDialog", &ServiceMenu::FBInviteDialog);
  // Lists only what this menu adds to ServiceMenu. The string leaves out the Proto namespace, as
  // the strings of the other types do, so two classes of one name in different namespaces would
  // end up with the same registered name.
  Reflect<Proto::AdvertisingMenu>(registry, "AdvertisingMenu", "ServiceMenu")
      .Field("CloseTransition", &Proto::AdvertisingMenu::CloseTransition)
      .Field("MBNotReady", &Proto::AdvertisingMenu::MBNotReady);
  // Adds only a name and the link to ServiceMenu; PagerMenu has no field or method entries of its
  // own.
  Reflect<Proto::PagerMenu>(registry, "PagerMenu", "ServiceMenu");
  using Proto::AchivementsMenu;
  using Proto::AchivementItem;
  // ServiceMenu's entry has no HomeButtonSprite, so each menu with such a sprite registers it
  // itself; the same holds for ItemLayoutGroupScaler and FirstPlacer. Taking a line out here would
  // not fall back on a shared one.
  Reflect<AchivementsMenu>(registry, "AchivementsMenu", "ServiceMenu")
      .Field("HomeButtonSprite", &AchivementsMenu::HomeButtonSprite)
      .Field("ItemLayoutGroupScaler", &AchivementsMenu::ItemLayoutGroupScaler)
      .Field("IsFirstOnCollecting", &AchivementsMenu::IsFirstOnCollecting)
      .Field("FirstPlacer", &AchivementsMenu::FirstPlacer);
  // Items name MenuItem as their base, not ServiceMenu, so nothing registered for the menus
  // carries over to them. CollectIt goes through Method because it is a function; the fields above
  // it are data members.
  Reflect<AchivementItem>(registry, "AchivementItem", "MenuItem")
      .Field("IsEnabled", &AchivementItem::IsEnabled)
      .Field("AchivementName", &AchivementItem::AchivementName)
      .Field("CollectedSprite", &AchivementItem::CollectedSprite)
      .Field("NotCollectedSprite", &AchivementItem::NotCollectedSprite)
      .Method("CollectIt", &AchivementItem::CollectIt);
  using Proto::CreditsMenu;
  using Proto::CreditsItem;
  // The same three links as AchivementsMenu, without IsFirstOnCollecting. The two menus share no
  // base entry for them, so a change to one set leaves the other as it is.
  Reflect<CreditsMenu>(registry, "CreditsMenu", "ServiceMenu")
      .Field("HomeButtonSprite", &CreditsMenu::HomeButtonSprite)
      .Field("ItemLayoutGroupScaler", &CreditsMenu::ItemLayoutGroupScaler)
      .Field("FirstPlacer", &CreditsMenu::FirstPlacer);
  // Name, Title and Icon each have a second entry beside them, NameTextSprite, TitleTextSprite and
  // IconImage. Both halves of a pair are bound separately, so dropping one line leaves the other
  // registered.
  Reflect<CreditsItem>(registry, "CreditsItem", "MenuItem")
      .Field("IsEnabled", &CreditsItem::IsEnabled)
      .Field("Name", &CreditsItem::Name)
      .Field("NameTextSprite", &CreditsItem::NameTextSprite)
      .Field("Title", &CreditsItem::Title)
      .Field("TitleTextSprite", &CreditsItem::TitleTextSprite)
      .Field("Icon", &CreditsItem::Icon)
      .Field("IconImage", &CreditsItem::IconImage)
      .Field("LinkButtonSprite", &CreditsItem::LinkButtonSprite)
      .Field("Link", &CreditsItem::Link)
      .Method("OpenLink", &CreditsItem::OpenLink);
  using Proto::SettingsMenu;
  // LanguageCodes and LanguageButtons are parallel lists: LanguageButton pairs them by index and
  // stops at the shorter, so two codes with one button leave the second language without a marker.
  // The volume methods registered are the OnSlider ones, which take a value on the slider's own
  // scale: 7.5 from a slider running from 0 to 10 is stored as 0.75, where SetMusicVolume would
  // clamp the same 7.5 to 1. The remembered volumes and the tick timer are private run-time state
  // and have no entries.
  Reflect<SettingsMenu>(registry, "SettingsMenu", "ServiceMenu")
      .Field("HomeButtonSprite", &SettingsMenu::HomeButtonSprite)
      .Field("FullscreenButtonSprite", &SettingsMenu::FullscreenButtonSprite)
      .Field("WindowButtonSprite", &SettingsMenu::WindowButtonSprite)
      .Field("LanguageCodes", &SettingsMenu::LanguageCodes)
      .Field("LanguageButtons", &SettingsMenu::LanguageButtons)
      .Field("LanguageSelectorSprite", &SettingsMenu::LanguageSelectorSprite)
      .Field("IsLanguageSelection", &SettingsMenu::IsLanguageSelection)
      .Field("MusicSlider", &SettingsMenu::MusicSlider)
      .Field("SoundSlider", &SettingsMenu::SoundSlider)
      .Field("MusicToggle", &SettingsMenu::MusicToggle)
      .Field("SoundToggle", &SettingsMenu::SoundToggle)
      .Field("SliderTickSound", &SettingsMenu::SliderTickSound)
      .Field("SliderTickTime", &SettingsMenu::SliderTickTime)
      .Method("SetIsMusicOn", &SettingsMenu::SetIsMusicOn)
      .Method("SetIsSoundOn", &SettingsMenu::SetIsSoundOn)
      .Method("SetMusicVolumeOnSlider", &SettingsMenu::SetMusicVolumeOnSlider)
      .Method("SetSoundVolumeOnSlider", &SettingsMenu::SetSoundVolumeOnSlider)
      .Method("SetIsFullscreen", &SettingsMenu::SetIsFullscreen);
  using Proto::LanguageMenu;
  using Proto::LanguageItem;
  // The items are not listed as a field. One whose LanguageCode is empty or not among the
  // available languages is hidden once the menu runs, and two items with the same code, compared
  // without case, make LoadLanguages throw.
  Reflect<LanguageMenu>(registry, "LanguageMenu", "ServiceMenu")
      .Field("HomeButtonSprite", &LanguageMenu::HomeButtonSprite)
      .Field("ItemLayoutGroupScaler", &LanguageMenu::ItemLayoutGroupScaler);
  // LanguageCode may be shorter than the language's own code and in another case: an item with
  // "EN" is marked while the language is "en-gb". Marking shows SelectedSprite and hides
  // NonSelectedSprite, so an item needs both links for the two states to look different.
  Reflect<LanguageItem>(registry, "LanguageItem", "MenuItem")
      .Field("LanguageCode", &LanguageItem::LanguageCode)
      .Field("LanguageText", &LanguageItem::LanguageText)
      .Field("SelectedSprite", &LanguageItem::SelectedSprite)
      .Field("NonSelectedSprite", &LanguageItem::NonSelectedSprite)
      .Method("Select", &LanguageItem::Select);
  using Proto::MapMenu;
  using Proto::MapLevel;
  // The menu has no entry for its levels; each MapLevel carries its own Index instead.
  Reflect<MapMenu>(registry, "MapMenu", "ServiceMenu").Field("LevelTransition", &MapMenu::LevelTransition);
  // Index is data of the single item, so a copied level item needs its own value. Nothing in this
  // entry checks that two levels differ.
  Reflect<MapLevel>(registry, "MapLevel", "MenuItem")
      .Field("Index", &MapLevel::Index)
      .Method("SelectLevel", &MapLevel::SelectLevel);
  using Proto::FBFriendMenu;
  using Proto::FBFriendItem;
  // ItemPrototype is registered here and in HighscoreBoardMenu but not in the achievement, credits
  // or language menus. SelectAll belongs to the menu and Select to FBFriendItem, so each is
  // registered with its own type, as are their two checkboxes.
  Reflect<FBFriendMenu>(registry, "FBFriendMenu", "ServiceMenu")
      .Field("ItemPrototype", &FBFriendMenu::ItemPrototype)
      .Field("ItemLayoutGroupScaler", &FBFriendMenu::ItemLayoutGroupScaler)
      .Field("FirstPlacer", &FBFriendMenu::FirstPlacer)
      .Field("SelectAllCheckbox", &FBFriendMenu::SelectAllCheckbox)
      .Field("IsLeaderboard", &FBFriendMenu::IsLeaderboard)
      .Method("SelectAll", &FBFriendMenu::SelectAll)
      .Method("InviteSelected", &FBFriendMenu::InviteSelected);
  // LanguageItem has a Select too. An entry belongs to the type it is chained to, so the same
  // string can stand under both without one replacing the other.
  Reflect<FBFriendItem>(registry, "FBFriendItem", "MenuItem")
      .Field("ManagerId", &FBFriendItem::ManagerId)
      .Field("RankText", &FBFriendItem::RankText)
      .Field("NameText", &FBFriendItem::NameText)
      .Field("ScoreText", &FBFriendItem::ScoreText)
      .Field("SelectCheckbox", &FBFriendItem::SelectCheckbox)
      .Field("ProfileImage", &FBFriendItem::ProfileImage)
      .Method("Select", &FBFriendItem::Select);
  using Proto::HighscoreBoardMenu;
  using Proto::HighscoreBoardItem;
  using Proto::HighscoreSubmitWithNameMessageBox;
  // The two scopes are spelled out in parallel: GlobalScopeTitleText, ViewGlobalScopeButtonSprite
  // and ViewGlobalScope have their Daily counterparts, so a further scope would need all three
  // lines. The four Scroll heights are plain entries that nothing here ties to the ScrollRect link
  // or to one another.
  Reflect<HighscoreBoardMenu>(registry, "HighscoreBoardMenu", "ServiceMenu")
      .Field("IsResubmitRankedScore", &HighscoreBoardMenu::IsResubmitRankedScore)
      .Field("GlobalScopeTitleText", &HighscoreBoardMenu::GlobalScopeTitleText)
      .Field("DailyScopeTitleText", &HighscoreBoardMenu::DailyScopeTitleText)
      .Field("TitleText", &HighscoreBoardMenu::TitleText)
      .Field("HomeButtonSprite", &HighscoreBoardMenu::HomeButtonSprite)
      .Field("ViewGlobalScopeButtonSprite", &HighscoreBoardMenu::ViewGlobalScopeButtonSprite)
      .Field("ViewDailyScopeButtonSprite", &HighscoreBoardMenu::ViewDailyScopeButtonSprite)
      .Field("TextColorForRegisteredUser", &HighscoreBoardMenu::TextColorForRegisteredUser)
      .Field("TextColorForOtherUser", &HighscoreBoardMenu::TextColorForOtherUser)
      .Field("ItemPrototype", &HighscoreBoardMenu::ItemPrototype)
      .Field("ScrollRect", &HighscoreBoardMenu::ScrollRect)
      .Field("ScrollSpaceFirstHeight", &HighscoreBoardMenu::ScrollSpaceFirstHeight)
      .Field("ScrollSpaceLastHeight", &HighscoreBoardMenu::ScrollSpaceLastHeight)
      .Field("ScrollItemHeight", &HighscoreBoardMenu::ScrollItemHeight)
      .Field("ScrollPanelHeight", &HighscoreBoardMenu::ScrollPanelHeight)
      .Field("ItemLayoutGroupScaler", &HighscoreBoardMenu::ItemLayoutGroupScaler)
      .Field("FirstPlacer", &HighscoreBoardMenu::FirstPlacer)
      .Field("MBHighscoreSubmitWithName", &HighscoreBoardMenu::MBHighscoreSubmitWithName)
      .Field("MBConnectionFailed", &HighscoreBoardMenu::MBConnectionFailed)
      .Method("ViewGlobalScope", &HighscoreBoardMenu::ViewGlobalScope)
      .Method("ViewDailyScope", &HighscoreBoardMenu::ViewDailyScope)
      .Method("SubmitScore", &HighscoreBoardMenu::SubmitScore)
      .Method("SubmitScoreIsCancelled", &HighscoreBoardMenu::SubmitScoreIsCancelled);
  // Unlike the item types above, this one registers no method. RankText, NameText, ScoreText and
  // ProfileImage use the same strings as FBFriendItem, but the two types have only the MenuItem
  // base in common, so each lists them itself.
  Reflect<HighscoreBoardItem>(registry, "HighscoreBoardItem", "MenuItem")
      .Field("ManagerName", &HighscoreBoardItem::ManagerName)
      .Field("IsLocalUser", &HighscoreBoardItem::IsLocalUser)
      .Field("RankText", &HighscoreBoardItem::RankText)
      .Field("NameText", &HighscoreBoardItem::NameText)
      .Field("ScoreText", &HighscoreBoardItem::ScoreText)
      .Field("ProfileImage", &HighscoreBoardItem::ProfileImage);
  using NameBox = HighscoreSubmitWithNameMessageBox;
  // The only type here with MessageBox as its base. NameBox is a local alias, while the string
  // holds the full class name. The three warning sprites are registered apart from the Warning
  // field, so a new kind of warning text would need a sprite line of its own.
  Reflect<NameBox>(registry, "HighscoreSubmitWithNameMessageBox", "MessageBox")
      .Field("ScoreTextSprite", &NameBox::ScoreTextSprite)
      .Field("ScoreValueTextSprite", &NameBox::ScoreValueTextSprite)
      .Field("GlobalRankTextSprite", &NameBox::GlobalRankTextSprite)
      .Field("DailyRankTextSprite", &NameBox::DailyRankTextSprite)
      .Field("GlobalRankValueTextSprite", &NameBox::GlobalRankValueTextSprite)
      .Field("DailyRankValueTextSprite", &NameBox::DailyRankValueTextSprite)
      .Field("NameInputField", &NameBox::NameInputField)
      .Field("NameTextSprite", &NameBox::NameTextSprite)
      .Field("WarningOffensiveNameTextSprite", &NameBox::WarningOffensiveNameTextSprite)
      .Field("WarningWrongNameTextSprite", &NameBox::WarningWrongNameTextSprite)
      .Field("WarningReservedNameTextSprite", &NameBox::WarningReservedNameTextSprite)
      .Field("YesButtonSprite", &NameBox::YesButtonSprite)
      .Field("NoButtonSprite", &NameBox::NoButtonSprite)
      .Field("UserName", &NameBox::UserName)
      .Field("Warning", &NameBox::Warning);
  // Only DefaultSet and Sets are listed; the members of a single set are covered by the AIOSkySet
  // entry. A value added to a set therefore needs a line there and none here.
  Reflect<Services::AIOSkyProvider>(registry, "AIOSkyProvider", "LoadableComponent")
      .Field("DefaultSet", &Services::AIOSkyProvider::DefaultSet)
      .Field("Sets", &Services::AIOSkyProvider::Sets);
}

}  // namespace Zelvo::Menu
