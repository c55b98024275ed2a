/*
 * Exercises Online, friend records and the leaderboard's rows and avatars on small hand-built
 * data. The helpers make designs whose star scores are plain multiples of the level number, so
 * expected bounds can be worked out by hand, and turn generated players into text for comparison.
 * Tests that need scene objects create them in place and, where an effect takes a frame, step the
 * host before looking at the result.
 */
#include "match3/meta/online.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content.h"
#include "core/core_types.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/text/number_format.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/leaderboard.h"
#include "match3/meta/level_button.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/session/level_design.h"
#include "match3/story/question_test_fixture.h"

namespace {

// Designs numbered 1..count, first star at 100 * number, third at 300 * number.
std::vector<std::unique_ptr<LevelDesign>> Designs(int count) {
  std::vector<std::unique_ptr<LevelDesign>> designs;
  for (int i = 1; i <= count; ++i) {
    auto design = std::make_unique<LevelDesign>();
    design->number = i;
    design->firstStarScore = 100 * i;
    design->thirdStarScore = 300 * i;
    designs.push_back(std::move(design));
  }
  return designs;
}

// Holds plain pointers, so the owning vector must outlive the view; callers keep it in a named
// local.
std::vector<const LevelDesign*> View(const std::vector<std::unique_ptr<LevelDesign>>& designs) {
  std::vector<const LevelDesign*> view;
  for (const auto& d : designs) view.push_back(d.get());
  return view;
}

// Names run Friend0, Friend1 and so on; the pictures stay null because generation reads only the
// names.
std::vector<Online::FakeUser> Fakes(int count) {
  std::vector<Online::FakeUser> fakes;
  for (int i = 0; i < count; ++i) fakes.push_back({"Friend" + std::to_string(i), nullptr});
  return fakes;
}

// One line per player: id, name, level, then "level:score" pairs.
std::string Describe(const std::vector<std::unique_ptr<FriendUser>>& players) {
  // The golden file is compared with this text character by character, so a change of format needs
  // a new file. A line looks like "0 Friend0 level 3 1:250 2:600".
  std::ostringstream out;
  for (const auto& p : players) {
    out << p->facebookID << " " << p->name << " level " << p->level();
    for (const auto& [level, statistic] : p->sessions) out << " " << level << ":" << statistic.bestScore;
    out << "\n";
  }
  return out.str();
}

class OnlineTest : public ProfileFixture {};

// The question popup destroyed while the profile conflict waits for its
// answer: the choice ends cancelled, keeping neither profile.
TEST_F(OnlineTest, APopupDestroyedWhileTheConflictWaitsCancelsTheChoice) {
  story_test::QuestionPopup popup;
  popup.Build();
  host::Host::Step(0.05f);  // the popup takes its place as the question
  host::GameObject& object = host::GameObject::Create("Online");
  Online& online = object.AddComponent<Online>();
  // Both profiles can stay empty, as the test only looks at which pointer comes back. They and the
  // result are held by the routine by reference or pointer and must outlive it.
  CurrentUser cloud, local;
  Online::ResultOf<CurrentUser*> result;
  const host::RoutineHandle asking = online.StartRoutine(online.Conflict(&cloud, &local, result));
  host::Host::Step(0.05f);
  // Proves that the routine is really waiting. Without a popup Conflict also ends in "Canceled",
  // so the checks below could otherwise pass without testing the destruction.
  ASSERT_TRUE(host::RoutineScheduler::Main().IsRunning(asking)) << result.error;
  host::Object::DestroyImmediate(&popup.q->gameObject());
  // The popup is gone, so the helper's pointer to it is cleared as well.
  popup.q = nullptr;
  // Gives the scheduler frames in which to test the wait condition again and finish the routine.
  for (int i = 0; i < 5; ++i) host::Host::Step(0.05f);
  EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(asking));
  EXPECT_EQ(result.result, nullptr);
  EXPECT_EQ(result.error, "Canceled");
}

TEST_F(OnlineTest, GeneratedPlayersAreTheSameOnEveryRun) {
  const auto designs = Designs(12);
  const std::string text = Describe(Online::GetFakeUsers(View(designs), Fakes(3)));
  // Comparing two runs shows only that they agree; the golden file also catches a changed seed or
  // formula, which would alter both runs alike.
  EXPECT_EQ(text, Describe(Online::GetFakeUsers(View(designs), Fakes(3))));
  std::ifstream file(GRELM_SOURCE_DIR "/match3/meta/testdata/fake_users.txt");
  std::stringstream golden;
  // A file that can't be read leaves this text empty, so the comparison fails rather than passing
  // unnoticed.
  golden << file.rdbuf();
  EXPECT_EQ(text, golden.str());
}

TEST_F(OnlineTest, GeneratedPlayersStandWithinTheLevelsAndScoreWithinTheStars) {
  // With 2 designs the only level to draw is 3, one past the last. With 100 the range starts at
  // its usual floor of 4 and ends at 101.
  const struct {
    int designs;
    int lowest;
    int highest;
  } cases[] = {{2, 3, 3}, {100, 4, 101}};
  for (const auto& c : cases) {
    const auto designs = Designs(c.designs);
    for (const auto& player : Online::GetFakeUsers(View(designs), Fakes(8))) {
      EXPECT_GE(player->level(), c.lowest) << c.designs;
      EXPECT_LE(player->level(), c.highest) << c.designs;
      // The designs are numbered without gaps, so each level below the player's own has a score.
      EXPECT_EQ(static_cast<int>(player->sessions.size()), player->level() - 1);
      for (const auto& [level, statistic] : player->sessions) {
        EXPECT_GE(statistic.bestScore, 100 * level);
        // The bound is 300 + (300 - 100) / 2 = 400 per level number, so level 3 scores between 300
        // and 1200.
        EXPECT_LE(statistic.bestScore, 400 * level);
      }
    }
  }
}

TEST_F(OnlineTest, AnUnknownAvatarIsOrderedOnceAndMeIsKnownAfterTheFirstFrame) {
  host::GameObject& object = host::GameObject::Create("Online");
  Online& online = object.AddComponent<Online>();
  const auto me = std::make_shared<host::Sprite>();
  online.me.avatar = me;
  // Emptying the cache makes sure that the "ME" picture found below was stored after me.avatar was
  // set.
  online.avatars.clear();
  // No host step follows, so the "ME" check relies on the routine running to its first yield as
  // soon as it starts.
  online.StartRoutine(online.AvatarDownloader());
  // Three requests for one id must leave a single order. With a null callback nothing is
  // subscribed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(online.GetOrOrderAvatar("3", nullptr), nullptr);
  EXPECT_EQ(online.avatarOrders, std::vector<std::string>{"3"});
  EXPECT_EQ(online.GetOrOrderAvatar("ME", nullptr), me);
  EXPECT_EQ(online.GetOrOrderAvatar("", nullptr), nullptr);
}

TEST_F(OnlineTest, FriendRecordsReadFromJsonOrNotAtAll) {
  auto user = FriendUser::DeserializeJSON(R"({"userID":"u7","fbID":"f7","name":"Ann","score":{"3":1200,"4":50}})");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->userID, "u7");
  EXPECT_EQ(user->facebookID, "f7");
  EXPECT_EQ(user->name, "Ann");
  EXPECT_EQ(user->GetScore(3), 1200);
  EXPECT_EQ(user->GetScore(4), 50);
  // In turn: a root that is not an object, a number where text is expected, a level key that is
  // not a number, and text cut off early. Each must give null, not a partly filled record.
  for (const char* bad : {"[1]", R"({"name":3})", R"({"score":{"x":1}})", "{"})
    EXPECT_EQ(FriendUser::DeserializeJSON(bad), nullptr) << bad;
}

TEST_F(OnlineTest, ServerTimeCountsMillisecondsFrom1970) {
  // 86,400,000 ms is one day and 3,723,000 ms is 1 h 2 min 3 s, which together give 01:02:03 on 2
  // January.
  EXPECT_EQ(host::FormatDateTime(Online::ServerTimeParse(86'400'000LL + 3'723'000LL)), "1970-01-02 01:02:03");
}

// ---- leaderboard ----

class Scored : public User {
 public:
  // Gives the player a score on one level only. The name is built from facebookID because id has
  // already been moved from.
  Scored(std::string id, int level, int score) {
    facebookID = std::move(id);
    name = "P" + facebookID;
    User::LevelStatistic s;
    s.bestScore = score;
    sessions.insert_or_assign(level, s);
  }
};

// On level 5, b leads with 500, and a stays ahead of c at 300 because it comes first in the input.
// The zero score of d and e's score on another level keep both out, which leaves three rows.
TEST_F(OnlineTest, LeaderboardRanksBestFirstAndKeepsTheOrderOfEqualScores) {
  const Scored a("a", 5, 300), b("b", 5, 500), c("c", 5, 300), d("d", 5, 0), e("e", 6, 900);
  const std::vector<const User*> players{&a, &b, &c, &d, &e};
  const std::vector<const User*> ranked = Leaderboard::Ranked(players, 5);
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0], &b);
  EXPECT_EQ(ranked[1], &a);
  EXPECT_EQ(ranked[2], &c);
  EXPECT_TRUE(Leaderboard::Ranked(players, 7).empty());
}

TEST_F(OnlineTest, RowsShowCrownsForTheFirstPlacesAndNumbersAfter) {
  host::ui::RegisterUiTypes(host::TypeRegistry::Main());
  const Scored player("9", 5, 700);
  // Places count from 0: 0 and 2 are the first and last with a crown, and 3 is the first to show a
  // number, printed as "4".
  for (int place : {0, 2, 3}) {
    host::GameObject& row = host::GameObject::Create("Row");
    LeaderboardItem& item = row.AddComponent<LeaderboardItem>();
    std::vector<host::GameObject*> crowns;
    for (int i = 0; i < 3; ++i) {
      host::GameObject& crown = host::GameObject::Create("Crown");
      crown.transform().SetParent(&row.transform(), false);
      // Crowns and label start inactive, so the label's active check below shows that Set switched
      // it on.
      crown.SetActive(false);
      crowns.push_back(&crown);
      item.crowns.emplace_back(&crown);
    }
    host::GameObject& label = host::GameObject::Create("Place");
    label.transform().SetParent(&row.transform(), false);
    label.SetActive(false);
    item.placeLabel = host::Ref<host::ui::Text>(&label.AddComponent<host::ui::Text>());
    item.Set(player, place);
    // Unused crowns and labels are checked through their references, after the host has had a
    // frame.
    host::Host::Step(0.02f);
    for (int i = 0; i < 3; ++i) {
      // Only the crown with the row's own index survives; at place 3 no index matches, so all
      // three must be gone.
      const bool kept = i == place;
      EXPECT_EQ(item.crowns[static_cast<std::size_t>(i)].get() != nullptr, kept) << place << " " << i;
    }
    if (place < 3) {
      EXPECT_EQ(item.placeLabel.get(), nullptr) << place;
    } else {
      ASSERT_NE(item.placeLabel.get(), nullptr);
      EXPECT_EQ(item.placeLabel->text, "4");
      EXPECT_TRUE(item.placeLabel->gameObject().activeSelf());
    }
  }
}

TEST_F(OnlineTest, FriendAvatarsFillTheirSlotsAndTheRestGo) {
  const struct {
    int ids;
    int kept;
  } cases[] = {{3, 3}, {7, 5}};
  // Five slots face 3 ids, then 7: the first case must lose two slots, the second fills all five
  // and leaves the last two ids without one.
  for (const auto& c : cases) {
    host::GameObject& object = host::GameObject::Create("Avatars");
    LevelMapAvatars& avatars = object.AddComponent<LevelMapAvatars>();
    for (int i = 0; i < 5; ++i) {
      host::GameObject& slot = host::GameObject::Create("Slot");
      slot.transform().SetParent(&object.transform(), false);
      host::GameObject& picture = host::GameObject::Create("Picture");
      picture.transform().SetParent(&slot.transform(), false);
      picture.SetActive(false);
      picture.AddComponent<UserAvatar>();
      slot.SetActive(false);
      avatars.avatars.emplace_back(&slot);
    }
    std::vector<std::string> ids;
    for (int i = 0; i < c.ids; ++i) ids.push_back("id" + std::to_string(i));
    avatars.Set(ids);
    host::Host::Step(0.02f);
    for (int i = 0; i < 5; ++i) {
      host::GameObject* slot = avatars.avatars[static_cast<std::size_t>(i)].get();
      EXPECT_EQ(slot != nullptr, i < c.kept) << c.ids << " " << i;
      if (slot == nullptr) continue;
      EXPECT_TRUE(slot->activeSelf());
      // Passing true includes inactive objects in the search, which matters because the picture
      // was created inactive. Slots take the ids in order.
      EXPECT_EQ(slot->GetComponentInChildren<UserAvatar>(true)->facebookUserID, "id" + std::to_string(i));
    }
  }
}

}  // namespace
