/*
 * Exercises session filters through a session built by the fixture: items are added as predefined,
 * the state goes to Loading, and then filters are sought, joined and left. Because membership is
 * stored twice, many tests end in ExpectBothSidesAgree, which compares the filter's arrays with
 * each member's own list. The later tests draw an item's in-game panel in one GUI pass and compare
 * the recorded labels as indented text. There, bit masks on the items decide which folds are open,
 * and simulated clicks change them.
 */
#include "framework/session/session_filter.h"

#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/session_test_fixture.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/math/vector2.h"
#include "host/render/debug_gui.h"
#include "host/render/debug_text.h"

namespace Zelvo::Session {
namespace {

using testing::OtherItem;
using testing::ErrorOf;
using testing::SessionFixture;
using testing::TestSlice;
using testing::TraceItem;
using States = Session::States;

// Writes a null entry as "<null>", so a wrong list shows up as a readable mismatch instead of a
// null access.
std::vector<std::string> NamesOf(const std::vector<SessionFilter*>& filters) {
  std::vector<std::string> names;
  for (const SessionFilter* filter : filters) names.push_back(filter ? filter->Name : "<null>");
  return names;
}

std::vector<std::string> NamesOf(const std::vector<SessionItem*>& items) {
  std::vector<std::string> names;
  for (const SessionItem* item : items) names.push_back(item ? item->Name : "<null>");
  return names;
}

class FilterTest : public SessionFixture {
 protected:
  // Loaded items named as given, placed in advance.
  std::vector<SessionItem*> LoadItems(const std::vector<std::string>& names) {
    // These refs hold the items until loading is done. The returned pointers own nothing, so they
    // stay valid only as long as something else keeps the items.
    std::vector<host::Ref<SessionItem>> refs;
    for (const std::string& name : names) refs.emplace_back(&AddItem(name, predefined));
    session->SetState(States::Loading);
    std::vector<SessionItem*> items;
    for (const auto& ref : refs) items.push_back(ref.get());
    return items;
  }

  // Both sides of the membership agree, and no filter is twice in a list.
  void ExpectBothSidesAgree(const std::vector<SessionItem*>& items) {
    // First direction: every used slot j of a filter must name a member whose pair k holds this
    // filter's ID and j. Pairs are stored flat, the ID at 2k and the position at 2k + 1.
    for (SessionFilter* filter : session->GetAllFilters()) {
      for (int j = 0; j < filter->ItemsNumber; ++j) {
        SessionItem* member = filter->Items[j].get();
        // A failed ASSERT leaves this helper only, not the calling test.
        ASSERT_NE(member, nullptr) << filter->Name << " " << j;
        const int k = filter->FilterIndicesInItems[j];
        ASSERT_GE(k, 0);
        ASSERT_LT(k, member->filtersNumber);
        EXPECT_EQ(member->filterIDAndIndices[2 * k], filter->ID) << filter->Name << " " << j;
        EXPECT_EQ(member->filterIDAndIndices[2 * k + 1], j) << filter->Name << " " << j;
      }
    }
    // Second direction: starting from the item catches a pair left behind in its list after the
    // filter has already dropped the item, which the first loop can't see.
    for (SessionItem* item : items) {
      std::vector<int> seen;
      for (int k = 0; k < item->filtersNumber; ++k) {
        SessionFilter* filter = session->GetFilter(item->filterIDAndIndices[2 * k]);
        ASSERT_NE(filter, nullptr);
        const int j = item->filterIDAndIndices[2 * k + 1];
        ASSERT_LT(j, filter->ItemsNumber);
        EXPECT_EQ(filter->Items[j].get(), item) << item->Name << " " << k;
        EXPECT_EQ(filter->FilterIndicesInItems[j], k) << item->Name << " " << k;
        // Counted before the ID is pushed, so a second pair with the same filter finds 1 here and
        // fails.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), filter->ID), 0);
        seen.push_back(filter->ID);
      }
    }
  }
};

TEST_F(FilterTest, NamesAreTrimmedAndLowerCasedAndIDsCountUp) {
  // Automatic IDs start at 1000000 and count up, while IDs passed to AddFilter must lie below
  // that, so the two ranges can't collide.
  SessionFilter* red = session->SeekFilter("  Red ");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Name, "red");
  EXPECT_EQ(red->ID, 1000000);
  EXPECT_EQ(session->SeekFilter("RED"), red);
  // The name already exists, so the same filter comes back and the 7 is ignored.
  EXPECT_EQ(session->AddFilter("red", 7), red);
  EXPECT_EQ(red->ID, 1000000);
  EXPECT_EQ(session->SeekFilter("big blue")->ID, 1000001);
  EXPECT_EQ(session->GetFilter("Big Blue")->Name, "big blue");
  EXPECT_EQ(session->SeekFilter("   "), nullptr);
  EXPECT_EQ(session->SeekFilterID(""), -1);
  EXPECT_EQ(session->GetFilter("green"), nullptr);
  EXPECT_EQ(session->GetFilter(-1), nullptr);
  EXPECT_EQ(session->GetFilter(1000000), red);
  EXPECT_EQ(session->GetFilterID("nothing"), -1);
  EXPECT_EQ(red->ToString(), "Filter:red");

  // The message shows the name already lower-cased. The lookup that follows proves that a refused
  // add leaves no filter behind.
  EXPECT_EQ(ErrorOf([&] { session->AddFilter("X", 1000000); }),
            "Session: AddFilter( x, 1000000): Invalid ID, must be under 1000000");
  EXPECT_EQ(session->GetFilter("x"), nullptr);
  // 999999 is the highest ID that AddFilter takes; using it again for "y" must fail because "x"
  // owns it.
  EXPECT_EQ(session->AddFilter("x", 999999)->ID, 999999);
  EXPECT_NE(ErrorOf([&] { session->AddFilter("y", 999999); }), "no error");
  EXPECT_EQ(session->GetFilter("y"), nullptr);
  // The three are red, big blue and x; neither the refused adds nor the plain lookups created one.
  EXPECT_EQ(session->GetAllFilters().size(), 3u);
}

TEST_F(FilterTest, FilterTexts) {
  std::vector<SessionFilter*> filters;
  // Empty and blank pieces are dropped, and "A" becomes "a", which is already listed, so five
  // pieces give two filters.
  session->SeekFilters("a,,b , ,A", filters);
  EXPECT_EQ(NamesOf(filters), (std::vector<std::string>{"a", "b"}));
  session->SeekFilters(" ", filters);
  // The list is added to, not replaced: "a" is already there, so only "c" is appended.
  session->SeekFilters("c,a", filters);
  EXPECT_EQ(NamesOf(filters), (std::vector<std::string>{"a", "b", "c"}));
  std::vector<SessionFilter*> known;
  // GetFilters only looks names up, so "zz" is skipped and not created, unlike with SeekFilters.
  session->GetFilters("a,zz", known);
  EXPECT_EQ(NamesOf(known), (std::vector<std::string>{"a"}));
  EXPECT_EQ(session->GetFilter("zz"), nullptr);

  std::vector<SessionFilter*> redBig{session->SeekFilter("red"), session->SeekFilter("big")};
  std::vector<SessionFilter*> none;
  struct TextCase {
    std::string result;
    std::string expected;
  };
  // Adding filters trims the text and puts a comma after each name, but with no filters the text
  // comes back untouched, blanks included. Merging trims both sides and keeps duplicates, so "a,b"
  // with "b" gives "a,b,b"; a blank text merged with no value yields no value.
  const std::vector<TextCase> texts = {
      {Session::AddFiltersToText(&redBig, " a "), "a,red,big,"},
      {Session::AddFiltersToText(&redBig, ""), "red,big,"},
      {Session::AddFiltersToText(&none, " a "), " a "},
      {Session::AddFiltersToText(nullptr, " a "), " a "},
      {Session::MergeFiltersText(" a ", "   ").value_or("<missing>"), "a"},
      {Session::MergeFiltersText(" a ", " b").value_or("<missing>"), "a,b"},
      {Session::MergeFiltersText("", " b ").value_or("<missing>"), "b"},
      {Session::MergeFiltersText("a,b", "b").value_or("<missing>"), "a,b,b"},
      {Session::MergeFiltersText("   ", std::nullopt).value_or("<missing>"), "<missing>"},
  };
  for (const TextCase& c : texts) EXPECT_EQ(c.result, c.expected);

  struct DefinedCase {
    const char* text;
    const char* name;
    bool isPrefix;
    bool expected;
  };
  // A match must start at the beginning of the text or right after a comma, and must also end at a
  // comma or the end unless isPrefix is set. Outer blanks are ignored but inner ones count, so
  // "red, blue" doesn't define "blue". In "blueblue,blue" the search has to go on past the first
  // failed hit.
  const std::vector<DefinedCase> defined = {
      {"Red,Blue", "blue", false, true},      {"red,blueish", "blue", false, false},
      {"red,blueish", "blue", true, true},    {"red, blue", "blue", false, false},
      {"redblue", "blue", true, false},       {" blue ", "BLUE", false, true},
      {"blueblue,blue", "blue", false, true}, {"", "blue", false, false},
      {"blue", "", false, false},
  };
  for (const DefinedCase& c : defined) {
    EXPECT_EQ(Session::IsFilterDefinedInFilters(c.text, c.name, c.isPrefix), c.expected)
        << c.text << " / " << c.name << " / " << c.isPrefix;
  }
}

TEST_F(FilterTest, TheWorkedSequence) {
  const std::vector<SessionItem*> items = LoadItems({"x", "y"});
  SessionItem* x = items[0];
  SessionItem* y = items[1];
  SessionFilter* a = session->SeekFilter("a");
  SessionFilter* b = session->SeekFilter("b");
  session->AddFilterToItem(x, a);
  session->AddFilterToItem(y, a);
  session->AddFilterToItem(x, b);
  session->AddFilterToItem(x, a);  // twice is harmless
  EXPECT_EQ(a->ItemsNumber, 2);
  EXPECT_EQ(a->Items[0].get(), x);
  EXPECT_EQ(a->Items[1].get(), y);
  EXPECT_EQ((std::vector<int>{a->FilterIndicesInItems[0], a->FilterIndicesInItems[1]}), (std::vector<int>{0, 0}));
  EXPECT_EQ(b->Items[0].get(), x);
  // The 1 is the place of b in x's own list, where a holds 0; x itself is at 0 in b.
  EXPECT_EQ(b->FilterIndicesInItems[0], 1);
  EXPECT_EQ(NamesOf(x->GetFilters()), (std::vector<std::string>{"a", "b"}));

  // Two gaps are filled at once: y moves from 1 to 0 in a, and b moves from 1 to 0 in x's list.
  // Each move must also correct the index kept on the other side.
  session->RemoveFilterFromItem(x, a);
  EXPECT_EQ(NamesOf(x->GetFilters()), (std::vector<std::string>{"b"}));
  EXPECT_EQ(b->FilterIndicesInItems[0], 0);
  EXPECT_EQ(a->ItemsNumber, 1);
  EXPECT_EQ(a->Items[0].get(), y);
  EXPECT_EQ(y->GetItemIndexInFilter(a), 0);
  // The freed slot is set to null and -1, so the filter keeps no reference to an item past
  // ItemsNumber.
  EXPECT_EQ(a->Items[1].get(), nullptr);
  EXPECT_EQ(a->FilterIndicesInItems[1], -1);
  ExpectBothSidesAgree(items);
}

TEST_F(FilterTest, LeavingMovesTheLastIntoTheGapOnBothSides) {
  const std::vector<SessionItem*> items = LoadItems({"x", "y", "z"});
  SessionItem* x = items[0];
  for (const char* name : {"a", "b", "c"}) x->AddFilter(name);
  // The list a, b, c becomes c, b: the last entry drops into slot 0. Leaving therefore doesn't
  // preserve the order of joining, and callers can't rely on it.
  x->RemoveFilter("A");
  EXPECT_EQ(NamesOf(x->GetFilters()), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(session->GetFilter("c")->FilterIndicesInItems[0], 0);
  EXPECT_EQ(session->GetFilter("b")->FilterIndicesInItems[0], 1);
  x->RemoveFilter("c");
  x->RemoveFilter("b");
  EXPECT_EQ(x->filtersNumber, 0);

  SessionFilter* f = session->SeekFilter("f");
  for (SessionItem* item : items) item->AddFilter(f);
  // The same rule on the filter's side: x leaves slot 0 of x, y, z, so z moves there and y stays
  // at 1.
  x->RemoveFilter(f);
  EXPECT_EQ(NamesOf(session->GetFilterItems(f)), (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(items[1]->GetItemIndexInFilter(f), 1);
  EXPECT_EQ(items[2]->GetItemIndexInFilter(f), 0);
  EXPECT_EQ(x->GetItemIndexInFilter(f), -1);
  x->RemoveFilter("never");  // looked up only
  EXPECT_EQ(session->GetFilter("never"), nullptr);
  ExpectBothSidesAgree(items);
}

TEST_F(FilterTest, RandomJoinsAndLeavesKeepBothSidesInAgreement) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("i" + std::to_string(i));
  const std::vector<SessionItem*> items = LoadItems(names);
  std::vector<SessionFilter*> filters;
  for (int i = 0; i < 6; ++i) filters.push_back(session->SeekFilter("f" + std::to_string(i)));
  // The fixed seed gives the same sequence on each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(41);
  for (int step = 0; step < 600; ++step) {
    SessionItem* item = items[random() % items.size()];
    SessionFilter* filter = filters[random() % filters.size()];
    // Read before the change, because joining twice or leaving a filter the item isn't in must
    // leave the count as it was.
    const bool wasMember = item->HasFilter(filter);
    const int membersBefore = filter->ItemsNumber;
    if (random() % 3 == 0) {
      session->RemoveFilterFromItem(item, filter);
      EXPECT_EQ(filter->ItemsNumber, membersBefore - (wasMember ? 1 : 0));
    } else {
      session->AddFilterToItem(item, filter);
      EXPECT_EQ(filter->ItemsNumber, membersBefore + (wasMember ? 0 : 1));
    }
    ExpectBothSidesAgree(items);
    // Stops at the first broken step, since the helper's ASSERTs don't end this test and later
    // steps would only repeat the damage.
    if (::testing::Test::HasFailure()) FAIL() << "at step " << step;
  }
}

TEST_F(FilterTest, ArraysGrowWithSpareRoom) {
  std::vector<std::string> names;
  for (int i = 0; i < 17; ++i) names.push_back("i" + std::to_string(i));
  const std::vector<SessionItem*> items = LoadItems(names);
  SessionFilter* f = session->SeekFilter("f");
  // Records each new array length. Seventeen items are just enough to see two growths: the
  // eleventh join takes 10 to 16, and the seventeenth takes 16 to 23.
  std::vector<std::size_t> lengths{f->Items.size()};
  for (SessionItem* item : items) {
    item->AddFilter(f);
    if (f->Items.size() != lengths.back()) lengths.push_back(f->Items.size());
  }
  EXPECT_EQ(lengths, (std::vector<std::size_t>{10, 16, 23}));
  // Both arrays of the filter must grow together, as they share the index j; unused slots of the
  // index array hold -1.
  EXPECT_EQ(f->FilterIndicesInItems.size(), 23u);
  EXPECT_EQ(f->FilterIndicesInItems[22], -1);

  SessionItem* x = items[0];
  EXPECT_EQ(x->filterIDAndIndices.size(), 26u);  // one filter: room for 13
  for (int i = 0; i < 13; ++i) x->AddFilter("g" + std::to_string(i));
  EXPECT_EQ(x->filterIDAndIndices.size(), 60u);  // the fourteenth: room for 30
  // Fourteen filters use pairs 0 to 13, so index 28 is the ID of the first spare pair.
  EXPECT_EQ(x->filterIDAndIndices[2 * 14], -1);
  ExpectBothSidesAgree(items);
}

TEST_F(FilterTest, ItemsJoinTheirDefinedFiltersOnLoadingAndLeaveOnRemoval) {
  TraceItem& tree = Source("tree");
  tree.Filters = "Wood";
  TestSlice& slice = Slice("s", "tree");
  slice.MoreFilters = "tall, green";
  TraceItem& rock = AddItem("rock", predefined);
  rock.Filters = " Stone , grey";
  OtherItem& plain = AddItem<OtherItem>("plain", predefined);
  session->SetState(States::Loading);
  EXPECT_EQ(NamesOf(rock.GetFilters()), (std::vector<std::string>{"stone", "grey"}));
  EXPECT_EQ(plain.filtersNumber, 0);
  EXPECT_EQ(tree.filtersNumber, 0);  // a source joins nothing
  // A slice lists its own MoreFilters first and then those of its source, which is why "wood"
  // comes last.
  EXPECT_EQ(NamesOf(slice.Filters()), (std::vector<std::string>{"tall", "green", "wood"}));
  // The slice is registered with the filter on loading, before any item has been made from it.
  EXPECT_EQ(session->GetFilter("wood")->Slices.size(), 1u);
  SessionItem* made = session->LoadItem(&slice);
  ASSERT_NE(made, nullptr);
  // Its own text (copied from the source), then the slice's, then the source's.
  EXPECT_EQ(NamesOf(made->GetFilters()), (std::vector<std::string>{"wood", "tall", "green"}));
  // HasFilterDefined reads the item's own Filters text, while HasFilter asks for membership.
  // "tall" came from the slice, so the item is a member without having it in its text.
  EXPECT_TRUE(made->HasFilterDefined("WOOD", false));
  EXPECT_FALSE(made->HasFilterDefined("tall", false));
  EXPECT_TRUE(made->HasFilter("Tall"));

  // Fetched before the removal; the filter itself outlives its last member and simply becomes
  // empty.
  SessionFilter* stone = session->GetFilter("stone");
  session->RemoveItem(&rock);
  EXPECT_EQ(stone->ItemsNumber, 0);
  EXPECT_TRUE(session->GetFilterItems(stone).empty());
}

TEST_F(FilterTest, TheItemsOwnListOperations) {
  const std::vector<SessionItem*> items = LoadItems({"x"});
  SessionItem* x = items[0];
  x->AddFilter("lvl.a");
  x->AddFilter("lvl.b");
  x->AddFilter("tree");
  // A blank name joins nothing, so the count stays at three.
  x->AddFilter("  ");
  EXPECT_EQ(x->filtersNumber, 3);
  // The prefix is trimmed and lower-cased, and the first match in the item's list wins. A blank
  // prefix matches nothing rather than everything.
  EXPECT_EQ(x->GetFilterByPrefix(" LVL.")->Name, "lvl.a");
  EXPECT_EQ(x->GetFilterByPrefix(" "), nullptr);
  std::vector<SessionFilter*> found;
  EXPECT_EQ(NamesOf(x->GetFiltersByPrefix("lvl", found)), (std::vector<std::string>{"lvl.a", "lvl.b"}));
  EXPECT_EQ(x->GetFilter(2)->Name, "tree");
  EXPECT_EQ(x->GetFilter(3), nullptr);
  EXPECT_EQ(x->GetFilter("lvl.b")->Name, "lvl.b");
  SessionFilter* other = session->SeekFilter("other");
  // The filter exists in the session, but an item's lookup covers only the filters it belongs to.
  EXPECT_EQ(x->GetFilter("other"), nullptr);
  // An empty list gives false; otherwise one shared filter is enough, as the next check shows with
  // "tree".
  EXPECT_FALSE(x->HasFilter(std::vector<SessionFilter*>{}));
  EXPECT_TRUE(x->HasFilter(std::vector<SessionFilter*>{other, session->GetFilter("tree")}));
  // On an item, SeekFilter also joins the filter it finds or creates.
  SessionFilter* sought = x->SeekFilter("New");
  EXPECT_EQ(sought, session->GetFilter("new"));
  EXPECT_TRUE(x->HasFilter("new"));
  EXPECT_EQ(x->GetFilterIndexHere(nullptr), -1);
  EXPECT_EQ(x->ToString(), "x");
}

TEST_F(FilterTest, MembersOfFilters) {
  TraceItem& a = AddItem("a", predefined);
  OtherItem& b = AddItem<OtherItem>("b", predefined);
  TraceItem& c = AddItem("c", predefined);
  session->SetState(States::Loading);
  SessionFilter* f = session->SeekFilter("f");
  SessionFilter* g = session->SeekFilter("g");
  // The Items array starts with ten empty slots, so the bound to respect is ItemsNumber, not the
  // array's size.
  EXPECT_EQ(session->GetFilterItem(f, 0), nullptr);
  for (SessionItem* item : std::vector<SessionItem*>{&a, &b, &c}) item->AddFilter(f);
  c.AddFilter(g);
  a.AddFilter(g);
  EXPECT_EQ(session->GetFilterItem(f, 1), &b);
  // The typed index counts only members of that type: among a, b, c the TraceItems are a and c, so
  // 1 means c and 2 is past the end.
  EXPECT_EQ(session->GetFilterItem<TraceItem>(f, 1), &c);
  EXPECT_EQ(session->GetFilterItem<TraceItem>(f, 2), nullptr);
  EXPECT_EQ(session->GetFilterItem(f, 3), nullptr);
  std::vector<TraceItem*> traced;
  session->GetFilterItems(f, traced);
  EXPECT_EQ(traced, (std::vector<TraceItem*>{&a, &c}));

  std::vector<SessionFilter*> both{g, f};
  std::vector<SessionItem*> passed{&b};
  // Filters are walked in the given order without repeats: g gives c and a, then f adds only b.
  // The passed list keeps its single entry and doesn't put b first.
  const std::vector<SessionItem*> joined = session->GetFilterItems(&both, passed);
  EXPECT_EQ(NamesOf(joined), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(passed.size(), 1u);

  // Two members of one name: the map keeps the later, its typed form the earlier.
  c.Name = "a";
  // A rename isn't a membership change, so the by-name cache is emptied by hand before the lookup.
  f->ClearSnapshots();
  EXPECT_EQ(*session->GetFilterItemsByName(f).Find("a"), &c);
  EXPECT_EQ(*session->GetFilterItemsByNameOfKind<TraceItem>(f).Find("a"), &a);
  EXPECT_TRUE(session->GetFilterItemsByName(nullptr).empty());
}

// The panel drawn in one frame's GUI pass, one line per label, indented by
// one blank per tab; a click (GUI coordinates) when given.
class FilterPanelTest : public FilterTest {
 protected:
  void SetUp() override {
    FilterTest::SetUp();
    // The height must match the 600 used in Panel to turn the click's y around.
    host::Screen::SetSize(400, 600);
  }
  std::vector<std::string> Panel(SessionItem& item, const host::Vector2* clickAt = nullptr) {
    if (clickAt != nullptr) {
      // Mouse input counts y from the bottom and the GUI from the top, so GUI y 10 is fed as 590.
      // The click is fed before BeginFrame so that the pass below belongs to the frame that sees
      // it.
      host::InputFeed::MouseMove(host::Vector2(clickAt->x, 600.0f - clickAt->y));
      host::InputFeed::MouseDown(0);
    }
    host::Input::BeginFrame();
    const int id = host::DebugText::AddPass([&item] { item.OnGUIByInGameInspector(false); });
    host::DebugText::RunGuiPass();
    // The pass holds a reference to the item, so it is removed as soon as it has run.
    host::DebugText::RemovePass(id);
    if (clickAt != nullptr) {
      // Releasing the button and beginning another frame keeps this click from leaking into the
      // next Panel call.
      host::InputFeed::MouseUp(0);
      host::Input::BeginFrame();
    }
    std::vector<std::string> lines;
    // One tab is 15 units wide, so a label at x 30 gets two blanks.
    for (const host::DebugText::Label& label : host::DebugText::Recorded())
      lines.push_back(std::string(static_cast<std::size_t>(label.rect.x / 15.0f), ' ') + label.text);
    return lines;
  }
  // A point on the toggle of the panel's line `line` (0 for the first),
  // `tabs` tabs in.
  static host::Vector2 Line(int line, int tabs) {
    return host::Vector2(15.0f * static_cast<float>(tabs) + 5.0f,
                         (static_cast<float>(line) + 0.5f) * host::DebugGui::kLineHeight);
  }
};

TEST_F(FilterPanelTest, FoldsShowTheFiltersWithTheirCountsAndTheirMembersEntries) {
  TraceItem& tree = Source("tree");
  tree.Filters = "wood";
  TestSlice& slice = Slice("s", "tree");
  slice.MoreFilters = "tall";
  TraceItem& rock = AddItem("rock", predefined);
  rock.Filters = "Stone, tall";
  TraceItem& pebble = AddItem("pebble", predefined);
  pebble.Filters = "stone";
  session->SetState(States::Loading);
  ASSERT_EQ(NamesOf(rock.GetFilters()), (std::vector<std::string>{"stone", "tall"}));

  // In xFiltersOpenMask, bit 0 opens the list and bit k + 1 opens filter k, so 1 | 4 shows the
  // second filter's members. The counts are members and then slices: "tall: 1 / 1" is rock and the
  // slice s.
  const int inspectorBit = 1 << Common::Item::InspectorOpenBit;
  struct Case {
    const char* what;
    int mask;
    int pebbleInspector;
    std::vector<std::string> lines;
  } const cases[] = {
      {"all closed", 0, 0, {"[ ] Filters"}},
      {"a filter's bit alone opens nothing", 2, 0, {"[ ] Filters"}},
      {"the filters listed", 1, 0, {"[x] Filters", " [ ] stone: 2 / 0", " [ ] tall: 1 / 1"}},
      {"the first filter's members; the item never opens inside its own panel",
       1 | 2,
       inspectorBit,
       {"[x] Filters", " [x] stone: 2 / 0", "  [ ] rock::TraceItem", "  [x] pebble::TraceItem", "   [ ] Filters",
        " [ ] tall: 1 / 1"}},
      {"the second filter's members", 1 | 4, 0,
       {"[x] Filters", " [ ] stone: 2 / 0", " [x] tall: 1 / 1", "  [ ] rock::TraceItem"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rock.xFiltersOpenMask = c.mask;
    pebble.xInspectorOpenMask = c.pebbleInspector;
    EXPECT_EQ(Panel(rock), c.lines);
    // Drawing without a click must leave the mask alone.
    EXPECT_EQ(rock.xFiltersOpenMask, c.mask);
  }

  // Clicks set and clear the bits of their folds only.
  rock.xFiltersOpenMask = 0;
  pebble.xInspectorOpenMask = 0;
  const host::Vector2 filters = Line(0, 0), stone = Line(1, 1), pebbleEntry = Line(3, 2);
  Panel(rock, &filters);
  EXPECT_EQ(rock.xFiltersOpenMask, 1);
  Panel(rock, &stone);
  EXPECT_EQ(rock.xFiltersOpenMask, 1 | 2);
  Panel(rock, &pebbleEntry);
  EXPECT_EQ(pebble.xInspectorOpenMask, inspectorBit);
  Panel(rock, &filters);
  // Closing the list clears bit 0 but keeps stone's bit, so stone would be open again when the
  // list reopens.
  EXPECT_EQ(rock.xFiltersOpenMask, 2);
  EXPECT_EQ(Panel(rock), (std::vector<std::string>{"[ ] Filters"}));
}

TEST_F(FilterPanelTest, TwoItemsOpenInsideEachOthersPanelsDrawOnceEach) {
  const std::vector<SessionItem*> items = LoadItems({"rock", "pebble"});
  SessionItem& rock = *items[0];
  SessionItem& pebble = *items[1];
  rock.AddFilter("stone");
  pebble.AddFilter("stone");
  // Every fold is opened on both items, so only the drawing code's own guard ends the nesting.
  // Inside pebble's panel, rock's entry still shows as open but has nothing beneath it.
  for (SessionItem* item : items) {
    item->xFiltersOpenMask = 1 | 2;
    item->xInspectorOpenMask = 1 << Common::Item::InspectorOpenBit;
  }
  // Drawing rock inside pebble inside rock again would never end.
  EXPECT_EQ(Panel(rock), (std::vector<std::string>{"[x] Filters", " [x] stone: 2 / 0", "  [ ] rock::TraceItem",
                                                   "  [x] pebble::TraceItem", "   [x] Filters", "    [x] stone: 2 / 0",
                                                   "     [x] rock::TraceItem", "     [ ] pebble::TraceItem"}));
}

TEST_F(FilterPanelTest, TheThirtySecondFilterSharesTheFirstFoldBit) {
  const std::vector<SessionItem*> items = LoadItems({"x"});
  for (int i = 0; i < 32; ++i) items[0]->AddFilter("f" + std::to_string(i));
  // With bit k + 1 for filter k, f31 would need bit 32, which wraps round to bit 0 of the 32-bit
  // mask. The value 1 thus opens both the list and f31, and no other filter.
  items[0]->xFiltersOpenMask = 1;
  const std::vector<std::string> lines = Panel(*items[0]);
  ASSERT_EQ(lines.size(), 34u);  // the fold, 32 filters, f31's one member
  EXPECT_EQ(lines[1], " [ ] f0: 1 / 0");
  EXPECT_EQ(lines[32], " [x] f31: 1 / 0");
  EXPECT_EQ(lines[33], "  [ ] x::TraceItem");
}

}  // namespace
}  // namespace Zelvo::Session
