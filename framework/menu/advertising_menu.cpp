#include "framework/menu/advertising_menu.h"

#include "framework/menu/menu_control_scene.h"

namespace Zelvo::Menu::Proto {

void AdvertisingMenu::OnControlIsLoading() {
  ServiceMenu::OnControlIsLoading();
  isAdvertisingStarted = false;
}

void AdvertisingMenu::OnControlIsDisabled() {
  ServiceMenu::OnControlIsDisabled();
  isAdvertisingStarted = false;
}

void AdvertisingMenu::OnControlIsActiveUpdating() {
  ServiceMenu::OnControlIsActiveUpdating();
  if (isAdvertisingStarted) return;
  isAdvertisingStarted = true;
  ShowAd();
}

void AdvertisingMenu::OnAdvertisingEvent(Services::Advertiser::ShowResults showResult) {
  using Results = Services::Advertiser::ShowResults;
  switch (showResult) {
    case Results::NotReady:
    case Results::Skipped:
    case Results::Failed:
      isAdvertisingStarted = false;
      CloseNow();
      break;
    case Results::Finished:
      OnAdvertisingFinished();
      isAdvertisingStarted = false;
      break;
  }
}

void AdvertisingMenu::CloseNow() {
  MenuControlScene* scene = Scene();
  if (scene != nullptr && !scene->BackTransitionTargetName().empty()) {
    TransitionBack();
    return;
  }
  if (!CloseTransition.empty()) TransitionTo(CloseTransition);
}

}  // namespace Zelvo::Menu::Proto
