/*
 * Picks a ready ad network at random and shows an advert on it. A request goes through ShowAds
 * into the Showing routine, which applies the score and delay rules to unforced regular ads. A
 * rewarded request parks its callback in the hub, and the network's completion call leads to
 * GiveReward, which runs it. Pages tagged for ads make unforced regular requests.
 */
#include "match3/meta/advertising.h"

#include "core/utils.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "match3/meta/current_user.h"
#include "match3/meta/meta_seams.h"
#include "match3/ui/c_panel.h"

const char* ToString(AdType type) { return type == AdType::Rewarded ? "Rewarded" : "Regular"; }

void Advertising::Start() {
  // The delay is set in minutes and the timer counts seconds: 3 becomes 180.
  timeAccess.emplace(static_cast<float>(adDelay) * 60.0f, false);
  integrations = IAdIntegration::Types::Make(parameters, "IAdIntegration");
  if (!host::Application::IsEditor())
    for (auto& integration : integrations) integration->Initialize();
  pageChange_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { OnShowPage(page); });
  MetaSeams::AddDebugButton("Show Video Ads", [] { ShowAdsOfMain(nullptr, true); });
}

// The page handler captures this hub, so it must be disconnected before the hub goes away.
void Advertising::OnDestroy() { pageChange_.Reset(); }

void Advertising::Update() {
  if (!adsUpdate.GetAccess()) return;
  for (auto& integration : integrations) integration->OnUpdate();
  if (!host::Application::IsDebugBuild() || !MetaSeams::DebugPanelPresent()) return;
  for (auto& integration : integrations) {
    if (!integration->active) continue;
    for (AdType type : {AdType::Regular, AdType::Rewarded}) {
      if (!HasFlag(integration->typeMask, type)) continue;
      MetaSeams::DebugLog(integration->GetName() + " " + ::ToString(type), "Ads",
                          integration->IsReady(type) ? "True" : "False");
    }
  }
}

int Advertising::CountOfReadyAds(AdType type) {
  int count = 0;
  for (auto& integration : integrations)
    if (integration->active && HasFlag(integration->typeMask, type) && integration->IsReady(type)) ++count;
  return count;
}

void Advertising::ShowAdsOfMain(std::function<void()> reward, bool force) {
  if (Advertising* hub = main()) hub->ShowAds(std::move(reward), force);
}

void Advertising::ShowAds(std::function<void()> newReward, bool force) {
  const AdType type = newReward ? AdType::Rewarded : AdType::Regular;
  // A regular request leaves a waiting reward alone: only a new rewarded
  // request replaces it.
  if (newReward) reward = std::move(newReward);
  // In the editor no network is asked: a reward is paid at once and a regular request does
  // nothing.
  if (host::Application::IsEditor()) {
    if (type == AdType::Rewarded) GiveReward();
    return;
  }
  std::vector<IAdIntegration*> ready;
  for (auto& integration : integrations)
    if (integration->active && HasFlag(integration->typeMask, type) && integration->IsReady(type))
      ready.push_back(integration.get());
  if (ready.empty()) return;
  ShowAds(*Kestav::GameCore::Utils::GetRandom(ready), type, force);
}

void Advertising::ShowAds(IAdIntegration& integration, AdType type, bool force) {
  MetaSeams::DebugLog("Ad Request", "Ads", integration.GetName() + ": " + ::ToString(type));
  StartRoutine(Showing(&integration, type, force));
}

host::Routine Advertising::Showing(IAdIntegration* integration, AdType type, bool force) {
  if (CPanel::uiAnimation > 0) co_await host::NextFrame{};
  // The routine may have waited a frame since the network was picked, so readiness is tested
  // again.
  if (!integration->IsReady(type)) co_return;
  if (type == AdType::Regular && !force) {
    const CurrentUser* user = CurrentUser::main();
    if (user == nullptr || user->GetScore(adFreeLevels) == 0) co_return;
    if (!timeAccess || !timeAccess->GetAccess()) co_return;
  }
  // Forced and rewarded ads restart the delay too, which pushes the next unforced regular ad back
  // by the full span. The restart happens when the ad is requested from the network, not when it
  // ends.
  if (timeAccess) timeAccess->ResetTimer();
  // A regular ad pays nothing, so it cannot pay a reward still waiting.
  if (type == AdType::Rewarded)
    integration->Show(type, [] {
      // The ad can finish after this hub is destroyed, so the callback captures nothing and looks
      // up the current hub.
      if (Advertising* hub = main()) hub->GiveReward();
    });
  else
    integration->Show(type, [] {});
}

void Advertising::GiveReward() {
  if (!reward) return;
  // Taken out before the call, so a reward that requests another rewarded ad can store its new
  // callback without losing it here.
  std::function<void()> waiting = std::move(reward);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly for the check
  // above.
  reward = nullptr;
  waiting();
}

void Advertising::OnShowPage(const UIAssistant::Page& page) {
  if (page.HasTag("ADS")) ShowAds(nullptr, false);
}

void Advertising::ResetForTests() {
  // The integrations and the registered types are static and outlive any hub, so both lists need
  // emptying between tests.
  integrations.clear();
  IAdIntegration::allTypes().clear();
}
