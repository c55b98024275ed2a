/*
 * Answers advert requests within the call itself, by sending NotReady to the listener if one is
 * set.
 */
#include "framework/menu/advertiser.h"

#include "framework/common/globals.h"
#include "host/core/log.h"

namespace Zelvo::Services {

// Without globals the switch alone decides.
bool Advertiser::IsEnabled() const {
  if (!mIsEnabled) return false;
  Common::Globals* globals = Common::Globals::Current();
  return globals == nullptr || globals->OnCheckingAdvertisingIsEnabled();
}

void Advertiser::ShowAd() {
  // An enabled back-end would answer later; there is none to answer.
  if (mIsEnabled) return;
  if (Listener != nullptr) Listener->OnAdvertisingEvent(ShowResults::NotReady);
}

// Unlike ShowAd, this answers with the switch on too; the switch affects only the log line.
void Advertiser::ShowRewardedAd() {
  if (mIsEnabled && IsConsoleLog) host::Log::Info("Show rewarded ad has been started.");
  if (Listener != nullptr) Listener->OnAdvertisingEvent(ShowResults::NotReady);
}

}  // namespace Zelvo::Services
