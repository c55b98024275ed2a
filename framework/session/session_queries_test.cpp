/*
 * Checks the session's query helpers, which copy, filter, convert and group lists of items,
 * filters and slices. Most tests name their objects in comma-separated text, run a query and turn
 * the outcome back into text with Joined, so that order and duplicates are compared along with
 * membership. Many queries both fill a list passed by the caller and return a list, and an operand
 * says how the old contents and the source combine. Items, sources and the slices of the map are
 * set up before the session goes to Loading, and lookups by name follow. Tables of cases hold the
 * edges: a missing source, an empty one, and an operand outside the enum.
 */
#include "framework/session/session_queries.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/session.h"
#include "framework/session/session_test_fixture.h"

namespace Zelvo::Session {
namespace {

using testing::OtherItem;
using testing::SessionFixture;
using testing::TestSlice;
using testing::TraceItem;
using Copy = Session::CopyOperands;
using Filter = Session::FilterOperands;
using States = Session::States;

// A null entry prints as "<null>", so a stray null shows up in a failed comparison instead of
// crashing the test. An empty list gives an empty string.
template <class T>
std::string Joined(const std::vector<T*>& list) {
  std::string text;
  for (const T* entry : list) {
    if (!text.empty()) text += ",";
    text += entry ? detail::NameOf(entry) : "<null>";
  }
  return text;
}

// Empty text gives no parts at all, which is how the cases write an empty list. An empty name
// between two commas is kept, but a trailing comma adds nothing: "a,,b" gives three parts and "a,"
// gives one.
std::vector<std::string> Split(const std::string& names) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    parts.push_back(names.substr(start, end - start));
    // For the last name, end is the size of the text, so start goes one past it and the loop ends.
    start = end + 1;
  }
  return parts;
}

// Adds loose items to the session fixture, so that a test can state its lists as text.
class QueryTest : public SessionFixture {
 protected:
  // Loose items by name; the same name twice gives two items of one name.
  std::vector<SessionItem*> Items(const std::string& names) {
    std::vector<SessionItem*> items;
    for (const std::string& name : Split(names)) {
      TraceItem& item = AddItem(name, nullptr);
      // The name is set on the item itself because the copy operands match items by name.
      item.Name = name;
      items.push_back(&item);
    }
    return items;
  }
};

// A missing or empty source leaves the list alone under New and Add but empties it under Filter.
// Sub and Filter keep the order of the result, not of the source: filtering a,b,c by c,a,x gives
// a,c. An operand outside the enum changes nothing.
TEST_F(QueryTest, CopyItemsUnderEachOperand) {
  struct Case {
    const char* result;
    std::optional<std::string> source;  // missing when nullopt
    Copy operand;
    const char* expected;
    // The passed list can end up different from the returned one, so both are stated. Adding b,c
    // to a,b returns a,b,c without repeats while the passed list becomes a,b,b,c; Sub returns a,c
    // and leaves a,b,c as it was.
    const char* resultAfter;
  };
  const std::vector<Case> cases = {
      {"a,b", "", Copy::New, "a,b", "a,b"},
      {"a,b", std::nullopt, Copy::New, "a,b", "a,b"},
      {"a,b", "c,d,c", Copy::New, "c,d", "c,d"},
      {"a,b", "b,c", Copy::Add, "a,b,c", "a,b,b,c"},
      {"a,b", "c", Copy::Add, "a,b,c", "a,b,c"},
      {"a,b", "", Copy::Add, "a,b", "a,b"},
      {"a,b,c", "b", Copy::Sub, "a,c", "a,b,c"},
      {"a,b", "x", Copy::Sub, "a,b", "a,b"},
      {"a,b,c", "c,a,x", Copy::Filter, "a,c", "a,b,c"},
      {"a,b", "", Copy::Filter, "", ""},
      {"a,b", std::nullopt, Copy::Filter, "", ""},
      {"a,b", "b", static_cast<Copy>(9), "a,b", "a,b"},
  };
  for (const Case& c : cases) {
    std::vector<SessionItem*> result = Items(c.result);
    // An empty vector stands in for a missing source here; the call below passes a null pointer in
    // that case, which keeps "missing" and "empty" apart.
    std::vector<SessionItem*> source = c.source ? Items(*c.source) : std::vector<SessionItem*>{};
    // Names, not objects, decide: the source's "b" is another object.
    const std::vector<SessionItem*> got = session->CopyItems(c.source ? &source : nullptr, result, c.operand);
    const std::string label = std::string(c.result) + " / " + c.source.value_or("<missing>") + " / " +
                              std::to_string(static_cast<int>(c.operand));
    EXPECT_EQ(Joined(got), c.expected) << label;
    EXPECT_EQ(Joined(result), c.resultAfter) << label;
  }
}

// With a source, its members of f (New, Inclusive) or its non-members (Exclusive) are taken.
// Without one, New and Inclusive take the filter's own items, and Exclusive removes members from
// the result: a,c,b,d becomes c,d.
TEST_F(QueryTest, FilterItemsUnderEachOperand) {
  std::vector<SessionItem*> loaded;
  for (const char* name : {"a", "b", "c", "d"}) loaded.push_back(&AddItem(name, predefined));
  session->SetState(States::Loading);
  // SeekFilter supplies a filter for a name not used before, where GetFilter would give null.
  SessionFilter* f = session->SeekFilter("f");
  loaded[0]->AddFilter(f);
  loaded[1]->AddFilter(f);  // members a, b
  // Looks up the loaded objects instead of making new ones with Items: membership of f was given
  // to these very objects, so a new item that is merely called "a" would not do.
  auto byName = [&](const std::string& names) {
    std::vector<SessionItem*> list;
    for (const std::string& name : Split(names)) list.push_back(session->GetItem(name));
    return list;
  };
  struct Case {
    const char* result;
    std::optional<std::string> source;
    Filter operand;
    const char* expected;
  };
  // New keeps repeats from the source, so a,c,a gives a,a, while Inclusive adds a only once to d.
  // Exclusive does not clean what the result already held: a stays although it is a member, and
  // only c and d are added.
  const std::vector<Case> cases = {
      {"d", "a,c,a", Filter::New, "a,a"},
      {"d", "a,c,a", Filter::Inclusive, "d,a"},
      {"a", "a,b,c,d", Filter::Exclusive, "a,c,d"},
      {"c", std::nullopt, Filter::New, "a,b"},
      {"c", std::nullopt, Filter::Inclusive, "c,a,b"},
      {"a,c,b,d", std::nullopt, Filter::Exclusive, "c,d"},
      {"c", "a", static_cast<Filter>(7), "c"},
  };
  for (const Case& c : cases) {
    std::vector<SessionItem*> result = byName(c.result);
    std::vector<SessionItem*> source = c.source ? byName(*c.source) : std::vector<SessionItem*>{};
    const auto got = session->FilterItems(f, c.source ? &source : nullptr, result, c.operand);
    EXPECT_EQ(Joined(got), c.expected) << c.result << " / " << c.source.value_or("<missing>");
  }
  // A null filter leaves the result as it was under each of the three operands, even though a
  // source is given.
  for (Filter operand : {Filter::New, Filter::Inclusive, Filter::Exclusive}) {
    std::vector<SessionItem*> result = byName("c");
    std::vector<SessionItem*> source = byName("a");
    EXPECT_EQ(Joined(session->FilterItems(nullptr, &source, result, operand)), "c");
  }
  // The typed form sees only members of its kind.
  std::vector<OtherItem*> none;
  EXPECT_TRUE(session->FilterItems<OtherItem>(f, nullptr, none, Filter::New).empty());
}

// Covers the static helpers that select items by overlap with a rectangle, by type and by name.
TEST_F(QueryTest, ItemsByRectangleAndByKind) {
  std::vector<SessionItem*> items = Items("half,third,inside,empty");
  // The position is the centre of the item, so x 0 with width 2 spans -1..1. The height is 1
  // throughout, well within the rectangle's -5..5, which leaves the overlap to depend on x alone.
  auto place = [](SessionItem* item, float x, float width) {
    item->transform().SetPosition({x, 0.0f, 0.0f});
    item->Size = {width, 1.0f};
  };
  place(items[0], 0.0f, 2.0f);   // -1..1: half of it in 0..4
  place(items[1], -0.5f, 3.0f);  // -2..1: a third in
  place(items[2], 2.0f, 1.0f);
  place(items[3], 2.0f, 0.0f);   // no area
  // The height is cleared apart because place sets it to 1.
  items[3]->Size = {0.0f, 0.0f};
  const host::Rect rect = host::Rect::MinMaxRect(0.0f, -5.0f, 4.0f, 5.0f);
  // The share is the covered part of the item's own area, and the minimum itself passes: half has
  // 1 of 2 units inside, exactly 0.5. Third has 1 of 3 and fails, and the item without area fails
  // although its centre is inside.
  EXPECT_EQ(Joined(Session::FilterItemsByRect(items, rect, 0.5f)), "half,inside");
  EXPECT_EQ(Joined(Session::FilterItemsByRect(items, rect, 1.0f)), "inside");
  // With a minimum of zero even the item without area passes.
  EXPECT_EQ(Joined(Session::FilterItemsByRect(items, rect, 0.0f)), "half,third,inside,empty");

  OtherItem& other = AddItem<OtherItem>("other", nullptr);
  other.Name = "other";
  items.push_back(&other);
  std::vector<OtherItem*> others;
  EXPECT_EQ(Session::FilterItemsByType(&items, others), (std::vector<OtherItem*>{&other}));
  std::vector<SessionItem*> rest;
  // The counterpart of FilterItemsByType: what is left keeps its order.
  EXPECT_EQ(Joined(Session::RemoveItemsByType<OtherItem>(&items, rest)), "half,third,inside,empty");
  std::vector<SessionItem*> untouched = Items("x");
  // A null source leaves the passed list as it was.
  EXPECT_EQ(Joined(Session::RemoveItemsByType<OtherItem, SessionItem>(nullptr, untouched)), "x");

  Session::ItemsByNameMap byName;
  std::vector<SessionItem*> repeated = Items("p,q,p");
  Session::GetItemsByName(&repeated, byName);
  EXPECT_EQ(byName.size(), 2u);
  // For a repeated name the first item stays in the map, so the second p is dropped.
  EXPECT_EQ(*byName.Find("p"), repeated[0]);
  std::vector<SessionItem*> fromMap;
  EXPECT_EQ(Joined(Session::GetItems(&byName, fromMap)), "p,q");
}

// Covers the typed list of sources and how many items a slice makes for a requested count.
TEST_F(QueryTest, TypedSourcesAndLoadingSeveralItemsFromASlice) {
  Source("tree");
  Source<OtherItem>("rock");
  TestSlice& limited = Slice("limited", "tree");
  limited.ItemsNumber = 5;
  TestSlice& open = Slice("open", "tree");
  open.ItemsNumber = 0;
  session->SetState(States::Loading);
  std::vector<OtherItem*> rocks;
  // Only sources of the list's element type are collected, so tree is left out.
  EXPECT_EQ(Joined(session->GetItemSources(rocks)), "rock");

  EXPECT_EQ(session->LoadItems(&limited, 3).size(), 3u);
  // A count of -1 takes what the limit leaves, here 5 - 3 = 2. The slice with ItemsNumber 0 on the
  // next line makes a single item for the same count.
  EXPECT_EQ(session->LoadItems(&limited, -1).size(), 2u);
  EXPECT_EQ(session->LoadItems(&open, -1).size(), 1u);
  TestSlice& again = Slice("again", "tree");
  again.ItemsNumber = 5;
  session->LoadItems(&again, 3);
  // A request above the remainder is cut down: 3 of 5 are made, so asking for 4 yields 2.
  EXPECT_EQ(session->LoadItems(&again, 4).size(), 2u);
  EXPECT_TRUE(session->LoadItems<OtherItem>(nullptr, 2).empty());

  const std::vector<SessionItem*> made = limited.ItemsCreated();
  std::vector<TraceItem*> upToSecond;
  std::vector<TraceItem*> created;
  std::vector<TestSlice*> slices{&limited};
  session->GetItemsBySlices(slices, created);
  EXPECT_EQ(created.size(), 5u);
  // Gives the items made before the one passed, without that one: for the second item, just the
  // first.
  std::vector<SessionItem*> first = limited.GetItemsCreated(made[1]);
  EXPECT_EQ(first, (std::vector<SessionItem*>{made[0]}));
}

// Sets up three slices that share filter f, one of them already used up, on a small slices map.
class SliceQueryTest : public QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    // Map size and unit are set before the session goes to Loading, as are the slices and their
    // filters. The map is centred on the origin, so a width of 10 runs from -5 to 5 and a height
    // of 6 from -3 to 3.
    session->SlicesMapSize = {10.0f, 6.0f};
    session->SlicesMapUnit = {3.0f, 3.0f};  // 5 x 3 cells of 2 x 2 from (-5, -3)
    Source("tree");
    full = &Slice("full", "tree", {-4.0f, -2.0f});  // cell (0, 0)
    full->MoreFilters = "f";
    full->ItemsNumber = 1;
    wide = &Slice("wide", "tree", {0.0f, 0.0f});  // 4 x 2 over cells (1..3, 1) partly
    wide->Size = {4.0f, 2.0f};
    wide->MoreFilters = "f";
    wide->ItemsNumber = 0;
    small = &Slice("small", "tree", {0.0f, 0.0f});
    small->MoreFilters = "f,g";
    session->SetState(States::Loading);
    session->LoadItem(full);  // full can make no more
  }
  // Plain pointers to slices that the fixture makes; SetUp fills them afresh for each test.
  TestSlice* full = nullptr;
  TestSlice* wide = nullptr;
  TestSlice* small = nullptr;
};

// The expected names are numbered in the order in which SetUp makes the slices: full is tree-0,
// wide is tree-1 and small is tree-2.
TEST_F(SliceQueryTest, SlicesOfFilters) {
  SessionFilter* f = session->GetFilter("f");
  std::vector<SessionItemSlice*> slices;
  // Full carries f too but is absent, because it has already made its single item.
  EXPECT_EQ(Joined(session->GetFilterSlices(f, slices)), "tree-1,tree-2");
  std::vector<SessionItemSlice*> byName;
  EXPECT_EQ(Joined(session->GetFilterSlices("never", byName)), "");
  // The lookup by name above must not create the filter it fails to find.
  EXPECT_EQ(session->GetFilter("never"), nullptr);
  EXPECT_EQ(session->GetFilterSlice(f, 1), small);
  // The index counts f's remaining slices, wide and small, so 2 is already past the end.
  EXPECT_EQ(session->GetFilterSlice(f, 2), nullptr);
  EXPECT_EQ(session->GetFilterSlicesByName(f).size(), 2u);
  std::vector<SessionItemSlice*> all{full, wide, small};
  // The static form goes by the filters of each slice in the list, so the used-up full still
  // counts as a member here.
  EXPECT_EQ(Joined(Session::FilterSlices(all, f)), "tree-0,tree-1,tree-2");
  EXPECT_EQ(Joined(Session::FilterSlices(all, session->GetFilter("g"))), "tree-2");
  std::vector<SessionItemSlice*> result{full};
  const std::vector<SessionItemSlice*>* missing = nullptr;
  // With no source, Inclusive adds f's remaining slices, wide and small, to the full already in
  // the list.
  EXPECT_EQ(Joined(session->FilterSlices(f, missing, result, Filter::Inclusive)), "tree-0,tree-1,tree-2");
  std::vector<SessionItemSlice*> source{full, small};
  std::vector<SessionItemSlice*> fresh;
  // Here full counts as a non-member, unlike in the static form above: the session's form goes by
  // the slices f still offers, and full is no longer among them.
  EXPECT_EQ(Joined(session->FilterSlices(f, &source, fresh, Filter::Exclusive)), "tree-0");

  std::vector<SessionItemSlice*> empty;
  std::vector<SessionItemSlice*> kept{wide};
  EXPECT_EQ(Joined(Session::CopySlices(&empty, kept, Copy::New)), "tree-1");
  // As with items, an empty source is ignored under New but leaves nothing under Filter.
  EXPECT_EQ(Joined(Session::CopySlices(&empty, kept, Copy::Filter)), "");
  std::vector<SessionItemSlice*> mine;
  // Without a source the session's own slices are listed, the used-up one included.
  EXPECT_EQ(Joined(session->GetSlices(missing, mine)), "tree-0,tree-1,tree-2");
  OrderedDictionary<int, SessionItemSlice*> byID;
  Session::GetSlicesByID(&all, byID);
  EXPECT_EQ(byID.size(), 3u);
}

TEST_F(SliceQueryTest, SlicesByRectangleTypedAndNot) {
  std::vector<SessionItemSlice*> all{full, wide, small};
  std::vector<TestSlice*> typed{full, wide, small};
  const host::Rect aroundFull = host::Rect::MinMaxRect(-5.0f, -3.0f, -3.0f, -1.0f);
  EXPECT_EQ(Joined(Session::FilterSlicesByRect(all, aroundFull, 1.0f)), "tree-0");
  // The same rectangle and minimum that find full in the untyped list find nothing in the typed
  // one.
  EXPECT_EQ(Joined(Session::FilterSlicesByRect(typed, aroundFull, 1.0f)), "");
}

// Wide spans -2..2 by -1..1, an area of 8, and the square from -1 to 1 covers 4 of it. So a
// minimum of 0.5 lets it through and 0.6 does not, while small lies fully inside.
TEST_F(SliceQueryTest, SlicesFromTheMap) {
  struct Case {
    host::Rect rect;
    float overlappingMin;
    // Slices already in the list stay in front and are not added again: small, full becomes small,
    // full, wide. Full stays when it is passed in, although the map itself would not offer it.
    std::vector<TestSlice*> passed;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {host::Rect::MinMaxRect(20.0f, 20.0f, 30.0f, 30.0f), -1.0f, {full}, "tree-0"},  // outside: unchanged
      {host::Rect::MinMaxRect(-1.0f, -1.0f, 1.0f, 1.0f), -1.0f, {}, "tree-1,tree-2"},  // one cell
      {host::Rect::MinMaxRect(-3.0f, -3.0f, 5.0f, 3.0f), -1.0f, {}, "tree-1,tree-2"},  // many cells, once each
      {host::Rect::MinMaxRect(-1.0f, -1.0f, 1.0f, 1.0f), 0.6f, {}, "tree-2"},          // wide is half in
      {host::Rect::MinMaxRect(-1.0f, -1.0f, 1.0f, 1.0f), 0.5f, {}, "tree-1,tree-2"},
      {host::Rect::MinMaxRect(-5.0f, -3.0f, -3.0f, -1.0f), -1.0f, {}, ""},             // full made its item
      {host::Rect::MinMaxRect(-1.0f, -1.0f, 1.0f, 1.0f), -1.0f, {small, full}, "tree-2,tree-0,tree-1"},
  };
  for (const Case& c : cases) {
    std::vector<TestSlice*> slices = c.passed;
    EXPECT_EQ(Joined(session->GetSlicesFromMap(c.rect, c.overlappingMin, slices)), c.expected)
        << c.rect.x << "," << c.rect.y << " min " << c.overlappingMin;
  }
}

// Runs the filter-list helpers over one source that holds red twice. Matching ignores case, a
// match is added only once, and blank text leaves the result untouched. Under Exclusive the
// filters that do not match are added: for "r" these are big and place.counting.
TEST_F(QueryTest, FilterListOperations) {
  std::vector<SessionFilter*> source;
  session->SeekFilters("red,big,place.counting,green,red", source);
  source.push_back(source[0]);  // red twice
  struct Case {
    // Chooses the helper to call; the "map" rows do not use the text.
    const char* how;
    const char* text;
    Filter operand;
    const char* before;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"prefix", "  ", Filter::New, "zz", "zz"},
      {"prefix", "RE", Filter::New, "zz", "red"},
      {"suffix", ".COUNTING", Filter::Inclusive, "zz", "zz,place.counting"},
      {"part", "e", Filter::Exclusive, "big", "big"},
      {"part", "r", Filter::Exclusive, "zz", "zz,big,place.counting"},
      {"part", "g", Filter::Inclusive, "big", "big,place.counting,green"},
      {"map", "", Filter::New, "zz", "red,green"},
      {"map", "", Filter::Exclusive, "zz", "zz,big,place.counting"},
  };
  Session::FiltersByNameMap redGreen;
  redGreen.TryAdd("red", session->GetFilter("red"));
  redGreen.TryAdd("green", session->GetFilter("green"));
  for (const Case& c : cases) {
    std::vector<SessionFilter*> result;
    // SeekFilters also provides zz, which is not in the source, so its presence afterwards shows
    // whether the old contents were kept or replaced.
    session->SeekFilters(c.before, result);
    const std::string how = c.how;
    if (how == "prefix") Session::FilterFiltersByPrefix(source, c.text, result, c.operand);
    if (how == "suffix") Session::FilterFiltersBySuffix(source, c.text, result, c.operand);
    if (how == "part") Session::FilterFiltersByPart(source, c.text, result, c.operand);
    if (how == "map") Session::FilterFilters(source, redGreen, result, c.operand);
    EXPECT_EQ(Joined(result), c.expected) << c.how << " " << c.text << " " << static_cast<int>(c.operand);
  }
  std::vector<SessionFilter*> empty;
  EXPECT_FALSE(Session::IsAnyFiltersByPrefix(&empty, "re"));
  EXPECT_TRUE(Session::IsAnyFiltersByPrefix(&source, "RE"));
  EXPECT_TRUE(Session::IsAnyFiltersBySuffix(&source, "ing"));
  // Blank text matches nothing, in line with the first row of the table; a null list gives false
  // as well.
  EXPECT_FALSE(Session::IsAnyFiltersByPart(&source, " "));
  EXPECT_FALSE(Session::IsAnyFiltersByPart(nullptr, "r"));

  std::vector<SessionFilter*> distinct(source.begin(), source.begin() + 4);
  std::vector<SessionFilter*> single;
  // Without repeats the given list itself comes back by reference, so the addresses are compared.
  // Only a list with repeats, as on the next line, gives the shortened one.
  EXPECT_EQ(&Session::GetFiltersSingle(&distinct, single), &distinct);
  EXPECT_EQ(Joined(Session::GetFiltersSingle(&source, single)), "red,big,place.counting,green");
}

TEST_F(QueryTest, FiltersOfItemsAndGroupsByBaseName) {
  TraceItem& a = AddItem("a", predefined);
  a.Filters = "x,shared";
  TraceItem& b = AddItem("b", predefined);
  b.Filters = "shared,y";
  session->SetState(States::Loading);
  std::vector<TraceItem*> items{&a, &b};
  std::vector<SessionFilter*> filters;
  // Filters come in the order they are first met, and the one both items share is listed once.
  EXPECT_EQ(Joined(Session::GetFiltersOfItems(&items, filters)), "x,shared,y");

  // The base name ends at the first dot after the prefix, so lvl.a.x with the prefix "lvl."
  // belongs to lvl.a. A dot at the very start does not split the name, which keeps .hidden whole.
  struct Case {
    const char* names;
    const char* prefix;
    std::map<std::string, std::string> groups;
    // Groups must come in order of first appearance. The std::map above sorts its keys and cannot
    // show that, so the order is stated apart.
    const char* order;
  };
  const std::vector<Case> cases = {
      {"enemy.big,enemy.small,tree", "", {{"enemy", "enemy.big,enemy.small"}, {"tree", "tree"}}, "enemy,tree"},
      {"lvl.a.x,lvl.b", "lvl.", {{"lvl.a", "lvl.a.x"}, {"lvl.b", "lvl.b"}}, "lvl.a,lvl.b"},
      {".hidden", "", {{".hidden", ".hidden"}}, ".hidden"},
      {"tree,enemy.big", "", {{"tree", "tree"}, {"enemy", "enemy.big"}}, "tree,enemy"},
  };
  for (const Case& c : cases) {
    std::vector<SessionFilter*> list;
    session->SeekFilters(c.names, list);
    const auto groups = Session::GetFiltersByBaseName(&list, c.prefix);
    std::string order;
    for (const auto& [base, members] : groups) {
      order += (order.empty() ? "" : ",") + base;
      // An unexpected group makes at() throw and fails the test; a group that is missing shows up
      // in the order check below.
      EXPECT_EQ(Joined(members), c.groups.at(base)) << c.names;
    }
    EXPECT_EQ(order, c.order);
  }
  EXPECT_TRUE(Session::GetFiltersByBaseName(nullptr, "").empty());
}

}  // namespace
}  // namespace Zelvo::Session
