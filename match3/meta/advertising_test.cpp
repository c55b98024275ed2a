/*
 * Drives the advert hub with a fake network and a fake clock, and checks which ads the network was
 * asked to show and which rewards ran. Showing is a coroutine, so tests step a frame before
 * looking at the network. The rewarded, regular and debug requests share one delay timer, which
 * the timing test follows step by step.
 */
#include "match3/meta/advertising.h"

#include <chrono>

#include <gtest/gtest.h>

#include "host/data/application.h"
#include "match3/meta/clock_test_fixture.h"

namespace {

using namespace std::chrono;

class AdvertisingTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    // Must be in place before a hub starts, because the hub registers its button in Start.
    MetaSeams::addDebugButton = [this](const std::string& name, std::function<void()> action) {
      if (name == "Show Video Ads") showVideoAds = std::move(action);
    };
    // The new profile has no score on level 5, so unforced regular ads begin held back.
    Install(5, 5);
  }
  FakeAdIntegration& Network() { return *FakeAdIntegration::last; }
  void ScoreLevel5() {
    CurrentUser::main()->UpdateLevelStatistic(5, [](User::LevelStatistic& s) { s.bestScore = 10; });
  }
  void RegularRequest() {
    // Takes the route of a real page change: the hub hears the event, finds the tag and makes an
    // unforced regular request.
    UIAssistant::Page page;
    page.tags = {"ADS"};
    UIAssistant::onShowPage.Raise(page);
    Frame();
  }
  std::function<void()> showVideoAds;
};

TEST_F(AdvertisingTest, WithoutIntegrationsNoAdShowsAndNoRewardRuns) {
  // Created directly instead of through StartAds, which would register the fake network.
  Advertising& hub = host::GameObject::Create("Advertising").AddComponent<Advertising>();
  Frame();
  int rewards = 0;
  hub.ShowAds([&] { ++rewards; }, true);
  RegularRequest();
  Frame();
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Advertising::CountOfReadyAds(AdType::Rewarded), 0);
  EXPECT_EQ(Advertising::CountOfReadyAds(AdType::Regular), 0);
}

TEST_F(AdvertisingTest, ARewardRunsOncePerCompletionAndOnlyTheLastRequestPays) {
  Advertising& hub = StartAds();
  EXPECT_EQ(Advertising::CountOfReadyAds(AdType::Rewarded), 1);
  int first = 0;
  int second = 0;
  hub.ShowAds([&] { ++first; }, false);
  hub.ShowAds([&] { ++second; }, false);
  Frame();
  ASSERT_EQ(Network().shown.size(), 2u);
  EXPECT_EQ(Network().shown[0], AdType::Rewarded);
  // The hub holds only the second reward by now. The first completion pays it and empties the
  // slot, so the second completion finds nothing to run.
  Network().Complete();
  Network().Complete();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NE(std::find(debugLines.begin(), debugLines.end(), "Ad Request|Ads|Fake: Rewarded"), debugLines.end());
}

TEST_F(AdvertisingTest, RegularAdsWaitForLevelFiveAndTheDelayWhichRewardedAdsRestart) {
  StartAds();
  RegularRequest();
  EXPECT_TRUE(Network().shown.empty());  // level 5 has no score yet
  ScoreLevel5();
  RegularRequest();
  EXPECT_EQ(Network().shown.size(), 1u);
  // Two of the three minutes have passed, so the next request is refused.
  clock.Advance(minutes(2));
  RegularRequest();
  EXPECT_EQ(Network().shown.size(), 1u);
  clock.Advance(minutes(1));
  // A rewarded ad at this minute holds regular ones back three more minutes.
  Advertising::main()->ShowAds([] {}, false);
  Frame();
  EXPECT_EQ(Network().shown.size(), 2u);
  RegularRequest();
  // Counted from the rewarded ad, 2:59 plus the few frames stepped is still under 180 seconds; the
  // extra second below crosses it.
  clock.Advance(minutes(2) + seconds(59));
  RegularRequest();
  EXPECT_EQ(Network().shown.size(), 2u);
  clock.Advance(seconds(1));
  RegularRequest();
  EXPECT_EQ(Network().shown.size(), 3u);
  // The debug button forces one at once.
  ASSERT_TRUE(showVideoAds);
  // The third ad has just restarted the delay, so an unforced request would be refused here.
  showVideoAds();
  Frame();
  EXPECT_EQ(Network().shown.size(), 4u);
  EXPECT_EQ(Network().shown.back(), AdType::Regular);
}

TEST_F(AdvertisingTest, ARegularRequestKeepsAWaitingReward) {
  Advertising& hub = StartAds();
  ScoreLevel5();
  int rewards = 0;
  hub.ShowAds([&] { ++rewards; }, false);
  Frame();
  // The rewarded ad has just restarted the delay, so this request shows nothing; the point is that
  // its empty reward does not overwrite the waiting one.
  RegularRequest();
  hub.GiveReward();
  EXPECT_EQ(rewards, 1);
  hub.GiveReward();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertisingTest, TheAuthoringToolRunsARewardAtOnce) {
  host::Application::SetIsEditor(true);
  Advertising& hub = StartAds();
  int rewards = 0;
  hub.ShowAds([&] { ++rewards; }, false);
  // No frame is stepped first: the editor path pays inside ShowAds, without the coroutine.
  EXPECT_EQ(rewards, 1);
  // The flag belongs to the process, so it is put back for the tests that follow.
  host::Application::SetIsEditor(false);
}

TEST_F(AdvertisingTest, IntegrationsComeFromTheirParametersByFullName) {
  IAdIntegration::RegisterType(FakeAdIntegration::kTypeName, [] { return std::make_unique<FakeAdIntegration>(); });
  EXPECT_NE(IAdIntegration::Deserialize({FakeAdIntegration::kTypeName, "{}"}), nullptr);
  EXPECT_EQ(IAdIntegration::Deserialize({"Tests.Unknown", "{}"}), nullptr);
  // Serialize has to write the name used at registration, or saved parameters would not find their
  // class again.
  FakeAdIntegration made;
  EXPECT_EQ(made.Serialize().typeName, FakeAdIntegration::kTypeName);
}

}  // namespace
