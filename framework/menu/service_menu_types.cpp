#include "framework/menu/menu_types.h"

#include "framework/common/scene.h"
#include "framework/menu/aio_sky_provider.h"
#include "framework/menu/horizontal_scroll_snap.h"
#include "framework/menu/layout_element_scaler.h"
#include "framework/menu/layout_group_scaler.h"
#include "framework/menu/message_box.h"
#include "framework/menu/service_menu.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/material.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {

// The service menus and the components they lay their pages and lists out with.
void RegisterServiceMenuTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  using Snap = HorizontalScrollSnap;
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
  Reflect<LayoutElementScaler>(registry, "LayoutElementScaler", "LoadableComponent")
      .Field("IsScalingWidthToScreen", &LayoutElementScaler::IsScalingWidthToScreen)
      .Field("IsScalingHeightToScreen", &LayoutElementScaler::IsScalingHeightToScreen)
      .Field("WidthOffset", &LayoutElementScaler::WidthOffset)
      .Field("HeightOffset", &LayoutElementScaler::HeightOffset);
  Reflect<LayoutGroupScaler>(registry, "LayoutGroupScaler", "LoadableComponent");
  using Services::AIOSkySet;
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
  Reflect<ServiceMenu>(registry, "ServiceMenu", "Menu")
      .Field("CoopScene", &ServiceMenu::CoopScene)
      .Field("MBQuit", &ServiceMenu::MBQuit)
      .Method("QuitWithAsk", &ServiceMenu::QuitWithAsk)
      .Method("Quit", &ServiceMenu::Quit);
  Reflect<Proto::PagerMenu>(registry, "PagerMenu", "ServiceMenu");
  Reflect<Services::AIOSkyProvider>(registry, "AIOSkyProvider", "LoadableComponent")
      .Field("DefaultSet", &Services::AIOSkyProvider::DefaultSet)
      .Field("Sets", &Services::AIOSkyProvider::Sets);
}

}  // namespace Zelvo::Menu
