#pragma once

#include <cstdint>
#include <string>

#include "framework/common/loadable_component.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Services {

class AdvertiserListener;

// Stands between the game and an advertising back-end. This build has none:
// every request answers at once that no advert is ready, and nothing goes
// to the network.
class Advertiser : public Common::LoadableComponent {
 public:
  enum class ShowResults : std::int32_t { NotReady = 0, Finished = 1, Skipped = 2, Failed = 3 };

  // The one listener that hears the show results; empty when nobody listens.
  AdvertiserListener* Listener = nullptr;
  bool IsConsoleLog = false;
  // An empty zone stands for none.
  std::string DefaultZone;
  // Counted by the globals' debug check.
  bool IsTestModeOnDevices = false;
  std::string AppIDOnIOS;
  std::string AppIDOnAndroid;
  // The back-end switch; only scene data sets it.
  bool mIsEnabled = false;

  // mIsEnabled, and then what the globals allow.
  bool IsEnabled() const;
  bool IsReadyToAdvert() const { return false; }
  void EnableAd() {}
  void ShowAd();
  void ShowRewardedAd();

 protected:
  void OnComponentIsLoading() override { LoadableComponent::OnComponentIsLoading(); }
};

// Hears how an advert request ended.
class AdvertiserListener {
 public:
  virtual ~AdvertiserListener() = default;
  virtual void OnAdvertisingEvent(Advertiser::ShowResults showResult) = 0;
};

}  // namespace Zelvo::Services
