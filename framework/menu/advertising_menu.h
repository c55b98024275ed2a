#pragma once

#include <string>

#include "framework/menu/service_menu.h"

namespace Zelvo::Menu::Proto {

// Shows a rewarded advert on its first active frame. An advert that is not
// ready, skipped or failed closes the menu (back, else to CloseTransition);
// a finished one leaves it open. With MBNotReady set, such an answer first
// shows that box, and the menu closes when the player closes it, so the
// page says why no advert came instead of flashing past.
class AdvertisingMenu : public ServiceMenu {
 public:
  // A transition target, optionally followed by "~" and a delay in seconds.
  std::string CloseTransition;
  host::Ref<MessageBox> MBNotReady;

  bool IsAdvertisingStarted() const { return isAdvertisingStarted; }
  void CloseNow();

  void OnControlIsLoading() override;
  void OnControlIsActiveUpdating() override;
  void OnControlIsEnabled() override { ServiceMenu::OnControlIsEnabled(); }
  void OnControlIsDisabled() override;
  void OnAdvertisingEvent(Services::Advertiser::ShowResults showResult) override;
  void OnAdvertisingFinished() override {}
  void OnMessageBoxIsClosed(MessageBox& messageBox, int result) override;

 private:
  bool isAdvertisingStarted = false;
};

}  // namespace Zelvo::Menu::Proto
