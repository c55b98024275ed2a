/*
 * Tests the coin store through hand-built item views and through direct calls to the pack
 * purchase. The fixture puts up a sound and a profile, and View adds a store with one item; the
 * tests then press the buy button, or edit the item and refresh. Results are read from the
 * profile's counts, the recorded events, the played sounds, the saved prefs and the view's text
 * and button. The last two tests check only the identity and cloning of entries.
 */
#include "match3/meta/quorb_store.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "host/core/transform.h"
#include "host/ui/canvas_group.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/localization_assistant.h"

namespace {

using StoreItem = QuorbStore::Item;
using Pack = QuorbStore::ItemPack;

// Keeps raw pointers to the objects its helpers create; View overwrites store, title and button on
// each call, so they refer to the latest view.
class StoreTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    host::GameObject& audio = host::GameObject::Create("Audio");
    audio.AddComponent<AudioAssistant>().sounds = {{"Buy", "", "Buy", {"Sounds/Chime"}}};
    user = &Install(5, 5);
  }
  // A store with one group and a view of the item, made by hand as the
  // store's filling would.
  QuorbStoreItem& View(StoreItem entry) {
    host::GameObject& object = host::GameObject::Create("Store");
    store = &object.AddComponent<QuorbStore>();
    // The view will point at this entry inside the vector, so adding further items after View
    // could move it and leave view.item dangling.
    store->items.push_back(std::move(entry));
    host::GameObject& view = host::GameObject::Create("View");
    // Inactive while it is put together, so that title and purchaseButton are set before
    // activation lets OnEnable refresh the view.
    view.SetActive(false);
    title = &view.AddComponent<host::ui::Text>();
    button = &view.AddComponent<host::ui::Button>();
    QuorbStoreItem& item = view.AddComponent<QuorbStoreItem>();
    item.title = host::Ref<host::ui::Text>(title);
    item.purchaseButton = host::Ref<host::ui::Button>(button);
    view.SetActive(true);
    FillInto(item);
    return item;
  }
  void FillInto(QuorbStoreItem& view);
  bool BuyPlayed() const {
    return std::find(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), "Buy") !=
           AudioAssistant::mixBuffer.end();
  }
  int Events(const std::string& name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const RecordedEvent& e) { return e.name == name; }));
  }

  CurrentUser* user = nullptr;
  QuorbStore* store = nullptr;
  host::ui::Text* title = nullptr;
  host::ui::Button* button = nullptr;
};

StoreItem Gloves(int cost) {
  StoreItem item;
  item.id = "gloves";
  item.Name = "Gloves {price}";
  item.cost = cost;
  item.pack = {{ItemID::glove, 3}};
  return item;
}

// With a cost of 50, 120 coins leave 70 and add 3 gloves; 40 coins fall short, so coins, gloves,
// sound, callback and save stay untouched.
TEST_F(StoreTest, BuyingForCoinsPaysGrantsSavesAndPlaysOnceAffordable) {
  struct Case {
    int coins;
    int coinsAfter;
    int glovesAfter;
  };
  for (const Case& c : {Case{120, 70, 3}, Case{40, 40, 0}}) {
    SCOPED_TRACE(c.coins);
    // Without this the save written by the 120 coin case would still be there when the 40 coin
    // case expects no key.
    host::Prefs::DeleteKey(UserUtils::userSaveKey());
    user = &Install(5, 5);
    (*user)[ItemID::coin] = c.coins;
    AudioAssistant::mixBuffer.clear();
    events.clear();
    int raised = 0;
    StoreItem gloves = Gloves(50);
    gloves.onPurchase.Add([&] { ++raised; });
    QuorbStoreItem& view = View(std::move(gloves));
    EXPECT_EQ(button->interactable, c.coins >= 50);
    // Even in the 40 coin case the press is expected to reach the purchase, as one Purchase event
    // is counted in both; this also exercises the coin check behind the disabled button.
    button->Press();
    EXPECT_EQ((*user)[ItemID::coin], c.coinsAfter);
    EXPECT_EQ((*user)[ItemID::glove], c.glovesAfter);
    EXPECT_EQ(raised, c.glovesAfter > 0 ? 1 : 0);
    EXPECT_EQ(BuyPlayed(), c.glovesAfter > 0);
    EXPECT_EQ(Events("Purchase"), 1);  // sent before the coins are looked at
    // Saved with a checksum the reader accepts.
    if (c.glovesAfter > 0) EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::glove), 3);
    else EXPECT_FALSE(host::Prefs::HasKey(UserUtils::userSaveKey()));
    // Every view re-read the coins: 70 still buy one more, 40 none.
    EXPECT_EQ(button->interactable, c.coinsAfter >= 50);
    // Both objects go before the next pass, which builds its own store and view; view, store,
    // title and button must not be used after this.
    host::Object::DestroyImmediate(&view.gameObject());
    host::Object::DestroyImmediate(&store->gameObject());
  }
}

TEST_F(StoreTest, PacksAddUpAndAFreeItemNeedsNoCoins) {
  (*user)[ItemID::coin] = 0;
  // Two packs of the same item must add up: 2 + 5 = 7 gloves.
  const std::vector<Pack> packs = {{ItemID::glove, 2}, {ItemID::glove, 5}, {ItemID::firework, 1}};
  Pack::Purchase(&packs, nullptr, 0);
  EXPECT_EQ((*user)[ItemID::glove], 7);
  EXPECT_EQ((*user)[ItemID::firework], 1);
  Pack::Purchase(&packs, nullptr, -1);
  EXPECT_EQ((*user)[ItemID::glove], 7);
}

TEST_F(StoreTest, PayingWithoutAProfileBuysNothing) {
  CurrentUser::SetMain(nullptr);
  AudioAssistant::mixBuffer.clear();
  const std::vector<Pack> packs = {{ItemID::glove, 2}};
  Pack::Purchase(&packs, nullptr, 10);
  EXPECT_FALSE(BuyPlayed());
  EXPECT_TRUE(log.Contains("QuorbStore: Purchase: "));
}

TEST_F(StoreTest, TheTitleShowsThePriceTheDescriptionAndTheCondition) {
  StoreItem gloves = Gloves(30);
  gloves.Descrition = "for {price}";
  QuorbStoreItem& view = View(std::move(gloves));
  // Both lines get the same replacement for {price}: the cost, two spaces and the sprite named by
  // coinIcon, Gem by default. The description sits below at 60% size.
  EXPECT_EQ(title->text, "Gloves 30  <sprite name=\"Gem\">\n<size=60%>for 30  <sprite name=\"Gem\"></size>");
  // Edits go straight to the store's entry and show only after Refresh. With localized set, the
  // name and description come from the phrases under the id, so the cleared description does not
  // matter.
  view.item->Descrition.clear();
  view.item->purchaseType = StoreItem::PurchaseType::RewardedVideo;
  view.item->localized = true;
  // A phrase table of the test's own, kept asleep so no language file is read.
  host::GameObject& language = host::GameObject::Create("Language");
  language.SetActive(false);
  LocalizationAssistant& phrases = language.AddComponent<LocalizationAssistant>();
  phrases.Set("store/watch", "Watch");
  phrases.Set("Item.gloves.Name", "Item.gloves.Name {price}");
  phrases.Set("Item.gloves.Description", "Item.gloves.Description {price}");
  view.Refresh();
  EXPECT_EQ(title->text, "Item.gloves.Name Watch\n<size=60%>Item.gloves.Description Watch</size>");
  // A condition that is false disables the button whatever the coins, and
  // the button's group fades it.
  auto& group = button->gameObject().AddComponent<host::ui::CanvasGroup>();
  view.item->purchaseType = StoreItem::PurchaseType::SoftCurrency;
  // Now avaliableWhen decides, and with its default operator it is expected to be false; 1000
  // coins against a cost of 30 rule out the price as the cause.
  view.item->alwaysAvaliable = false;
  (*user)[ItemID::coin] = 1000;
  view.Refresh();
  EXPECT_FALSE(button->interactable);
  EXPECT_FLOAT_EQ(group.alpha, QuorbStoreItem::kUnavailableAlpha);
  view.item->avaliableWhen.comparionOperator = Comparer::ComparisonOperator::Equal;
  view.Refresh();
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(StoreTest, ARewardedVideoItemGrantsWhenTheAdCompletes) {
  StartAds();
  StoreItem spin;
  spin.id = "spin";
  spin.purchaseType = StoreItem::PurchaseType::RewardedVideo;
  spin.pack = {{ItemID::spin, 1}};
  View(std::move(spin));
  // The press only asks for the ad: no spin is granted until Complete, when the count goes from 0
  // to 1.
  button->Press();
  Frame();
  EXPECT_EQ((*user)[ItemID::spin], 0);
  ASSERT_NE(FakeAdIntegration::last, nullptr);
  FakeAdIntegration::last->Complete();
  EXPECT_EQ((*user)[ItemID::spin], 1);
  EXPECT_EQ(Events("Rewarded Ad Request"), 1);
  EXPECT_EQ(Events("Rewarded Ad Reward"), 1);
}

// == and != compare by identity across the kinds; with a side missing, two
// missing ones are equal and one missing one differs.
TEST_F(StoreTest, EqualityOperatorsByIdentityWithMissingSides) {
  StoreItem item;
  item.instanceID = 7;
  item.id = "gloves";
  QuorbStore::Group sameGroup;
  sameGroup.instanceID = 7;
  QuorbStore::Group otherGroup;
  otherGroup.instanceID = 8;
  otherGroup.id = "gloves";
  EXPECT_TRUE(item == sameGroup);
  // The store defines only ==; C++20 rewrites != as its negation.
  EXPECT_FALSE(item != sameGroup);
  EXPECT_FALSE(item == otherGroup);  // the same id is not the same entry
  EXPECT_TRUE(otherGroup != item);
  struct Case {
    const QuorbStore::Stuff* a;
    const QuorbStore::Stuff* b;
    bool same;
  } cases[] = {{nullptr, nullptr, true}, {&item, nullptr, false}, {nullptr, &item, false},
               {&item, &sameGroup, true}, {&sameGroup, &otherGroup, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(QuorbStore::Stuff::Same(c.a, c.b), c.same) << (c.a ? c.a->instanceID : -1) << " "
                                                         << (c.b ? c.b->instanceID : -1);
  }
}

TEST_F(StoreTest, EntriesAreEqualByIdentityAndClonesOwnTheirPacks) {
  StoreItem a = Gloves(5);
  a.instanceID = 7;
  StoreItem b;
  b.instanceID = 7;
  QuorbStore::Group g;
  g.instanceID = 7;
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_TRUE(a.Equals(&g));
  EXPECT_FALSE(a.Equals(nullptr));
  EXPECT_EQ(a.GetHashCode(), 7);
  EXPECT_EQ(b.ToString(), "-");
  EXPECT_EQ(a.ToString(), "gloves");
  StoreItem copy = a.Clone();
  EXPECT_EQ(copy.id, "gloves-clone");
  EXPECT_NE(copy.instanceID, a.instanceID);
  // Changing the copy's pack must leave the original at 3, which fails if the two share their
  // packs.
  copy.pack[0].itemCount = 9;
  EXPECT_EQ(a.pack[0].itemCount, 3);
  EXPECT_EQ(QuorbStore::Group::New().id, "");
  EXPECT_EQ(StoreItem::New(g).group.instanceID, 7);
}

void StoreTest::FillInto(QuorbStoreItem& view) { view.Show(*store, store->items.back()); }

}  // namespace
