/*
 * Registers two debug input items and four service managers under string names, each with the name
 * of a base and the members that can be looked up. The debug items name MenuItem as their base and
 * bring the only methods in the list; the managers register fields alone. Advertiser is based on
 * LoadableComponent, the other three managers on Component.
 */
#include "framework/menu/service_types.h"

#include "framework/common/review_manager_service.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/debug_input_activator.h"
#include "framework/menu/debug_input_field.h"
#include "framework/menu/fb_manager.h"
#include "framework/menu/highscore_manager.h"
#include "host/data/type_registry.h"

namespace Zelvo::Menu {

// Forms a pointer to each member it registers, so those members must be accessible from this free
// function; making one private breaks the build here.
void RegisterDebugInputAndServiceTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  // IsEnabled is registered here and again in DebugInputField, because each entry lists the
  // members of its own type.
  Reflect<DebugInputActivator>(registry, "DebugInputActivator", "MenuItem")
      .Field("IsEnabled", &DebugInputActivator::IsEnabled)
      .Field("ClickLimit", &DebugInputActivator::ClickLimit)
      .Field("InputField", &DebugInputActivator::InputField)
      .Method("Click", &DebugInputActivator::Click);
  // ActivateIt and InputFinished are known to the registry by these strings, so a rename has to
  // reach whatever refers to them by name too.
  Reflect<DebugInputField>(registry, "DebugInputField", "MenuItem")
      .Field("IsEnabled", &DebugInputField::IsEnabled)
      .Field("HelpObject", &DebugInputField::HelpObject)
      .Field("HelpTextOnActivated", &DebugInputField::HelpTextOnActivated)
      .Method("ActivateIt", &DebugInputField::ActivateIt)
      .Method("InputFinished", &DebugInputField::InputFinished);

  using Services::Advertiser;
  // mIsEnabled keeps its prefix in the string, so it is a different name from the IsEnabled of the
  // debug items. Both app ids are registered on every platform, as no conditional compilation
  // surrounds them.
  Reflect<Advertiser>(registry, "Advertiser", "LoadableComponent")
      .Field("IsConsoleLog", &Advertiser::IsConsoleLog)
      .Field("DefaultZone", &Advertiser::DefaultZone)
      .Field("IsTestModeOnDevices", &Advertiser::IsTestModeOnDevices)
      .Field("AppIDOnIOS", &Advertiser::AppIDOnIOS)
      .Field("AppIDOnAndroid", &Advertiser::AppIDOnAndroid)
      .Field("mIsEnabled", &Advertiser::mIsEnabled);
  using Services::FBManager;
  // xLogging and xTimeLag also appear in HighscoreManager. With Component as the only common base,
  // each manager registers its own pair.
  Reflect<FBManager>(registry, "FBManager", "Component")
      .Field("InviteDialogTitle", &FBManager::InviteDialogTitle)
      .Field("InviteDialogMsg", &FBManager::InviteDialogMsg)
      .Field("InviteAppLinkURL", &FBManager::InviteAppLinkURL)
      .Field("InvitePicURL", &FBManager::InvitePicURL)
      .Field("xLogging", &FBManager::xLogging)
      .Field("xTimeLag", &FBManager::xTimeLag)
      .Field("readPermission", &FBManager::readPermission)
      .Field("publishPermission", &FBManager::publishPermission);
  using Services::HighscoreManager;
  Reflect<HighscoreManager>(registry, "HighscoreManager", "Component")
      .Field("ProcessingTimeout", &HighscoreManager::ProcessingTimeout)
      .Field("IsServerClosed", &HighscoreManager::IsServerClosed)
      .Field("SelectedScope", &HighscoreManager::SelectedScope)
      .Field("xLogging", &HighscoreManager::xLogging)
      .Field("xTimeLag", &HighscoreManager::xTimeLag);
  using Services::ReviewManager;
  // The units are carried only by the names: the delay and cooldown fields end in InHours, the
  // IOSNative_ ones in Days. Two days would be 48 in the first group and 2 in the second.
  Reflect<ReviewManager>(registry, "ReviewManager", "Component")
      .Field("IsReviewing", &ReviewManager::IsReviewing)
      .Field("TitleText", &ReviewManager::TitleText)
      .Field("MessageText", &ReviewManager::MessageText)
      .Field("RateButtonText", &ReviewManager::RateButtonText)
      .Field("RateLaterButtonText", &ReviewManager::RateLaterButtonText)
      .Field("CancelButtonText", &ReviewManager::CancelButtonText)
      .Field("minSessionCount", &ReviewManager::minSessionCount)
      .Field("minCustomEventsCount", &ReviewManager::minCustomEventsCount)
      .Field("delayAfterInstallInHours", &ReviewManager::delayAfterInstallInHours)
      .Field("delayAfterLaunchInHours", &ReviewManager::delayAfterLaunchInHours)
      .Field("postponeCooldownInHours", &ReviewManager::postponeCooldownInHours)
      .Field("requireInternetConnection", &ReviewManager::requireInternetConnection)
      .Field("appStoreAppId", &ReviewManager::appStoreAppId)
      .Field("playMarketAppBundleId", &ReviewManager::playMarketAppBundleId)
      .Field("useIOSReview", &ReviewManager::useIOSReview)
      .Field("clearOnStart", &ReviewManager::clearOnStart)
      .Field("logDebugMessages", &ReviewManager::logDebugMessages)
      .Field("IOSNative_FirstAfterDays", &ReviewManager::IOSNative_FirstAfterDays)
      .Field("IOSNative_SecondAfterDays", &ReviewManager::IOSNative_SecondAfterDays)
      .Field("IOSNative_RepeatAfterDays", &ReviewManager::IOSNative_RepeatAfterDays)
      .Field("xIOSNative_CurrentDays", &ReviewManager::xIOSNative_CurrentDays);
}

}  // namespace Zelvo::Menu
