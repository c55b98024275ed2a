// The coin store and the lives clock in the real program on one data
// directory: a purchase made on the store page is in the profile the next
// start reads, and the lives a lost level burns come back on the wall clock.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "app/page_steps.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/fake_clock.h"
#include "host/testing/temp_dir.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_store.h"
#include "match3/meta/true_time.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::CurrentPage;
using grelm::testing::Frames;
using grelm::testing::Named;

using namespace std::chrono;
using host::testing::FakeClock;

int Count(ItemID id) { return CurrentUser::main()->GetItemCount(id); }

class StoreAndLivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
  }
  void TearDown() override { Restart(); }
  // What ends between two runs of the program in the same data directory.
  static void Restart() {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  static grelm::PlayOptions Options() {
    grelm::PlayOptions options;
    options.level = 1;
    options.seed = 5;
    return options;
  }
  host::testing::TempDir data;
  FakeClock clock{FakeClock::Utc(2026, 6, 1, 9), hours(2)};
};

TEST_F(StoreAndLivesTest, APurchaseOnTheStorePageIsInTheProfileAfterARestart) {
  {
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(Options())) << app.failure();
    const grelm::PlayResult opening = app.PlayOpening();
    ASSERT_TRUE(opening.reachedWait) << opening.failure;
    const int coins = Count(ItemID::coin);
    ASSERT_EQ(coins, 200);
    host::ui::Button* open = Named<host::ui::Button>("StoreButton");
    ASSERT_NE(open, nullptr);
    open->Press();
    Frames(60);
    ASSERT_EQ(CurrentPage(), "Store");
    EXPECT_EQ(CPanel::uiAnimation, 0);
    // The list holds each group with items, then its items; the refill is
    // for players without a life.
    QuorbStoreItem* gloves = Named<QuorbStoreItem>("Item gloves");
    QuorbStoreItem* refill = Named<QuorbStoreItem>("Item refill");
    ASSERT_NE(gloves, nullptr);
    ASSERT_NE(refill, nullptr);
    EXPECT_NE(Named<QuorbStoreGroup>("Group lives"), nullptr);
    EXPECT_FALSE(refill->purchaseButton->interactable);
    // Prices are in coins, and say so with the coin's picture.
    EXPECT_EQ(gloves->price->text, "50  <sprite name=\"Coin\">");
    // The catalogue's own list is filled as well: each group, then its items.
    const QuorbStore* catalogue = host::Object::FindObjectOfType<QuorbStore>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->container);
    std::vector<std::string> listed;
    for (int i = 0; i < catalogue->container->childCount(); ++i)
      listed.push_back(catalogue->container->GetChild(i).gameObject().name());
    EXPECT_EQ(listed, (std::vector<std::string>{"Group lives", "Item life", "Item refill", "Group boosters",
                                                "Item gloves", "Item spin"}));
    gloves->purchaseButton->Press();
    EXPECT_EQ(Count(ItemID::coin), coins - 50);
    EXPECT_EQ(Count(ItemID::glove), 3);
    Named<host::ui::Button>("Close")->Press();
    Frames(60);
    EXPECT_EQ(CurrentPage(), "Field");
    for (const auto& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
  }
  Restart();
  grelm::GrelmApp again;
  ASSERT_TRUE(again.Start(Options())) << again.failure();
  ASSERT_NE(CurrentUser::main(), nullptr);
  EXPECT_EQ(Count(ItemID::coin), 150);
  EXPECT_EQ(Count(ItemID::glove), 3);
}

TEST_F(StoreAndLivesTest, ALifeLostInALevelComesBackAfterTheRefillingTime) {
  host::DateTime nextLife;
  {
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(Options())) << app.failure();
    const grelm::PlayResult opening = app.PlayOpening();
    ASSERT_TRUE(opening.reachedWait) << opening.failure;
    SessionInfo::current()->rule->Fail();
    for (int frame = 0; frame < 3000 && CurrentPage() != "YouLose"; ++frame) Frames(1);
    ASSERT_EQ(CurrentPage(), "YouLose");
    Frames(120);  // the clock's next look at the lives starts the refill
    EXPECT_EQ(Count(ItemID::life), 4);
    ASSERT_TRUE(CurrentUser::main()->lifeSystem->nextLifeTime.has_value());
    nextLife = *CurrentUser::main()->lifeSystem->nextLifeTime;
    // Thirty minutes (the project's refilling time) from the loss, a moment ago.
    EXPECT_LE(nextLife - TrueTime::Now(), host::Ticks(minutes(30)));
    EXPECT_GT(nextLife - TrueTime::Now(), host::Ticks(minutes(29)));
    for (const auto& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
  }
  struct Case {
    seconds fromNextLife;
    int lives;
  };
  for (const Case& c : {Case{seconds(-60), 4}, Case{seconds(1), 5}}) {
    Restart();
    clock.SetUtc(host::UtcTime(duration_cast<host::UtcTime::duration>((nextLife + c.fromNextLife).time_since_epoch())));
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(Options())) << app.failure();
    Frames(2);
    EXPECT_EQ(Count(ItemID::life), c.lives) << c.fromNextLife.count();
  }
}

}  // namespace
