#include "framework/menu/advertising_menu.h"

#include "framework/menu/menu_control_scene.h"
#include "framework/menu/message_box.h"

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
      // The request stays marked as started while the box is up, so no
      // new request follows on the next frames.
      if (MessageBox* box = MBNotReady.get()) {
        ShowMessageBox(box->Name, {}, {});
        break;
      }
      isAdvertisingStarted = false;
      CloseNow();
      break;
    case Results::Finished:
      OnAdvertisingFinished();
      isAdvertisingStarted = false;
      break;
  }
}

void AdvertisingMenu::OnMessageBoxIsClosed(MessageBox& messageBox, int result) {
  ServiceMenu::OnMessageBoxIsClosed(messageBox, result);
  // The box also closes when the menu hides its boxes on loading: only the
  // close of the box an answer showed closes the menu.
  if (&messageBox != MBNotReady.get() || !isAdvertisingStarted) return;
  isAdvertisingStarted = false;
  CloseNow();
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
