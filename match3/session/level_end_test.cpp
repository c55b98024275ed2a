/*
 * Plays whole levels on a one-cell field, frame by frame, to check what the extra-moves offer, the
 * bonus and the two results do to coins, moves, statistics, lives, events and pages. A test
 * scripts its moves and the popup answers, starts a level, then steps frames until the level
 * removes its rule or a condition holds. The goal's state and the script are globals, because the
 * rule and goal that play are made from content templates and a test cannot hand them data
 * directly. The fixture resets both around each run, and the tests that loop over cases tear down
 * and set up again by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content.h"
#include "framework/common/globals.h"
#include "framework/toolkit/toolkit_tags.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/analytics_recorder.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_test_fixture.h"
#include "match3/story/question_test_fixture.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;
namespace Toolkit = Zelvo::Common::Toolkit;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Read by EndGoal. A scripted move sets it to win the level, and ResetShared clears it so that a
// win does not carry over into the next run.
bool goalComplete = false;
// Each Wait plays the next scripted move.
std::vector<std::function<void(LevelRule&)>> scriptedMoves;

class EndGoal : public ILevelGoal {
 public:
  bool IsComplete() override { return goalComplete; }
  // The goal itself does not lose a level, so the losses here come from running out of moves.
  bool IsFailed() override { return false; }
};

class EndRule : public LevelRule {
 public:
  // With the script empty, Wait does nothing and the rule stays in it, which is what lets tests
  // use Wait as the sign that the level has settled.
  host::Routine SessionModes(PlayingMode m) override {
    if (m == PlayingMode::Wait && !scriptedMoves.empty()) {
      // Taken out before the erase, which would destroy the function, and before the call, so a
      // move may itself add to the script.
      auto move = std::move(scriptedMoves.front());
      scriptedMoves.erase(scriptedMoves.begin());
      move(*this);
    }
    co_return;
  }
};

// A bonus of `turnsLeft` turns of one frame each.
class CountedBonus : public CompleteBonus {
 public:
  // Static, so a test can set it before the level creates its bonus. Started at 3, it falls to 2,
  // 1 and 0 over three turns; the fourth entry into Bonus finds it complete and goes on to YouWin.
  // The check is for exactly 0, so it must not start below that.
  static inline int turnsLeft = 0;
  host::Routine Logic() override {
    --turnsLeft;
    co_yield nullptr;
  }
  bool IsComplete() override { return turnsLeft == 0; }
};

// A bonus whose first turn never ends.
class EndlessBonus : public CompleteBonus {
 public:
  host::Routine Logic() override {
    // BonusEntry waits on this turn, so the level stays in Bonus for as long as a test needs.
    for (;;) co_yield nullptr;
  }
  bool IsComplete() override { return false; }
};

// Spends a move, so the machine looks at the goals and the resources.
void SpendMove(LevelRule& rule) {
  // The move is burnt before the mode changes, so the checks that follow see the new count. From
  // Start(1) it leaves 0 moves, which brings up the offer unless the goal is complete.
  SessionInfo::current()->BurnMove();
  rule.SetMode(PlayingMode::Matching);
}

}  // namespace

class LevelEndTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ResetShared();
    // The directory belongs to the test object, so a repeated SetUp within one test uses the same
    // one.
    host::Paths::SetDataDir(dir_.Path());
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<EndGoal>(reg, "EndGoal", "ILevelGoal");
    host::Reflect<EndRule>(reg, "EndRule", "LevelRule");
    host::Reflect<SessionAssistant>(reg, "SessionAssistant", "Component");
    host::Reflect<CompleteBonus>(reg, "CompleteBonus", "ILiveContent");
    host::Reflect<CountedBonus>(reg, "CountedBonus", "CompleteBonus");
    host::Reflect<EndlessBonus>(reg, "EndlessBonus", "CompleteBonus");
    Content* registry = Content::main();
    registry->cItems.emplace_back(Template<EndGoal>("EndGoal"));
    registry->cItems.emplace_back(Template<EndRule>("EndRule"));
    // The same steps as in UseBonus: after a change to cItems the content is emptied and
    // initialized again.
    registry->content = {};
    registry->Initialize();

    host::GameObject& service = host::GameObject::Create("Service");
    // Kept inactive until the platform's fields are set, so that activation finds them filled in.
    service.SetActive(false);
    service.AddComponent<Qv::ZQKService>();
    platform_ = &service.AddComponent<Qv::ZQKServicePlatform>();
    platform_->Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    // Without a coin store, a player with fewer coins than the price is not asked at all. Tests
    // that need the store turn it on after SetUp.
    platform_->IsCoinStore = false;
    platform_->IsLife = true;
    service.SetActive(true);

    popup.Build();
    RecordPages(*popup.ui, {"Loading", "Field", "BoostersMenu", "Store", "TargetIsReached", "YouWin", "YouLose"});
    player_ = &popup.root->AddComponent<story_test::QuestionAnswerer>();
    host::Host::Step(kFrame);  // the manager collects its panels
    EventRecorder::Install(events);

    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    User()[ItemID::life] = kLives;
    // The description names {price} twice, so a replacement that stopped at the first match would
    // show. Unknown keys give no text.
    Toolkit::SetLanguageLookup([](std::string_view key, bool) -> std::optional<std::string> {
      static const std::map<std::string, std::string, std::less<>> texts = {
          {"NoMoreMoves.Title", "Out of moves"},
          {"NoMoreMoves.Description", "{count} moves for {price}? Only {price}!"},
          {"NoMoreMoves.Continue", "Buy {count}"},
          {"NoMoreMoves.Break", "Give up"}};
      const auto it = texts.find(key);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
    modes.clear();
    modeConnection = Project::onPlayingModeChanged.Add([this](PlayingMode m) { modes.push_back(m); });
    // Emptied last, so that events and pages from the setup itself do not count in a test.
    events.clear();
    shown.clear();
  }
  // The levels' bonus (their designs name none: the first registered one)
  // becomes a T under the fixture's name.
  template <class T>
  void UseBonus() {
    Content* registry = Content::main();
    // The old entry goes first, so the name is not registered twice. Call this before Start, since
    // the level picks its bonus from the registry.
    std::erase_if(registry->cItems, [](const Content::Item& i) { return i.item && i.item->name() == "AutoBonus"; });
    registry->cItems.insert(registry->cItems.begin(), Content::Item(Template<T>("AutoBonus")));
    registry->content = {};
    registry->Initialize();
  }
  void TearDown() override {
    modeConnection = {};
    // A static counter: left above 0 it would keep the next level's result page waiting.
    CPanel::uiAnimation = 0;
    ResetShared();
    SessionFixture::TearDown();
  }
  // What this file's kinds keep between tests.
  static void ResetShared() {
    goalComplete = false;
    scriptedMoves.clear();
  }

  CurrentUser& User() { return *CurrentUser::main(); }
  int Coins() { return User().GetItemCount(ItemID::coin); }
  void SetCoins(int coins) { User()[ItemID::coin] = coins; }
  // A missing record fails the expectation and yields an empty one, so the checks after it still
  // run without a null dereference.
  const User::LevelStatistic& Statistic() {
    const User::LevelStatistic* s = User().GetLevelStatistic(kLevel);
    EXPECT_NE(s, nullptr);
    static const User::LevelStatistic none;
    return s != nullptr ? *s : none;
  }

  // Replaces the current session and runs its rule. Tests set the offer's price and count on the
  // returned rule before stepping. The reference dangles once the level has ended; running_ is
  // what tells whether it still lives.
  EndRule& Start(int movesCount) {
    LevelDesign d;
    d.type = host::Ref<LevelRule>(Content::GetTemplate<LevelRule>("EndRule"));
    d.number = kLevel;
    *d.fieldSize = int2(1, 1);
    d.movesCount = movesCount;
    d.movesCountAtStart = movesCount;
    d.goals.push_back(LevelGoalInfo(Content::GetTemplate<ILevelGoal>("EndGoal")));
    SessionInfo* session = SessionInfo::SetCurrent(std::make_unique<SessionInfo>(d));
    session->settings.sBoostersEnable = false;
    auto* rule = dynamic_cast<EndRule*>(session->rule.get());
    EXPECT_NE(rule, nullptr);
    running_ = host::Ref<EndRule>(rule);
    rule->Run();
    return *rule;
  }
  // Steps until the level has ended (the end removes the rule) or the
  // condition holds; false when neither happened within the limit.
  bool StepUntil(EndRule& rule, const std::function<bool()>& condition = nullptr, int limit = 900) {
    // Tested before the condition, because conditions read the rule and must not run once it is
    // destroyed. True therefore does not say which of the two happened. The default limit of 900
    // frames at 1/30 s is 30 seconds of game time.
    host::Ref<EndRule> alive(&rule);
    for (int i = 0; i < limit; ++i) {
      host::Host::Step(kFrame);
      if (!alive || (condition && condition())) return true;
    }
    return false;
  }
  // The level's end removes the rule.
  bool Ended() const { return !running_; }
  std::vector<PlayingMode> modes;
  host::ScopedConnection modeConnection;
  int Count(PlayingMode m) const { return static_cast<int>(std::count(modes.begin(), modes.end(), m)); }

  // The lives the player has burnt, in the profile.
  int LivesBurnt() { return kLives - User()[ItemID::life]; }

  static constexpr int kLevel = 4;
  static constexpr int kLives = 5;
  Qv::ZQKServicePlatform* platform_ = nullptr;
  story_test::QuestionPopup popup;
  story_test::QuestionAnswerer* player_ = nullptr;
  // What the popup was asked, and the answers the player gives in turn.
  const std::vector<story_test::Asked>& asked() const { return player_->asked; }
  // Answers are indices: 0 buys and 1 gives up. Call it after SetUp, which creates the player.
  void Answers(const std::vector<int>& answers) { player_->answers.assign(answers.begin(), answers.end()); }
  host::testing::TempDir dir_;
  host::Ref<EndRule> running_;
};

// ---- The extra-moves offer -----------------------------------------------------

TEST_F(LevelEndTest, OfferBuysExactlyTheOfferedMovesForThePriceOrLosesTheLevel) {
  // The price is the rule's own 10, as no row changes it: 25 coins become 15, 10 become 0, and 9
  // are too few to be asked without a store. An offer of 0 moves is not asked even with enough
  // coins.
  const struct Case {
    const char* name;
    bool coinStore;
    int coins;
    int offerCount;
    std::vector<int> answers;
    int askedTimes;
    int movesAfter;  // moves left once the offer is over
    int coinsAfter;
  } cases[] = {
      {"buys", false, 25, 5, {0}, 1, 5, 15},
      {"buys the last coins", false, 10, 5, {0}, 1, 5, 0},
      {"refuses", false, 25, 5, {1}, 1, 0, 25},
      {"closes with the exit", true, 25, 5, {story_test::QuestionAnswerer::kExit}, 1, 0, 25},
      {"too few coins, no store", false, 9, 5, {}, 0, 0, 9},
      {"offer switched off", true, 25, 0, {}, 0, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once and will run TearDown after the last case, so each
    // case tears down first to keep the pairs balanced.
    TearDown();
    SetUp();
    platform_->IsCoinStore = c.coinStore;
    SetCoins(c.coins);
    Answers(c.answers);
    scriptedMoves.push_back(SpendMove);
    EndRule& rule = Start(1);
    rule.movesOfferCount = c.offerCount;
    // Wait alone could match before the scripted move has been settled, hence the count of
    // resource checks. A lost level ends the stepping by removing its rule.
    ASSERT_TRUE(StepUntil(rule, [&] { return rule.mode == PlayingMode::Wait && Count(PlayingMode::ResourceChecking) >= 2; }));
    EXPECT_EQ(static_cast<int>(asked().size()), c.askedTimes);
    EXPECT_FALSE(popup.PanelShown());
    EXPECT_EQ(Coins(), c.coinsAfter);
    SessionInfo* session = SessionInfo::current();
    EXPECT_EQ(session->GetMovesCount(), c.movesAfter);
    // The one starting move is spent, so what is left equals what was bought: 1 - 1 + 5 = 5.
    EXPECT_EQ(session->GetMovesCountAdded(), c.movesAfter);
    if (c.movesAfter > 0) {
      EXPECT_FALSE(Ended());
      EXPECT_EQ(rule.mode, PlayingMode::Wait);
      // The bought moves queue no per-move reactions.
      EXPECT_EQ(rule.eachMoveReaction, c.movesAfter);
      EXPECT_EQ(LivesBurnt(), 0);
    } else {
      EXPECT_TRUE(Ended());
      EXPECT_EQ(modes.back(), PlayingMode::YouLose);
      EXPECT_EQ(LivesBurnt(), 1);
      EXPECT_EQ(shown.back(), "YouLose");
    }
  }
}

TEST_F(LevelEndTest, OfferTextsCarryPriceAndCountAndExitAnswers) {
  SetCoins(50);
  Answers({1});
  scriptedMoves.push_back(SpendMove);
  EndRule& rule = Start(1);
  rule.movesOfferPrice = 12;
  rule.movesOfferCount = 3;
  ASSERT_TRUE(StepUntil(rule));
  ASSERT_EQ(asked().size(), 1u);
  EXPECT_EQ(asked()[0].title, "Out of moves");
  EXPECT_EQ(asked()[0].question,
            "3 moves for 12 <sprite name=\"IL_Gem\">? Only 12 <sprite name=\"IL_Gem\">!");
  // The same value as the index of "Give up", so closing the popup counts as declining.
  EXPECT_EQ(asked()[0].exitResult, 1);
  EXPECT_EQ(asked()[0].answers, (std::vector<std::string>{"Buy 3", "Give up"}));
}

TEST_F(LevelEndTest, BuyingWithTooFewCoinsOpensTheStoreAndAsksAgainOnReturn) {
  platform_->IsCoinStore = true;
  SetCoins(4);
  // The first 0 finds 4 coins against a price of 10 and leads to the store; the second buys.
  Answers({0, 0});
  scriptedMoves.push_back(SpendMove);
  EndRule& rule = Start(1);
  ASSERT_TRUE(StepUntil(rule, [&] { return !shown.empty() && shown.back() == "Store"; }));
  ASSERT_EQ(asked().size(), 1u);
  // In the store: no new question while the page stays.
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  EXPECT_EQ(asked().size(), 1u);
  // The coins must be there before the page changes, because the return to Field brings the
  // question back: 30 - 10 leaves 20.
  SetCoins(30);  // bought in the store
  popup.ui->ShowPage("Field");
  // The first Wait played the scripted move; the second comes after the purchase.
  ASSERT_TRUE(StepUntil(rule, [&] { return rule.mode == PlayingMode::Wait && Count(PlayingMode::Wait) >= 2; }));
  EXPECT_EQ(asked().size(), 2u);
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(SessionInfo::current()->GetMovesCount(), 5);
}

// A scene without the popup cannot ask: the offer is declined, and said so
// once; a popup destroyed while it asks was closed without buying.
TEST_F(LevelEndTest, WithoutThePopupTheOfferIsDeclined) {
  for (const bool whileAsking : {false, true}) {
    SCOPED_TRACE(whileAsking ? "destroyed while asking" : "no popup");
    TearDown();
    SetUp();
    if (!whileAsking) host::Object::DestroyImmediate(popup.q);
    SetCoins(25);
    Answers({0});
    scriptedMoves.push_back(SpendMove);
    host::testing::LogCapture log;
    EndRule& rule = Start(1);
    ASSERT_TRUE(StepUntil(rule, [&] {
      // The condition serves as a per-frame hook and returns false, so stepping goes on until the
      // level ends. Clearing the pointer prevents a second destroy.
      if (whileAsking && popup.q != nullptr && popup.q->Wait()) {
        host::Object::DestroyImmediate(popup.q);
        popup.q = nullptr;
      }
      return false;
    }));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(modes.back(), PlayingMode::YouLose);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(SessionInfo::current()->GetMovesCountAdded(), 0);
    // The warning belongs to the case where no popup is found to ask. One destroyed while asking
    // falls back to the exit result silently.
    EXPECT_EQ(log.Count("LevelRule: NoMoreMoves: no question popup; the offer is declined"), whileAsking ? 0 : 1);
  }
}

// ---- Bonus, YouWin, YouLose --------------------------------------------------------

TEST_F(LevelEndTest, WinCountsOnceOverSeveralBonusTurnsAndEndsOnTheWinPage) {
  CountedBonus::turnsLeft = 3;
  UseBonus<CountedBonus>();
  std::vector<std::string> order;
  scriptedMoves.push_back([](LevelRule& rule) {
    goalComplete = true;
    SessionInfo::current()->AddScorePoint(40);
    SpendMove(rule);
  });
  // Two moves, so one is left after the winning move and the offer plays no part.
  EndRule& rule = Start(2);
  Project::onLevelComplete.Add([&] { order.push_back("complete"); });
  Project::onLevelEnd.Add([&] { order.push_back("end"); });
  Project::onLevelFailed.Add([&] { order.push_back("failed"); });
  host::Ref<CompleteBonus> bonus;
  std::string bonusName;
  ASSERT_TRUE(StepUntil(rule, [&] {
    if (rule.bonus && !bonus) {
      bonus = rule.bonus;
      // The name is copied while the bonus lives, since the bonus is gone by the time it is
      // checked.
      bonusName = bonus->gameObject().name();
    }
    return false;
  }));
  EXPECT_EQ(Count(PlayingMode::Bonus), 4);  // three turns, then the complete bonus
  EXPECT_EQ(modes.back(), PlayingMode::YouWin);
  // Bonus is entered four times, but levelWon_ lets just the first entry count the session.
  EXPECT_EQ(User().sessionCount, 1);
  EXPECT_EQ(Statistic().totalCount, 1);
  EXPECT_EQ(Statistic().successedCount, 1);
  EXPECT_EQ(Statistic().failedCount, 0);
  EXPECT_EQ(Statistic().bestScore, 40);
  EXPECT_EQ(LivesBurnt(), 0);
  EXPECT_EQ(EventNames("Level Session "), (std::vector<std::string>{"Level Session Started", LevelRule::kLevelComplete}));
  EXPECT_EQ(order, (std::vector<std::string>{"complete", "end"}));
  EXPECT_EQ(host::Prefs::GetInt(LevelRule::kFirstPassKey), 1);
  EXPECT_EQ(shown.back(), "YouWin");
  EXPECT_FALSE(host::Prefs::GetString(UserUtils::userSaveKey()).empty());  // the profile was written
  EXPECT_EQ(Project::onLevelEnd.Count(), 0);                             // listeners gone
  // The design named no bonus: the first registered one played, and went with the level.
  EXPECT_EQ(bonusName, "AutoBonus");
  EXPECT_FALSE(bonus);
}

TEST_F(LevelEndTest, LossCountsFailureBurnsOneLifeAndWaitsForThePanels) {
  int panelFrames = 0;
  bool armed = false;

  std::vector<std::string> order;
  Answers({1});
  SetCoins(100);
  scriptedMoves.push_back(SpendMove);
  EndRule& rule = Start(1);
  Project::onLevelFailed.Add([&] { order.push_back("failed"); });
  Project::onLevelEnd.Add([&] { order.push_back("end"); });
  // Again a per-frame hook. The frame that first sees YouLose sets the animation counter; each of
  // the next ten checks that the page is not up yet, and the tenth clears the counter.
  ASSERT_TRUE(StepUntil(rule, [&] {
    if (modes.empty() || modes.back() != PlayingMode::YouLose) return false;
    if (!armed) {
      armed = true;
      panelFrames = 10;  // panels animate as the loss begins: the page waits for them
    } else if (panelFrames > 0) {
      EXPECT_NE(shown.back(), "YouLose");
      --panelFrames;
    }
    CPanel::uiAnimation = panelFrames > 0 ? 1 : 0;
    return false;
  }));
  EXPECT_EQ(shown.back(), "YouLose");
  EXPECT_EQ(order, (std::vector<std::string>{"failed", "end"}));
  EXPECT_EQ(User().sessionCount, 1);
  EXPECT_EQ(Statistic().totalCount, 1);
  EXPECT_EQ(Statistic().failedCount, 1);
  EXPECT_EQ(Statistic().successedCount, 0);
  // A loss leaves the best score alone; CountSession raises it for wins.
  EXPECT_EQ(Statistic().bestScore, 0);
  EXPECT_EQ(LivesBurnt(), 1);
  EXPECT_EQ(EventNames("Level Session "), (std::vector<std::string>{"Level Session Started", LevelRule::kLevelFailed}));
  // YouLoseEntry stores the profile before ShowResult burns the life, so reading 4 here shows that
  // the profile was stored again after the burn.
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::life), kLives - 1);  // written
  EXPECT_EQ(host::Prefs::GetInt(LevelRule::kFirstPassKey), 0);
  EXPECT_TRUE(host::Prefs::GetString(SessionInfo::sessionSaveKey()).empty());  // the saved level went
}

// Quitting a level in play costs a life; once the win is counted it does not,
// though the escape is still counted.
TEST_F(LevelEndTest, QuittingDuringTheBonusOfAWonLevelBurnsNoLife) {
  for (const bool duringBonus : {false, true}) {
    SCOPED_TRACE(duringBonus ? "during the bonus" : "during play");
    TearDown();
    SetUp();
    host::GameObject::Create("Sessions").AddComponent<SessionAssistant>();
    // An endless turn keeps the level from reaching YouWin before the quit.
    UseBonus<EndlessBonus>();
    if (duringBonus) {
      scriptedMoves.push_back([](LevelRule& rule) {
        goalComplete = true;
        SpendMove(rule);
      });
    }
    EndRule& rule = Start(3);
    ASSERT_TRUE(StepUntil(rule, [&] {
      return duringBonus ? Count(PlayingMode::Bonus) == 1 : rule.mode == PlayingMode::Wait;
    }));
    for (int i = 0; i < 5; ++i) host::Host::Step(kFrame);
    ASSERT_TRUE(SessionInfo::current()->isPlaying);
    SessionAssistant::main()->Quit();
    host::Host::Step(kFrame);  // objects go at the end of the frame
    EXPECT_TRUE(Ended());
    EXPECT_EQ(LivesBurnt(), duringBonus ? 0 : 1);
    EXPECT_EQ(Statistic().escapedCount, 1);
    EXPECT_EQ(Statistic().successedCount, duringBonus ? 1 : 0);
    // The win was counted on entering the bonus and the escape adds another, giving 2; quitting in
    // play counts the escape alone.
    EXPECT_EQ(User().sessionCount, duringBonus ? 2 : 1);
  }
}
