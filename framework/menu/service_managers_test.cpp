/*
 * Checks what the advertising, social and highscore managers answer when no real service stands
 * behind them. Each test creates its managers as components, calls them and compares return
 * values, recorded events or captured log lines. The log capture and the listener belong to the
 * fixture, so a test that loops over cases has to empty both between cases. The advertising and
 * social managers are also checked through the current globals, first without any and then with
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/common/globals.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/fb_manager.h"
#include "framework/menu/highscore_manager.h"
#include "framework/menu/menu_test_world.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Menu::testing {
namespace {

using Services::Advertiser;
using Services::FBManager;
using Services::HighscoreManager;

// Hears every manager; records what it heard.
class Listener : public Services::AdvertiserListener, public Services::FBListener, public Services::HighscoreListener {
 public:
  std::vector<Advertiser::ShowResults> adverts;
  int others = 0;
  void OnAdvertisingEvent(Advertiser::ShowResults result) override { adverts.push_back(result); }
  void OnFBEvent(FBManager::Results, const std::string&) override { ++others; }
  void OnHighscoreEvent(HighscoreManager::Results, const Services::HighScores_cs_Result*) override { ++others; }
};

// Globals that may refuse advertising.
class AdFreeGlobals : public Common::Globals {
 public:
  bool allowsAdverts = true;
  bool OnCheckingAdvertisingIsEnabled() override { return allowsAdverts; }
};

class ServiceManagersTest : public MenuFixture {
 protected:
  host::testing::LogCapture log;
  Listener listener;
};

TEST_F(ServiceManagersTest, AdvertsAnswerNotReadyAtOnceUnlessTheBackEndIsOn) {
  struct Case {
    const char* what;
    bool backEnd, consoleLog, rewarded, withListener;
    std::vector<Advertiser::ShowResults> heard;
    bool logged;
  };
  const auto NotReady = Advertiser::ShowResults::NotReady;
  // The rewarded call answers NotReady whether the back-end is on or off; the switch and the
  // console flag together decide only about the log line. The plain call answers NotReady with the
  // back-end off and stays silent with it on.
  const Case cases[] = {
      {"rewarded, back-end off", false, true, true, true, {NotReady}, false},
      {"rewarded, back-end on", true, true, true, true, {NotReady}, true},
      {"rewarded, back-end on, quiet", true, false, true, true, {NotReady}, false},
      {"plain, back-end off", false, true, false, true, {NotReady}, false},
      {"plain, back-end on: no answer at all", true, true, false, true, {}, false},
      {"nobody listening", false, true, true, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the second case would compare {NotReady, NotReady}, the first answer included,
    // with its expected single NotReady.
    listener.adverts.clear();
    log.Clear();
    Advertiser& advertiser = host::GameObject::Create("Ads").AddComponent<Advertiser>();
    advertiser.mIsEnabled = c.backEnd;
    advertiser.IsConsoleLog = c.consoleLog;
    if (c.withListener) advertiser.Listener = &listener;
    if (c.rewarded) {
      advertiser.ShowRewardedAd();
    } else {
      advertiser.ShowAd();
    }
    EXPECT_EQ(listener.adverts, c.heard);
    EXPECT_EQ(log.Contains("Show rewarded ad has been started."), c.logged);
    EXPECT_EQ(log.Entries().size(), c.logged ? 1u : 0u);
    EXPECT_FALSE(advertiser.IsReadyToAdvert());
  }
}

TEST_F(ServiceManagersTest, AdvertisingIsEnabledByTheBackEndSwitchAndThenTheGlobals) {
  Advertiser& advertiser = host::GameObject::Create("Ads").AddComponent<Advertiser>();
  EXPECT_FALSE(advertiser.IsEnabled());
  advertiser.mIsEnabled = true;
  EXPECT_TRUE(advertiser.IsEnabled());  // no globals to ask
  AdFreeGlobals& globals = MakeGlobals<AdFreeGlobals>();
  // Were another Globals the current one, allowsAdverts below would be changed on an object the
  // advertiser does not ask.
  ASSERT_EQ(Common::Globals::Current(), &globals);
  EXPECT_TRUE(advertiser.IsEnabled());
  // mIsEnabled is still true here, so the refusal can come from the globals alone.
  globals.allowsAdverts = false;
  EXPECT_FALSE(advertiser.IsEnabled());
}

TEST_F(ServiceManagersTest, TheSocialAndHighscoreManagersAnswerWithNothingAndCallNoListener) {
  FBManager& social = host::GameObject::Create("Social").AddComponent<FBManager>();
  social.Listener = &listener;
  social.mFriends.push_back({.id = "1", .name = "Ann", .picUrl = {}, .picTexture = {}, .isFriend = true, .rank = 1, .scoreText = {}});  // as a back-end would
  EXPECT_TRUE(FBManager::IsFBSupported());
  EXPECT_FALSE(social.IsLoggedIn() || social.IsFriendsListLoaded() || social.IsFriendsLeaderboardLoaded() ||
               social.IsLoggedInToPublishNewScore() || social.IsLoggedInWithPublishPermissions());
  EXPECT_EQ(social.Friends().size(), 1u);  // a copy of the list
  EXPECT_TRUE(social.FriendsRanked().empty());
  EXPECT_EQ(social.readPermission, (std::vector<std::string>{"public_profile", "user_friends"}));
  social.InitAndLogin();
  social.LoadFriends();
  social.NewScore(120);
  social.RetrieveScore();
  social.SendInviteRequestTo(social.Friends());
  social.LogoutFB();
  social.SetScore(500);
  EXPECT_EQ(social.Score(), 0);
  // A friend with id 1 was put in the list above, and the lookup still answers null.
  EXPECT_EQ(social.GetFriend("1"), nullptr);
  social.scoreAlreadyPublished = 40;
  social.xClearPublishedScore();
  EXPECT_EQ(social.scoreAlreadyPublished, -1);

  HighscoreManager& scores = host::GameObject::Create("Scores").AddComponent<HighscoreManager>();
  scores.Listener = &listener;
  EXPECT_FALSE(scores.IsHighscoreSupported());
  // 7 and 8 would show through if the failing call left its output arguments alone; it has to set
  // both to -1.
  int global = 7, daily = 8;
  EXPECT_FALSE(scores.CheckUserRankOnTables("Ann", global, daily));
  EXPECT_EQ(std::pair(global, daily), std::pair(-1, -1));
  EXPECT_FALSE(scores.SetTable("Level1") || scores.SetUser("Ann", 10) || scores.CheckUserScore() ||
               scores.UpdateProcessing() || scores.AreTablesValid() || scores.AreUserScoresAndRanksValid());
  EXPECT_EQ(scores.GlobalUsers(), nullptr);
  EXPECT_EQ(scores.GetRankedUserAsDaily(1), nullptr);
  EXPECT_EQ(scores.GetEstimatedRanksOnTablesIfNewScoreIsRecord(), nullptr);
  EXPECT_FALSE(scores.UserNameRegistered().has_value());
  scores.RefreshTableAndUser();
  scores.SendUserScore();
  scores.InitAndLoad();
  // The capture runs from the start of the test, so the social calls are covered too; InitAndLoad
  // speaks up only once xLogging is set.
  EXPECT_TRUE(log.Entries().empty());
  scores.xLogging = true;
  scores.InitAndLoad();
  EXPECT_TRUE(log.Contains("HIGHSCORE: InitAndLoad(): The Zelvo_Highscore defined is missing!"));
  // One frame passes first, so an answer put off to the next update would be counted as well.
  host::Host::Step(0.1f);
  EXPECT_EQ(listener.others, 0);

  Services::HighscoreManagerUser user{.Name = "Ann", .PicTexture = {}, .Rank = 3, .Score = 90, .ScoreText = "90", .Table = "T", .Scope = "Daily"};
  user.Clear();
  // Cleared numbers become -1, not 0, which keeps an empty entry apart from a score of zero.
  EXPECT_EQ(std::pair(user.Rank, user.Score), std::pair(-1, -1));
  EXPECT_TRUE(user.Name.empty() && user.ScoreText.empty() && user.Table.empty() && user.Scope.empty());
}

TEST_F(ServiceManagersTest, TheSocialManagerInUseIsTheGlobalsOne) {
  EXPECT_EQ(FBManager::SupportedOfGlobals(), nullptr);
  AdFreeGlobals& globals = MakeGlobals<AdFreeGlobals>();
  ASSERT_EQ(Common::Globals::Current(), &globals);
  // Globals without a manager give the same null as no globals, so a caller needs one check for
  // both.
  EXPECT_EQ(FBManager::SupportedOfGlobals(), nullptr);
  FBManager& social = globals.gameObject().AddComponent<FBManager>();
  globals.FBManager = &social;
  EXPECT_EQ(FBManager::SupportedOfGlobals(), &social);
}

}  // namespace
}  // namespace Zelvo::Menu::testing
