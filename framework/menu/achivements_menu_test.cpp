/*
 * Runs the achievements and credits menus through whole host frames, with a test user whose three
 * achievements own the bits 1, 2 and 4. The fixture puts the persistence globals with that user in
 * place before it builds the scene. Each test then adds a menu and its items, steps a frame and
 * checks what shows; some go on to collect or open an item. The results are read from the user's
 * two masks, the items' sibling order, the persistence counter or the log.
 */
#include "framework/menu/achivements_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/menu/credits_menu.h"
#include "framework/menu/menu_test_world.h"
#include "framework/visuals/any_sprite.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Menu::testing {
namespace {

using Proto::AchivementItem;
using Proto::AchivementsMenu;
using Proto::CreditsItem;
using Proto::CreditsMenu;

// A user who knows three achievements.
class AchievingUser : public Common::PersistenceUserPrefs {
 public:
  // The class adds no fields of its own, so copying the base fields is enough. The copy must be an
  // AchievingUser too, or it would lose the mask lookup below.
  std::unique_ptr<Common::PersistenceUserPrefs> Clone() const override {
    auto copy = std::make_unique<AchievingUser>();
    CopyFieldsTo(*copy);
    return copy;
  }
  int OnGettingAchivementMask(const std::string& name) const override {
    // One bit per name, so that collections add up in a mask without clashing: Second and Third
    // together give 2 + 4 = 6. A name not listed gives 0, which stands for an unknown achievement.
    static const std::map<std::string, int> masks{{"First", 1}, {"Second", 2}, {"Third", 4}};
    const auto found = masks.find(name);
    return found != masks.end() ? found->second : 0;
  }
};

class AchievingPrefs : public Common::PersistencePrefs {
 public:
  // The user stays a member of these prefs; callers get only a pointer, valid as long as the prefs
  // live.
  Common::PersistenceUserPrefs* OnGettingDefaultUser() override { return &defaultUser; }
  void OnNewUserPrefs(int n) override { users = UserList(static_cast<std::size_t>(n)); }
  UserList* OnGettingUsers() override { return &users; }
  AchievingUser defaultUser;
  UserList users;
};

class AchievingServices : public Common::PersistenceGlobals {
 public:
  AchievingPrefs prefs;
  // Set in the constructor, so that it already holds when SetUp calls LoadComponent.
  AchievingServices() { xIsCleanPersistenceAtStart = true; }

 protected:
  Common::PersistencePrefs* OnGettingPrefs() override { return &prefs; }
};

// Shows every achievement it knows.
class ShowingMenu : public AchivementsMenu {
 public:
  // With this gate open, an item that stays hidden in these tests is hidden by the rest of the
  // refresh, not by the subclass's choice.
  bool OnAchivementItemIsRefreshing(AchivementItem&, int) override { return true; }
};

class AchivementsMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The globals are created, tagged and loaded before BuildScene, since the menus and User()
    // depend on a current user.
    host::GameObject& go = host::GameObject::Create("PersistenceGlobals");
    go.SetTag(Common::Globals::PersistenceGlobalsTag);
    services = &go.AddComponent<AchievingServices>();
    services->LoadComponent();
    services->IsValid = true;
    services->OnGlobalsIsUsingIt();
    BuildScene(false);
  }
  template <class T>
  T& First() {
    // Becoming the root's first menu is what brings the menu up when the test steps its first
    // frame.
    T& menu = Add<T>("Achievements");
    root->FirstMenu = &menu;
    return menu;
  }
  AchivementItem& Item(AchivementsMenu& menu, const std::string& name) {
    // "Unnamed" names only the game object; AchivementName stays empty, which is the case under
    // test.
    AchivementItem& item = Add<AchivementItem>(name.empty() ? "Unnamed" : name, &menu.gameObject());
    item.AchivementName = name;
    // NotCollectedSprite is left empty on purpose: an item not yet collected then has nothing to
    // show and is hidden.
    item.CollectedSprite = Add<Visuals::AnySprite>("Collected", &item.gameObject());
    return item;
  }
  static int SiblingIndex(const host::Component& c) { return c.transform().GetSiblingIndex(); }
  // Dereferences without a check, so it may be used only after SetUp has installed the services.
  static Common::PersistenceUserPrefs& User() { return *Common::PersistenceGlobals::CurrentUserPrefs(); }
  AchievingServices* services = nullptr;
};

TEST_F(AchivementsMenuTest, TheBaseMenuShowsNoItemAndChangesNoMask) {
  AchivementsMenu& menu = First<AchivementsMenu>();
  AchivementItem& first = Item(menu, "First");
  // First counts as collected before the first frame, so only the base menu's refusal can keep it
  // hidden.
  User().AchivementsMask = 1;
  host::Host::Step(0.1f);
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_EQ(User().AchivementsShownMask, 0);
}

TEST_F(AchivementsMenuTest, ANewCollectionIsMarkedShownAndMovesAfterThePlacerOnce) {
  ShowingMenu& menu = First<ShowingMenu>();
  menu.IsFirstOnCollecting = true;
  // The placer is parented before the items are, so it starts as the first sibling, with First,
  // Second, Third and Unknown behind it.
  host::GameObject& placer = host::GameObject::Create("Placer");
  placer.transform().SetParent(&menu.transform(), false);
  menu.FirstPlacer = placer;
  AchivementItem& first = Item(menu, "First");
  AchivementItem& second = Item(menu, "Second");
  AchivementItem& third = Item(menu, "Third");
  AchivementItem& unknown = Item(menu, "Unknown");
  host::Host::Step(0.1f);
  // Nothing collected and no sprite for it: hidden.
  EXPECT_FALSE(third.gameObject().activeSelf());
  EXPECT_FALSE(unknown.gameObject().activeSelf());

  ASSERT_TRUE(third.CollectIt());
  EXPECT_EQ(User().AchivementsMask, 4);
  host::Host::Step(0.1f);
  EXPECT_TRUE(third.gameObject().activeSelf());
  // The shown mask records that the move has been made. Third has gone from index 3 to index 1,
  // pushing First and Second down by one.
  EXPECT_EQ(User().AchivementsShownMask, 4);
  EXPECT_EQ(placer.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(SiblingIndex(third), 1);

  // A later collection goes to the top; the earlier one stays below it.
  ASSERT_TRUE(second.CollectIt());
  host::Host::Step(0.1f);
  EXPECT_EQ(SiblingIndex(second), 1);
  EXPECT_EQ(SiblingIndex(third), 2);
  // Second adds its bit to the one already there: 4 + 2 = 6.
  EXPECT_EQ(User().AchivementsShownMask, 6);
  // Another refresh must leave the order alone, because both collected items are already marked as
  // shown.
  menu.RefreshItems();
  EXPECT_EQ(SiblingIndex(second), 1);
  EXPECT_EQ(SiblingIndex(third), 2);
  EXPECT_FALSE(first.gameObject().activeSelf());
}

TEST_F(AchivementsMenuTest, CollectingTwiceOrWithoutANameSavesNothing) {
  ShowingMenu& menu = First<ShowingMenu>();
  AchivementItem& first = Item(menu, "First");
  AchivementItem& unnamed = Item(menu, "");
  // Carries a known name, so the refusal below can come only from IsEnabled.
  AchivementItem& disabled = Item(menu, "Second");
  disabled.IsEnabled = false;
  host::Host::Step(0.1f);
  ASSERT_TRUE(menu.CollectItem(first));
  // Taken after the first real collection; a repeat still returns true but must not move the
  // counter.
  const int counter = services->PersistenceUpdateCounter();
  EXPECT_TRUE(menu.CollectItem(first));
  EXPECT_FALSE(menu.CollectItem(unnamed));
  EXPECT_FALSE(menu.CollectItem(disabled));
  EXPECT_EQ(services->PersistenceUpdateCounter(), counter);
  EXPECT_EQ(menu.GetItemByProduct("First"), &first);
  // An item with an empty name does exist here, yet an empty search must not find it.
  EXPECT_EQ(menu.GetItemByProduct(""), nullptr);
}

// Three items separate the two rules: a missing name hides the whole item, while a missing link
// hides only the button.
TEST_F(AchivementsMenuTest, CreditsShowNamedItemsAndTheirLinks) {
  CreditsMenu& menu = Add<CreditsMenu>("Credits");
  root->FirstMenu = &menu;
  CreditsItem& named = Add<CreditsItem>("Named", &menu.gameObject());
  named.Name = "Ada";
  named.Link = "https://example.org/ada";
  named.LinkButtonSprite = Add<Visuals::AnySprite>("Link", &named.gameObject());
  CreditsItem& unnamed = Add<CreditsItem>("Unnamed", &menu.gameObject());
  unnamed.LinkButtonSprite = Add<Visuals::AnySprite>("Link", &unnamed.gameObject());
  CreditsItem& linkless = Add<CreditsItem>("Linkless", &menu.gameObject());
  linkless.Name = "Bram";
  linkless.LinkButtonSprite = Add<Visuals::AnySprite>("Link", &linkless.gameObject());
  host::Host::Step(0.1f);
  EXPECT_TRUE(named.gameObject().activeSelf());
  EXPECT_TRUE(named.LinkButtonSprite->gameObject().activeSelf());
  EXPECT_FALSE(unnamed.gameObject().activeSelf());
  EXPECT_TRUE(linkless.gameObject().activeSelf());
  EXPECT_FALSE(linkless.LinkButtonSprite->gameObject().activeSelf());
  EXPECT_EQ(menu.GetItemByProduct("Bram"), &linkless);
  // Capturing starts after the frame, so that only what OpenLink logs is counted. Two calls leave
  // one entry, as the item without a link never reaches the platform.
  host::testing::LogCapture log;
  named.OpenLink();
  linkless.OpenLink();
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("https://example.org/ada"), std::string::npos);
}

}  // namespace
}  // namespace Zelvo::Menu::testing
