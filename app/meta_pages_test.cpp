// The wheel, the shop and the surprise in the real program, opened from the
// level's bar and used with the mouse as a player would, headless.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/grelm_app.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/testing/temp_dir.h"
#include "host/ui/event_system.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_page.h"
#include "match3/meta/user_utils.h"
#include "match3/ui/audio_assistant.h"
#include "match3/meta/filtered_store.h"
#include "match3/meta/quorb_store.h"
#include "match3/meta/spin_tasks.h"
#include "match3/meta/spin_wheel.h"
#include "match3/meta/true_time.h"
#include "match3/meta/spin_wheel_dot.h"
#include "match3/ui/ui_assistant.h"

namespace {

std::string CurrentPage() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  return page != nullptr ? page->name : std::string();
}

template <class T> T* Named(const std::string& name) {
  for (T* component : host::Object::FindObjectsOfTypeAll<T>())
    if (component->gameObject().name() == name) return component;
  return nullptr;
}

void Frames(int count) {
  for (int i = 0; i < count; ++i) grelm::GrelmApp::Step(1.0f / 60.0f);
}

// The screen point at that fraction of the rectangle (0, 0 its bottom left).
host::Vector2 OnScreen(const host::ui::RectTransform& rect, host::Vector2 fraction) {
  host::Camera* camera = host::Camera::main();
  if (camera == nullptr) return {};
  const auto corners = rect.GetWorldCorners();
  const host::Vector3 world = corners[0] + host::Vector3::Scale(corners[2] - corners[0], {fraction.x, fraction.y, 0.0f});
  const host::Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// A mouse click on the middle of the button; false when something else lies
// over that point.
bool Click(const std::string& name) {
  host::ui::Button* button = Named<host::ui::Button>(name);
  if (button == nullptr) return false;
  auto* rect = button->GetComponent<host::ui::RectTransform>();
  if (rect == nullptr || host::Camera::main() == nullptr) return false;
  const host::Vector2 at = OnScreen(*rect, {0.5f, 0.5f});
  if (host::ui::EventSystem::ButtonAt(at) != button) return false;
  host::InputFeed::MouseMove(at);
  host::InputFeed::MouseDown(0);
  Frames(1);
  host::InputFeed::MouseUp(0);
  Frames(1);
  return true;
}

int Count(ItemID id) { return CurrentUser::main()->GetItemCount(id); }

// The names of a filtered store's views, in list order.
std::vector<std::string> Listed(const FilteredStore& store) {
  std::vector<std::string> names;
  for (int i = 0; i < store.Container->childCount(); ++i) names.push_back(store.Container->GetChild(i).gameObject().name());
  return names;
}

// The real program on the sample content, with its data in a fresh folder;
// no line of the log may be a problem.
class AppPagesTest : public ::testing::Test {
 protected:
  void StartApp(grelm::PlayOptions options) {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
    options.seed = 5;
    ASSERT_TRUE(app.Start(options)) << app.failure();
  }
  void TearDown() override {
    for (const auto& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
    host::Prefs::Close();
    host::Host::ResetForTests();
  }

  host::testing::TempDir data;
  grelm::GrelmApp app;
};

class MetaPagesTest : public AppPagesTest {
 protected:
  void SetUp() override {
    grelm::PlayOptions options;
    options.level = 1;
    StartApp(options);
    const grelm::PlayResult opening = app.PlayOpening();
    ASSERT_TRUE(opening.reachedWait) << opening.failure;
  }
};

TEST_F(MetaPagesTest, TheWheelTakesASpinGrantsItsRewardAndLandsOnIt) {
  (*CurrentUser::main())[ItemID::spin] = 1;
  ASSERT_TRUE(Click("WheelButton"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Wheel");
  SpinWheel* wheel = host::Object::FindObjectOfType<SpinWheel>();
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->items.size(), 8u);
  ASSERT_EQ(SpinWheelDot::all.size(), 16u);
  // The ring's dots stand apart on the canvas, not on one spot.
  EXPECT_GT((SpinWheelDot::all[0]->transform().position() - SpinWheelDot::all[8]->transform().position()).Magnitude(), 0.1f);
  EXPECT_EQ(Named<host::ui::Text>("Spins")->text, "Spins 1");

  SpinWheelAssistant& table = *SpinWheelAssistant::main();
  std::vector<int> before;
  for (const SpinWheelAssistant::Reward& r : table.rewards) before.push_back(Count(r.item));
  ASSERT_TRUE(Click("Spin"));
  for (int frame = 0; frame < 60 * 20 && (wheel->spinnig || Count(ItemID::spin) > 0); ++frame) Frames(1);
  EXPECT_FALSE(wheel->spinnig);
  EXPECT_EQ(Count(ItemID::spin), 0);
  EXPECT_EQ(Named<host::ui::Text>("Spins")->text, "Spins 0");
  // One reward came, and the wheel rests with its sector under the pointer.
  std::optional<int> drawn;
  for (const SpinWheelAssistant::Reward& r : table.rewards)
    if (Count(r.item) == before[static_cast<std::size_t>(r.index)] + r.count) drawn = r.index;
  ASSERT_TRUE(drawn.has_value());
  const float z = wheel->wheel->localEulerAngles().z + 45.0f * static_cast<float>(*drawn);
  const float off = std::fabs(std::remainder(z, 360.0f));
  EXPECT_LE(off, 22.51f);
  Frames(120);  // the copies fly to the spins label

  // Without a spin the press fails and takes nothing.
  ASSERT_TRUE(Click("Spin"));
  Frames(30);
  EXPECT_FALSE(wheel->spinnig);
  EXPECT_EQ(Count(ItemID::spin), 0);
  ASSERT_TRUE(Click("WheelClose"));
  Frames(60);
  EXPECT_EQ(CurrentPage(), "Field");
}

// Without a spin and without a video to offer, the wheel tells how long the
// wait for the next video spin still runs; with no wait set, it says so.
TEST_F(MetaPagesTest, TheWheelShowsTheWaitForTheNextVideoSpin) {
  CurrentUser& user = *CurrentUser::main();
  user[ItemID::spin] = 0;
  ASSERT_TRUE(TrueTime::IsKnown());
  user.rewardedSpin->nextReward = TrueTime::Now() + std::chrono::hours(2) + std::chrono::minutes(5) + std::chrono::seconds(30);
  ASSERT_TRUE(Click("WheelButton"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Wheel");
  host::ui::Text* timer = Named<host::ui::Text>("RewardedSpinTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->gameObject().activeInHierarchy());
  // The clock is the device's: a few seconds may have passed since the wait was set.
  const std::string shown = timer->text;
  ASSERT_TRUE(shown.starts_with("Next video spin in 02:05:")) << shown;
  EXPECT_GE(std::stoi(shown.substr(shown.size() - 2)), 20) << shown;
  user.rewardedSpin->nextReward.reset();
  Frames(30);
  EXPECT_EQ(timer->text, "Next video spin in ...");
  ASSERT_TRUE(Click("WheelClose"));
  Frames(60);
}

TEST_F(MetaPagesTest, TheShopListsTheFilteredGroupsWithOwnedCounts) {
  (*CurrentUser::main())[ItemID::glove] = 2;
  ASSERT_TRUE(Click("ShopButton"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Shop");
  FilteredStore* shop = Named<FilteredStore>("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Listed(*shop), (std::vector<std::string>{"Group boosters", "Item gloves", "Item spin", "Group lives", "Item life",
                                             "Item refill"}));
  FilteredStoreItem* gloves = Named<FilteredStoreItem>("Item gloves");
  ASSERT_NE(gloves, nullptr);
  EXPECT_EQ(gloves->counterTMP->text, "2");
  EXPECT_TRUE(gloves->title->text.starts_with("3 gloves")) << gloves->title->text;
  // Buying goes back to the page before the shop.
  const int coins = Count(ItemID::coin);
  gloves->purchaseButton->Press();
  Frames(60);
  EXPECT_EQ(Count(ItemID::coin), coins - 50);
  EXPECT_EQ(Count(ItemID::glove), 5);
  EXPECT_EQ(CurrentPage(), "Field");
}

// The level's store and the booster store are filtered views too: the
// store by its group filters, the booster store by what the level's
// boosters use, back to the page it was opened from.
TEST_F(MetaPagesTest, TheStorePagesShowFilteredViews) {
  ASSERT_TRUE(Click("StoreButton"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Store");
  FilteredStore* store = Named<FilteredStore>("Store");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Listed(*store), (std::vector<std::string>{"Group lives", "Item life", "Item refill", "Group boosters",
                                                      "Item gloves", "Item spin"}));
  ASSERT_TRUE(Click("Close"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Field");

  for (const char* page : {"BoosterStore", "BoosterMenuStore"}) {
    UIAssistant::ShowPageOfMain(page);
    Frames(60);
    ASSERT_EQ(CurrentPage(), page);
    FilteredStore* boosters = Named<FilteredStore>("BoosterStore");
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(Listed(*boosters), (std::vector<std::string>{"Group boosters", "Item gloves"}));
    ASSERT_TRUE(Click("BoosterStoreClose"));
    Frames(60);
    EXPECT_EQ(CurrentPage(), "Field");
  }
}

TEST_F(MetaPagesTest, TheRewardedVideoItemBringsASurprise) {
  QuorbStore* store = QuorbStore::main();
  ASSERT_NE(store, nullptr);
  QuorbStore::Item* spin = nullptr;
  for (QuorbStore::Item& item : store->items)
    if (item.id == "spin") spin = &item;
  ASSERT_NE(spin, nullptr);
  // What the store does once the video was watched (this build has no ad network).
  QuorbStore::ItemPack::Purchase(&spin->pack, &spin->onPurchase);
  Frames(60);
  EXPECT_EQ(CurrentPage(), "PigInAPoke");
  const std::string text = Named<host::ui::Text>("Description")->text;
  EXPECT_TRUE(text == "Coins (x30)" || text == "Glove (x1)") << text;
  ASSERT_TRUE(Click("SurpriseClose"));
  Frames(60);
  EXPECT_EQ(CurrentPage(), "Field");
}

// The title and profile pages, used with the mouse and the keyboard from
// the start of the game.
class TitlePagesTest : public AppPagesTest {
 protected:
  void SetUp() override {
    StartApp({});
    Frames(30);
    // The level list replaces the first page as the game opens; a new
    // profile restarts on the title.
    UIAssistant::ShowPageOfMain(ProfilePage::kRestartPage);
    Frames(60);
  }
  static void Drag(host::Vector2 from, host::Vector2 to) {
    host::InputFeed::MouseMove(from);
    host::InputFeed::MouseDown(0);
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      host::InputFeed::MouseMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
      Frames(1);
    }
    host::InputFeed::MouseUp(0);
    Frames(1);
  }
};

TEST_F(TitlePagesTest, TheTitleShowsLivesTipAndVolumesAndPlayOpensTheLevelList) {
  ASSERT_EQ(CurrentPage(), "TitleNoSplash");
  // Full lives: every heart shows.
  for (int i = 0; i < 5; ++i) {
    const auto* heart = Named<host::ui::Image>("Heart" + std::to_string(i));
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->color.a, 1.0f) << i;
  }
  EXPECT_FALSE(Named<host::ui::Text>("Tip")->text.empty());

  // The music slider dragged to a quarter: the volume is kept.
  host::ui::Slider* music = Named<host::ui::Slider>("MusicSlider");
  ASSERT_NE(music, nullptr);
  const auto& rect = *music->GetComponent<host::ui::RectTransform>();
  Drag(OnScreen(rect, {0.9f, 0.5f}), OnScreen(rect, {0.25f, 0.5f}));
  EXPECT_NEAR(music->value(), 0.25f, 0.01f);
  EXPECT_NEAR(host::Prefs::GetFloat(AudioAssistant::kMusicVolumeKey, -1.0f), 0.25f, 0.01f);

  ASSERT_TRUE(Click("Play"));
  Frames(60);
  EXPECT_EQ(CurrentPage(), "LevelList");
}

TEST_F(TitlePagesTest, AProfileSlotIsPickedNamedByTypingAndConfirmed) {
  ASSERT_TRUE(Click("ProfilesButton"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Profiles");
  // The second slot is empty: picking it opens the name page by itself.
  ASSERT_TRUE(Click("Rename1"));
  Frames(90);
  ASSERT_EQ(CurrentPage(), ProfilePage::kEnterPage);
  host::InputFeed::Text("Mira");
  Frames(1);
  ASSERT_TRUE(Click("NameOK"));
  Frames(60);
  ASSERT_EQ(CurrentPage(), "Profiles");
  ASSERT_TRUE(Click("ProfileOK"));
  Frames(120);
  EXPECT_EQ(UserUtils::GetUserIndex(), 1);
  EXPECT_EQ(UserUtils::GetUserName(1), std::optional<std::string>("Mira"));
}

}  // namespace
