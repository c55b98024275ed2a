/*
 * Checks which catalogue entries a filtered store view lists, in what order and with what texts,
 * using templates and a catalogue built in memory. The fixture registers the templates and makes
 * an empty store; a test writes groups and items into that store and then calls View, which
 * switches the view's object on and so runs the fill through OnEnable. Catalogue and template
 * changes therefore have to come before View. Results are read back from the shared list, by
 * object name through Names or as a component through ItemView.
 */
#include "match3/meta/filtered_store.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content.h"
#include "host/core/game_object.h"
#include "match3/content/board_boosters.h"
#include "match3/field/slot.h"
#include "match3/session/session_info.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/meta/meta_types.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service_platform.h"

namespace {

using StoreItem = QuorbStore::Item;
using Group = QuorbStore::Group;

// The id doubles as the display name, so a title shows the id unless a test replaces Name. The
// instance number is given by hand and has to differ between the groups of one catalogue.
Group MakeGroup(const std::string& id, int instance) {
  Group g;
  g.id = id;
  g.Name = id;
  g.instanceID = instance;
  return g;
}

// The whole group is copied into the item, so later changes to the caller's group do not reach it.
// The packs are taken by value and moved in.
StoreItem MakeItem(const std::string& id, const Group& group, int cost, std::vector<QuorbStore::ItemPack> packs) {
  StoreItem item;
  item.id = id;
  item.Name = id;
  item.group = group;
  item.cost = cost;
  item.pack = std::move(packs);
  // Keeping 24 bits of the hash makes the number fit an int without going negative. Equal ids give
  // equal numbers, so the items of one catalogue need different ids.
  item.instanceID = static_cast<int>(std::hash<std::string>{}(id) & 0xffffff);
  return item;
}

// A store with a catalogue of the test's own, the registry holding an item
// view template (title and badge) and a group view template, and a filtered
// view over a list.
class FilteredStoreTest : public ClockFixture {
 protected:
  // The base fixture is set up first, and the user is installed before any view exists, because
  // the badges show what that user owns.
  void SetUp() override {
    ClockFixture::SetUp();
    user = &Install(5, 5);
    host::GameObject& group = host::GameObject::CreateInScene("FGroup", host::GameObject::kNoScene);
    auto& header = group.AddComponent<FilteredStoreGroup>();
    header.title = host::Ref<host::ui::Text>(&group.AddComponent<host::ui::Text>());
    // Two item templates are registered: FItem carries the filtered view, while PlainItem lacks it
    // and serves the test of the wrong template.
    MakeContentRegistry({&ItemTemplate("FItem", true), &ItemTemplate("PlainItem", false), &group});

    host::GameObject& storeObject = host::GameObject::Create("Store");
    // The store's object stays switched off throughout; tests write groups and items directly into
    // the component.
    storeObject.SetActive(false);
    store = &storeObject.AddComponent<QuorbStore>();
    // The views made by View name no templates of their own, and their fills use these two names.
    store->storeItemContent = "FItem";
    store->storeGroupContent = "FGroup";
    list = &host::GameObject::Create("List").transform();
  }

  // Builds a template outside any scene. With filtered false it gets the plain store item view and
  // nothing else, neither title nor badge parts.
  static host::GameObject& ItemTemplate(const std::string& name, bool filtered) {
    host::GameObject& object = host::GameObject::CreateInScene(name, host::GameObject::kNoScene);
    if (!filtered) {
      object.AddComponent<QuorbStoreItem>();
      return object;
    }
    auto& view = object.AddComponent<FilteredStoreItem>();
    view.title = host::Ref<host::ui::Text>(&object.AddComponent<host::ui::Text>());
    for (const char* part : {"Base", "None"}) {
      host::GameObject& child = host::GameObject::CreateInScene(part, host::GameObject::kNoScene);
      child.transform().SetParent(&object.transform(), false);
      (std::string(part) == "Base" ? view.CounterBase : view.nullCounter) = host::Ref<host::GameObject>(&child);
    }
    // The counter text sits on a child of its own, so the badge can hide the number without hiding
    // the title, which is on the root.
    host::GameObject& counter = host::GameObject::CreateInScene("Counter", host::GameObject::kNoScene);
    counter.transform().SetParent(&object.transform(), false);
    view.counterTMP = host::Ref<host::ui::Text>(&counter.AddComponent<host::ui::Text>());
    return object;
  }

  // The object is switched off while the component is added and its fields are set, because
  // switching it on runs the fill at once. Fields set after this returns would come too late for
  // that fill. Each call adds another view object over the same list.
  FilteredStore& View(std::vector<std::string> groupFilters, std::vector<std::string> itemFilters) {
    host::GameObject& object = host::GameObject::Create("Filtered");
    object.SetActive(false);
    auto& view = object.AddComponent<FilteredStore>();
    view.Container = host::Ref<host::Transform>(list);
    view.GroupFilters = std::move(groupFilters);
    view.ItemFilters = std::move(itemFilters);
    object.SetActive(true);
    return view;
  }

  // The names of the views in the list, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < list->childCount(); ++i) names.push_back(list->GetChild(i).gameObject().name());
    return names;
  }
  // Searches inactive children too and returns the first match, so a test that fills twice has to
  // destroy the earlier view to reach the new one. Gives null when the item was not listed.
  FilteredStoreItem* ItemView(const std::string& id) const {
    for (auto* view : list->gameObject().GetComponentsInChildren<FilteredStoreItem>(true))
      if (view->gameObject().name() == "Item " + id) return view;
    return nullptr;
  }

  CurrentUser* user = nullptr;
  QuorbStore* store = nullptr;
  host::Transform* list = nullptr;
};

TEST_F(FilteredStoreTest, GroupsFollowTheOrderOfTheirFiltersAndThePlatformSwitches) {
  // The catalogue starts with the coins, yet the expected lists put them last, which shows that
  // filter order wins over catalogue order. The id "moreboosters" checks that a group filter
  // matches part of an id, and the capital in "Boosters" that case is ignored.
  const Group coins = MakeGroup("coins-pack", 1), boosters = MakeGroup("boosters", 2), more = MakeGroup("moreboosters", 3);
  store->groups = {coins, boosters, more};
  store->items = {MakeItem("gems", coins, 10, {{ItemID::coin, 100}}), MakeItem("g1", boosters, 5, {{ItemID::glove, 1}}),
                  MakeItem("f1", more, 5, {{ItemID::firework, 1}})};
  struct Case {
    bool coinStore;
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{false, {"Group boosters", "Item g1", "Group moreboosters", "Item f1"}},
                        Case{true, {"Group boosters", "Item g1", "Group moreboosters", "Item f1", "Group coins-pack",
                                    "Item gems"}}}) {
    SCOPED_TRACE(c.coinStore);
    // The platform switch is set before the view is made, since the filters are judged during the
    // fill. With it off, the "coins" filter is dropped and its group goes missing along with its
    // item.
    Qv::ZQKService::CurrentPlatform()->IsCoinStore = c.coinStore;
    // "boosters" matches both filters: the group goes to the first.
    FilteredStore& view = View({"Boosters", "coins"}, {});
    EXPECT_EQ(Names(), c.names);
    // Both rounds fill the same list, so the view and all it listed are destroyed immediately;
    // leftovers would show up in the second round's names.
    host::Object::DestroyImmediate(&view.gameObject());
    for (auto* child : list->gameObject().GetComponentsInChildren<QuorbStoreItem>(true)) host::Object::DestroyImmediate(&child->gameObject());
    for (auto* child : list->gameObject().GetComponentsInChildren<QuorbStoreGroup>(true)) host::Object::DestroyImmediate(&child->gameObject());
  }
}

TEST_F(FilteredStoreTest, ItemsShowOnAnEqualIdWhileAPartialMatchKeepsTheHeader) {
  const Group a = MakeGroup("gloves", 1), b = MakeGroup("others", 2);
  store->groups = {a, b};
  store->items = {MakeItem("Glove", a, 5, {{ItemID::glove, 1}}), MakeItem("glove2", a, 9, {{ItemID::glove, 2}}),
                  MakeItem("glove3", b, 9, {{ItemID::glove, 3}})};
  // No group filter lets both groups through. "Glove" equals the filter apart from case and is
  // shown; "glove2" and "glove3" merely contain it and are not. The partial match of "glove3"
  // still keeps the header of "others", with no item under it.
  View({}, {"glove"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Group gloves", "Item Glove", "Group others"}));
}

TEST_F(FilteredStoreTest, BoosterFiltersKeepTheOfferedOnesThenTheAlwaysFilters) {
  struct Case {
    std::vector<ItemID> offered;
    std::vector<std::string> filters;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> always = {"extramoves"};
  // The cases cover a filter equal to the item's name, a longer filter ("gloves" for glove) and an
  // empty filter list. Offering glove twice yields "gloves" twice: duplicates are kept, and the
  // always-filters follow once at the end.
  for (const Case& c :
       {Case{{ItemID::firework, ItemID::tornado}, {"firework", "tornado", "paint"}, {"firework", "tornado", "extramoves"}},
        Case{{ItemID::glove, ItemID::glove}, {"gloves", "paint"}, {"gloves", "gloves", "extramoves"}},
        Case{{ItemID::firework}, {}, {"extramoves"}}}) {
    EXPECT_EQ(FilteredStore::BoosterFilters(c.offered, c.filters, always), c.expected);
  }
  // Nothing offered matches and nothing is always wanted: no filter at all.
  EXPECT_TRUE(FilteredStore::BoosterFilters({ItemID::tornado}, {"paint"}, {}).empty());
}

// In a level the view sells the items the level's boosters consume.
TEST_F(FilteredStoreTest, InALevelTheBoostersOfTheLevelPickTheItems) {
  // This local view hides the fixture's store of the same name. It needs no catalogue or list,
  // because the test reads just the computed filters.
  auto& store = host::GameObject::Create("Shop").AddComponent<FilteredStore>();
  store.ItemFilters = {"paint", "tornado"};
  store.ItemFiltersAlways = {"extramoves"};
  EXPECT_EQ(store.CurrentItemFilters(), store.ItemFilters) << "no level: every item filter";
  // The session takes ownership of the object and hands back a plain pointer, which is valid until
  // the session is replaced below.
  SessionInfo* session = SessionInfo::SetCurrent(std::make_unique<SessionInfo>());
  auto& paint = host::GameObject::Create("Paint").AddComponent<PaintBooster>();
  paint.itemID = ItemID::paint;
  session->mBoostersInTheGame.emplace_back(&paint);
  EXPECT_EQ(store.CurrentItemFilters(), store.ItemFilters) << "filtering by boosters is off";
  store.IsFilteringForBoostersInTheGame = true;
  EXPECT_EQ(store.CurrentItemFilters(), (std::vector<std::string>{"paint", "extramoves"}));
  // Ends the session, so that the level does not stay current for whatever runs next.
  SessionInfo::SetCurrent(nullptr);
}

TEST_F(FilteredStoreTest, SaleComparesThePricePerUnitWithTheCheapestItem) {
  const Group g = MakeGroup("gloves", 1);
  store->groups = {g};
  // By the unit these cost 100, 400 / 5 = 80 and 600 / 5 = 120. Against the 100 of "one", "five"
  // shows 80, while "dear" costs more by the unit and shows 0, as does "one" compared with itself.
  store->items = {MakeItem("one", g, 100, {{ItemID::glove, 1}}), MakeItem("five", g, 400, {{ItemID::glove, 5}}),
                  MakeItem("dear", g, 600, {{ItemID::glove, 5}})};
  for (StoreItem& item : store->items) item.Name = "{glove} for {Sale}%";
  View({}, {});
  EXPECT_EQ(ItemView("one")->title->text, "1 for 0%");
  EXPECT_EQ(ItemView("five")->title->text, "5 for 80%");
  EXPECT_EQ(ItemView("dear")->title->text, "5 for 0%");
  // The basic item is the one with the lowest cost, not the lowest price per unit: "one" at 100 is
  // chosen although "five" comes to 80 a piece.
  EXPECT_EQ(ItemView("five")->itemBasic->id, "one");
}

// An item keeps a copy of its group that holds only the group's id: a view
// headed by the group shows the catalogue's name and description of it,
// the price filled in, and an item's own texts when it is not so headed.
TEST_F(FilteredStoreTest, AGroupHeadedItemShowsTheCataloguesGroupOfItsGroupId) {
  Group g = MakeGroup("gloves", 1);
  g.Name = "Gloves";
  g.Descrition = "{price} a pack";
  Group idOnly;
  idOnly.id = g.id;
  idOnly.instanceID = g.instanceID;
  // Another group stands first in the catalogue, so the right one has to be found by its id and
  // not by its position.
  store->groups = {MakeGroup("coins", 2), g};
  store->items = {MakeItem("three", idOnly, 10, {{ItemID::glove, 3}})};
  struct Case {
    bool headedByGroup;
    const char* title;
  };
  for (const Case& c : {Case{true, "Gloves\n<size=60%>10  <sprite name=\"Gem\"> a pack</size>"}, Case{false, "three"}}) {
    SCOPED_TRACE(c.headedByGroup);
    host::GameObject* itemTemplate = Kestav::GameCore::Content::GetTemplate("FItem");
    ASSERT_NE(itemTemplate, nullptr);
    // The flag is set on the registered template, so it reaches the view made by the next fill.
    itemTemplate->GetComponent<FilteredStoreItem>()->IsGroupDescription = c.headedByGroup;
    View({}, {});
    ASSERT_NE(ItemView("three"), nullptr);
    EXPECT_EQ(ItemView("three")->title->text, c.title);
    host::Object::DestroyImmediate(&ItemView("three")->gameObject());
  }
}

TEST_F(FilteredStoreTest, TheBadgeCountsThePackItemAndHidesItsBaseForCoins) {
  const Group g = MakeGroup("all", 1);
  store->groups = {g};
  store->items = {MakeItem("gloves", g, 10, {{ItemID::glove, 3}}), MakeItem("gems", g, 10, {{ItemID::coin, 50}})};
  struct Case {
    int gloves;
    bool none, counter, base;
  };
  // The user owns 0 and then 3 gloves while the pack holds 3. The text "0" in the first round
  // shows that the badge counts what is owned, not what the pack gives, and that the text is
  // written even while the counter is hidden.
  for (const Case& c : {Case{0, true, false, true}, Case{3, false, true, true}}) {
    SCOPED_TRACE(c.gloves);
    (*user)[ItemID::glove] = c.gloves;
    // The view is made in the first round alone; the second changes the owned count and relies on
    // Refresh to bring the same view up to date.
    if (ItemView("gloves") == nullptr) View({}, {});
    FilteredStoreItem& view = *ItemView("gloves");
    view.Refresh();
    EXPECT_EQ(view.nullCounter->activeSelf(), c.none);
    EXPECT_EQ(view.counterTMP->gameObject().activeSelf(), c.counter);
    EXPECT_EQ(view.counterTMP->text, std::to_string(c.gloves));
    EXPECT_EQ(view.CounterBase->activeSelf(), c.base);
  }
  EXPECT_FALSE(ItemView("gems")->CounterBase->activeSelf());
}

TEST_F(FilteredStoreTest, AnItemTemplateWithoutTheFilteredViewStopsTheFillWithOneLine) {
  const Group g = MakeGroup("all", 1);
  store->groups = {g};
  // Two items are listed so that the single log line proves the fill stopped at the first one
  // instead of failing on both.
  store->items = {MakeItem("a", g, 10, {{ItemID::glove, 1}}), MakeItem("b", g, 10, {{ItemID::glove, 2}})};
  host::GameObject& object = host::GameObject::Create("Filtered");
  object.SetActive(false);
  auto& view = object.AddComponent<FilteredStore>();
  view.Container = host::Ref<host::Transform>(list);
  // View cannot be used here, because the template name has to be in place before the object is
  // switched on.
  view.storeItemContent = "PlainItem";
  object.SetActive(true);
  Frame();  // the view made from the wrong template goes at the end of the frame
  EXPECT_EQ(Names(), (std::vector<std::string>{"Group all"}));
  EXPECT_EQ(log.Count("FilteredStore: FillTheStore: the item template \"PlainItem\" has no FilteredStoreItem"), 1);
}

TEST_F(FilteredStoreTest, BuyingReturnsToThePreviousPageEvenWhenRefused) {
  host::GameObject& uiObject = host::GameObject::Create("UI");
  uiObject.SetActive(false);
  auto& ui = uiObject.AddComponent<UIAssistant>();
  // The pages are set while the object is off, so the assistant already has both when it starts.
  ui.pages = {UIAssistant::Page{}, UIAssistant::Page{}};
  ui.pages[0].name = "Field";
  ui.pages[1].name = "BoosterStore";
  uiObject.SetActive(true);
  Frame();
  // The pages are shown in this order to make "Field" the page before the store.
  ui.ShowPage("Field", true);
  ui.ShowPage("BoosterStore", true);
  const Group g = MakeGroup("all", 1);
  store->groups = {g};
  // The price is beyond the user's means, so the purchase is refused; the glove count staying at 0
  // confirms it, and the page must change all the same.
  store->items = {MakeItem("dear", g, 100000, {{ItemID::glove, 1}})};
  View({}, {});
  ItemView("dear")->Purchase();
  EXPECT_EQ((*user)[ItemID::glove], 0);
  ASSERT_NE(ui.GetCurrentPage(), nullptr);
  EXPECT_EQ(ui.GetCurrentPage()->name, "Field");
}

}  // namespace
