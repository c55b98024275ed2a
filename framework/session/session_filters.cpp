/*
 * Keeps a session's registry of filters, the links between items and filters, and queries over
 * filter lists. Registry lookups by name go through FilterNameFix, so callers may vary case and
 * outer blanks. A link is stored twice: the filter holds the item and the item's entry number,
 * while the item holds the filter's ID and its slot in the filter. AddFilterToItem and
 * RemoveFilterFromItem on the session drive a change, calling the item's callbacks to update the
 * other half; both halves must stay in step. Item calls such as LoadFilters and RemoveFilters end
 * in these two methods.
 */
#include <algorithm>
#include <string>
#include <unordered_set>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/errors.h"
#include "framework/session/session.h"
#include "framework/session/session_filter.h"
#include "framework/session/session_item.h"
#include "framework/session/session_item_slice.h"
#include "framework/common/globals.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/render/debug_gui.h"
#include "host/text/number_format.h"

namespace Zelvo::Session {

using Kestav::GameCore::InvalidOperationError;

namespace {

// Thrown when a stored slot or entry number lies beyond the count in use, which means that the
// item's half and the filter's half of a link no longer match.
constexpr const char* kWrongItemIndex = "Wrong session item index stored for filter!";

bool IsBlank(std::string_view text) { return Common::Toolkit::detail::TrimView(text).empty(); }

// substr clamps its length to the text, so a text shorter than the prefix compares unequal and
// needs no length check of its own.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// ---- name rule and registry ----

std::string Session::FilterNameFix(std::string_view filterName) {
  // Gives the canonical form under which filters are stored and found. Blank input gives an empty
  // string, which callers treat as "no name". The text is trimmed as UTF-8, lower-cased as Unicode
  // and turned back to UTF-8, so letters outside ASCII are folded too.
  const std::string_view trimmed = Common::Toolkit::detail::TrimView(filterName);
  if (trimmed.empty()) return {};
  // The length is passed explicitly because a trimmed view need not end at a null character.
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(trimmed.data(), static_cast<int32_t>(trimmed.size())));
  // The root locale keeps the result independent of the user's language. Under Turkish rules, for
  // example, "I" would become a dotless i, and the same name would give different keys on
  // different machines.
  unicode.toLower(icu::Locale::getRoot());
  std::string lowered;
  unicode.toUTF8String(lowered);
  return lowered;
}

// Registers a filter, or returns the one already held under the same canonical name. A negative
// filterID asks for a number from the session's counter. A blank name gives null; an ID that is
// too high or already taken throws before any container is changed.
SessionFilter* Session::AddFilter(const std::string& filterName, int filterID) {
  const std::string name = FilterNameFix(filterName);
  if (name.empty()) return nullptr;
  // The name decides before the ID is looked at: adding a known name with another ID returns the
  // known filter with its old ID and raises no error.
  if (SessionFilter* known = GetFilter(name)) return known;
  // This bound applies to IDs chosen by the caller. It must come before the next step, since
  // numbers drawn from the counter are not meant to pass through it.
  if (filterID >= uniqueFilterIDIndexFirst) {
    throw InvalidOperationError("Session: AddFilter( " + name + ", " + std::to_string(filterID) +
                                "): Invalid ID, must be under " + std::to_string(uniqueFilterIDIndexFirst));
  }
  if (filterID < 0) filterID = uniqueFilterIDIndex++;
  if (filtersByID.count(filterID) > 0) {
    throw InvalidOperationError("Session: AddFilter( " + name + ", " + std::to_string(filterID) +
                                "): the ID is held by " + filtersByID[filterID]->ToString());
  }
  // filtersOwned holds the ownership, and both maps keep raw pointers to the same object. The
  // object is allocated on its own, so its address stays valid when the vector grows.
  filtersOwned.push_back(std::make_unique<SessionFilter>(name, filterID));
  SessionFilter* filter = filtersOwned.back().get();
  filtersByID.emplace(filterID, filter);
  filtersByName.TryAdd(name, filter);
  return filter;
}

int Session::SeekFilterID(const std::string& filterName) {
  SessionFilter* filter = SeekFilter(filterName);
  return filter ? filter->ID : -1;
}

SessionFilter* Session::GetFilter(const std::string& filterName) const {
  const std::string name = FilterNameFix(filterName);
  if (name.empty()) return nullptr;
  SessionFilter* const* found = filtersByName.Find(name);
  return found ? *found : nullptr;
}

// Negative IDs mean "none" here, matching the -1 that SeekFilterID and GetFilterID return when
// there is no filter.
SessionFilter* Session::GetFilter(int filterID) const {
  if (filterID < 0) return nullptr;
  auto found = filtersByID.find(filterID);
  return found == filtersByID.end() ? nullptr : found->second;
}

int Session::GetFilterID(const std::string& filterName) const {
  SessionFilter* filter = GetFilter(filterName);
  return filter ? filter->ID : -1;
}

std::vector<SessionFilter*> Session::GetAllFilters() const {
  std::vector<SessionFilter*> filters;
  for (const auto& filter : filtersOwned) filters.push_back(filter.get());
  return filters;
}

// ---- filter texts ----

namespace {

// Splits a list at FiltersSplitChar1, resolves the parts through find and appends the results to
// filters in text order. Entries already in filters stay and count as seen, so one vector can
// collect from several texts without repeats. A part for which find gives null is dropped.
template <class Find>
std::vector<SessionFilter*>& ParseFilters(const std::string& filtersText, std::vector<SessionFilter*>& filters,
                                          Find&& find) {
  const std::string_view trimmed = Common::Toolkit::detail::TrimView(filtersText);
  if (trimmed.empty()) return filters;
  // Repeats are recognised by the resolved filter's Name, not by the part as written, so two
  // spellings that resolve to one filter add it once.
  std::unordered_set<std::string> names;
  for (const SessionFilter* filter : filters) {
    if (filter) names.insert(filter->Name);
  }
  std::size_t start = 0;
  // The bound is inclusive so that a text ending in a separator stops cleanly: start then equals
  // the size, the last part is empty and skipped, and start moves to size + 1. The same step ends
  // the loop after a last part without a separator.
  while (start <= trimmed.size()) {
    std::size_t end = trimmed.find(SessionFilter::FiltersSplitChar1, start);
    if (end == std::string_view::npos) end = trimmed.size();
    const std::string part(trimmed.substr(start, end - start));
    start = end + 1;
    if (part.empty()) continue;
    SessionFilter* filter = find(part);
    if (filter && names.insert(filter->Name).second) filters.push_back(filter);
  }
  return filters;
}

}  // namespace

std::vector<SessionFilter*>& Session::SeekFilters(const std::string& filtersText,
                                                  std::vector<SessionFilter*>& filters) {
  return ParseFilters(filtersText, filters, [this](const std::string& part) { return SeekFilter(part); });
}

std::vector<SessionFilter*>& Session::GetFilters(const std::string& filtersText,
                                                 std::vector<SessionFilter*>& filters) const {
  return ParseFilters(filtersText, filters, [this](const std::string& part) { return GetFilter(part); });
}

// Writes a separator after each added name, the last one included. Parsing the result still works
// because ParseFilters skips empty parts. With no filters to add, the text comes back exactly as
// given, not even trimmed.
std::string Session::AddFiltersToText(const std::vector<SessionFilter*>* filters, const std::string& filtersText) {
  if (!filters || filters->empty()) return filtersText;
  std::string text(Common::Toolkit::detail::TrimView(filtersText));
  if (!text.empty()) text += SessionFilter::FiltersSplitChar1;
  for (const SessionFilter* filter : *filters) {
    if (!filter) continue;
    text += filter->Name;
    text += SessionFilter::FiltersSplitChar1;
  }
  return text;
}

// Joins two optional lists while keeping "not set" apart from "empty". If the first is unset or
// blank, the second is returned as it is: unset plus blank gives an empty string, while blank plus
// unset gives nullopt. A separator is placed between them when both have content.
std::optional<std::string> Session::MergeFiltersText(const std::optional<std::string>& filtersText1,
                                                     const std::optional<std::string>& filtersText2) {
  auto trim = [](const std::optional<std::string>& text) -> std::optional<std::string> {
    if (!text) return std::nullopt;
    return std::string(Common::Toolkit::detail::TrimView(*text));
  };
  const std::optional<std::string> first = trim(filtersText1);
  const std::optional<std::string> second = trim(filtersText2);
  if (!first || first->empty()) return second;
  if (!second || second->empty()) return first;
  return *first + SessionFilter::FiltersSplitChar1 + *second;
}

// Searches the list text directly, without resolving filters, so it needs no session. A hit counts
// if it starts a part and, unless isPrefix is set, also ends one.
bool Session::IsFilterDefinedInFilters(const std::string& filtersText, const std::string& filterName, bool isPrefix) {
  if (filtersText.empty() || filterName.empty()) return false;
  const std::string text = FilterNameFix(filtersText);
  const std::string name = FilterNameFix(filterName);
  if (text.empty() || name.empty()) return false;
  // Take a list with the parts "redux" and "red", and the name "red". The hit at 0 starts a part,
  // but a "u" follows, so it counts just for isPrefix. Otherwise the search resumes at 3, finds
  // the hit at 6, which runs to the end of the text, and returns true.
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(name, from);
    if (at == std::string::npos) return false;
    const std::size_t after = at + name.size();
    const bool startsPart = at == 0 || text[at - 1] == SessionFilter::FiltersSplitChar1;
    const bool endsPart = after == text.size() || text[after] == SessionFilter::FiltersSplitChar1;
    if (startsPart && (isPrefix || endsPart)) return true;
    from = after;
  }
}

// ---- membership ----

void Session::AddFilterToItem(SessionItem* item, SessionFilter* filter) {
  // Links item and filter. The item records its half first and returns its entry number k; it
  // returns -1 if the link exists already, and then the filter must stay untouched or it would
  // list the item twice.
  if (!item || !filter) return;
  const int n = filter->ItemsNumber;
  const int k = item->OnItemIsAddingToFilter(filter, n);
  if (k < 0) return;
  // The two arrays run in parallel and must keep equal sizes. They grow by about a tenth plus
  // five: a filter with no members gets 5 slots, and when 5 are in use it gets (550 + 550) / 100 =
  // 11. ItemsNumber, not the vector size, tells how many slots are in use.
  if (static_cast<int>(filter->Items.size()) < n + 1) {
    const std::size_t grown = static_cast<std::size_t>((n * 110 + 550) / 100);
    filter->Items.resize(grown);
    filter->FilterIndicesInItems.resize(grown, -1);
  }
  filter->Items[n] = item;
  filter->FilterIndicesInItems[n] = k;
  filter->ItemsNumber = n + 1;
  filter->ClearSnapshots();
}

void Session::RemoveFilterFromItem(SessionItem* item, SessionFilter* filter) {
  // Unlinks item and filter by filling the gap with the last member, so member order is not
  // preserved. The item drops its half first and returns the slot j it held here; -1 means there
  // was no link.
  if (!item || !filter) return;
  const int j = item->OnItemIsRemovingFromFilter(filter, -1);
  if (j < 0) return;
  if (j >= filter->ItemsNumber) throw InvalidOperationError(kWrongItemIndex);
  const int last = filter->ItemsNumber - 1;
  // With three members and j = 0, the member in slot 2 moves to slot 0. Its own entry p still says
  // slot 2 and must be told 0, or its next removal would hit the wrong slot.
  if (j != last) {
    filter->Items[j] = filter->Items[last];
    const int p = filter->FilterIndicesInItems[last];
    filter->FilterIndicesInItems[j] = p;
    if (SessionItem* moved = filter->Items[j].get()) moved->OnItemIndexInFilterIsChanged(filter, p, j);
  }
  // The vacated slot is cleared even when nothing was moved, so that the filter does not go on
  // holding the item beyond ItemsNumber.
  filter->Items[last].reset();
  filter->FilterIndicesInItems[last] = -1;
  filter->ItemsNumber = last;
  filter->ClearSnapshots();
}

void Session::OnFilterIndexInItemIsChanged(SessionItem* item, SessionFilter* filter, int itemIndex,
                                           int newFilterIndexInItem) {
  // Called by an item that moved one of its entries while closing a gap. It stores the new entry
  // number in the filter that the moved entry belongs to, which is not the filter being removed.
  if (itemIndex < 0 || newFilterIndexInItem < 0 || !item || !filter) return;
  if (itemIndex >= filter->ItemsNumber) throw InvalidOperationError(kWrongItemIndex);
  filter->FilterIndicesInItems[itemIndex] = newFilterIndexInItem;
  filter->ClearSnapshots();
}

// ---- members of filters ----

const std::vector<SessionItem*>& Session::GetFilterItems(SessionFilter* filter) {
  // A null filter gets an empty list by reference. It is cleared on each such call and kept per
  // thread, so callers always have something valid to iterate.
  static thread_local std::vector<SessionItem*> none;
  if (!filter) {
    none.clear();
    return none;
  }
  // An empty snapshot means "not built yet", so a filter without members runs this short loop on
  // each call. The returned reference is the filter's own cache: take a copy before doing anything
  // that adds or removes members.
  if (filter->ItemsSnapshot.empty()) {
    for (int j = 0; j < filter->ItemsNumber; ++j) {
      if (SessionItem* item = filter->Items[j].get()) filter->ItemsSnapshot.push_back(item);
    }
  }
  return filter->ItemsSnapshot;
}

SessionItem* Session::GetFilterItem(SessionFilter* filter, int index) {
  if (!filter || index < 0) return nullptr;
  // The index counts entries of the snapshot, which leaves out slots with a null pointer. It can
  // therefore differ from the slot number in Items.
  const std::vector<SessionItem*>& members = GetFilterItems(filter);
  return index < static_cast<int>(members.size()) ? members[index] : nullptr;
}

std::vector<SessionItem*> Session::GetFilterItems(const std::vector<SessionFilter*>* filters,
                                                  std::vector<SessionItem*>& items) {
  if (!filters) return items;
  std::vector<SessionItem*> result;
  // An item in several of the filters is taken once, at its first appearance. Identity is the
  // item's Name, so a second item with the same name is left out as well.
  std::unordered_set<std::string> names;
  for (SessionFilter* filter : *filters) {
    if (!filter) continue;
    for (SessionItem* item : GetFilterItems(filter)) {
      if (names.insert(item->Name).second) result.push_back(item);
    }
  }
  return result;
}

const Session::ItemsByNameMap& Session::GetFilterItemsByName(SessionFilter* filter) {
  static thread_local ItemsByNameMap none;
  if (!filter) {
    none.Clear();
    return none;
  }
  // Built from the snapshot of GetFilterItems and, like it, treated as not yet built while empty.
  if (filter->ItemsByNameSnapshot.empty()) {
    for (SessionItem* item : GetFilterItems(filter)) filter->ItemsByNameSnapshot.Set(item->Name, item);
  }
  return filter->ItemsByNameSnapshot;
}

// ---- the item's side ----

int SessionItem::OnItemIsAddingToFilter(SessionFilter* filter, int indexInFilter) {
  // Records the item's half of a new link and returns its entry number, or -1 for a null filter or
  // an existing link. An entry k takes two neighbouring ints in filterIDAndIndices, starting at 2
  // * k: the filter's ID and this item's slot in that filter, placed by the two offsets.
  if (!filter || GetFilterIndexHere(filter) >= 0) return -1;
  EnlargeFilters(1);
  const int k = filtersNumber;
  filterIDAndIndices[2 * k + filterIDAndIndices_offsetID] = filter->ID;
  filterIDAndIndices[2 * k + filterIDAndIndices_offsetIndexInFilter] = indexInFilter;
  ++filtersNumber;
  return k;
}

// Drops the item's half of a link and returns the slot the item held in the filter, which the
// caller needs to close the gap there. A filterIndex of -1 looks the entry up; any other value
// must point to an entry in use with this filter's ID, otherwise the result is -1 and nothing
// changes.
int SessionItem::OnItemIsRemovingFromFilter(SessionFilter* filter, int filterIndex) {
  if (!filter) return -1;
  int k = filterIndex;
  if (k == -1) k = GetFilterIndexHere(filter);
  if (k < 0 || k >= filtersNumber || filterIDAndIndices[2 * k + filterIDAndIndices_offsetID] != filter->ID) return -1;
  const int j = filterIDAndIndices[2 * k + filterIDAndIndices_offsetIndexInFilter];
  const int last = filtersNumber - 1;
  // The last entry fills the gap, as in the filter's arrays. With three entries and k = 0, entry 2
  // moves to 0, and the filter it names must learn that this item now keeps it at entry 0. Both
  // values are read before the old entry is wiped below.
  if (k != last) {
    const int movedID = filterIDAndIndices[2 * last + filterIDAndIndices_offsetID];
    const int movedIndex = filterIDAndIndices[2 * last + filterIDAndIndices_offsetIndexInFilter];
    filterIDAndIndices[2 * k + filterIDAndIndices_offsetID] = movedID;
    filterIDAndIndices[2 * k + filterIDAndIndices_offsetIndexInFilter] = movedIndex;
    if (Session* session = GetSession()) {
      session->OnFilterIndexInItemIsChanged(this, session->GetFilter(movedID), movedIndex, k);
    }
  }
  filterIDAndIndices[2 * last + filterIDAndIndices_offsetID] = -1;
  filterIDAndIndices[2 * last + filterIDAndIndices_offsetIndexInFilter] = -1;
  --filtersNumber;
  return j;
}

// The counterpart of OnFilterIndexInItemIsChanged: a filter has moved this item to another slot.
// Here filterIndex is the item's entry number, not a filter ID.
void SessionItem::OnItemIndexInFilterIsChanged(SessionFilter* filter, int filterIndex, int newItemIndexInFilter) {
  if (filterIndex < 0 || newItemIndexInFilter < 0 || !filter) return;
  if (filterIndex >= filtersNumber) throw Kestav::GameCore::InvalidOperationError(kWrongItemIndex);
  filterIDAndIndices[2 * filterIndex + filterIDAndIndices_offsetIndexInFilter] = newItemIndexInFilter;
}

void SessionItem::EnlargeFilters(int additionalFiltersNumber) {
  const int need = filtersNumber + additionalFiltersNumber;
  if (static_cast<int>(filterIDAndIndices.size()) / 2 >= need) return;
  // Capacity counts entries, and the vector holds twice as many ints. The first link asks for 1
  // and gets (125 + 1250) / 100 = 13 entries; the fourteenth asks for 14 and gets 30.
  const int capacity = (need * 125 + 1250) / 100;
  filterIDAndIndices.resize(static_cast<std::size_t>(capacity) * 2, 0);
  // Unused entries carry the ID -1, the same mark that removal leaves behind.
  for (int k = filtersNumber; k < capacity; ++k) filterIDAndIndices[2 * k + filterIDAndIndices_offsetID] = -1;
}

// Collects the filters named in this item's own text first, then lets its slice, if it has one,
// add to the same vector. Nothing is linked here; LoadFilters does that with the result.
std::vector<SessionFilter*>& SessionItem::OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters) {
  Session* session = GetSession();
  if (!session) return filters;
  session->SeekFilters(Filters, filters);
  if (SessionItemSlice* slice = Slice()) slice->OnItemIsGatheringDefinedFilters(filters);
  return filters;
}

std::vector<SessionFilter*> SessionItem::GatherDefinedFilters() {
  std::vector<SessionFilter*> filters;
  OnItemIsGatheringDefinedFilters(filters);
  return filters;
}

// Adds links and removes none. Calling it again is harmless, since AddFilterToItem ignores links
// that exist.
void SessionItem::LoadFilters() { AddFilters(GatherDefinedFilters()); }

void SessionItem::AddFilters(const std::vector<SessionFilter*>& filters) {
  Session* session = GetSession();
  if (!session) return;
  for (SessionFilter* filter : filters) session->AddFilterToItem(this, filter);
}

void SessionItem::RemoveFilters() {
  Session* session = GetSession();
  // Working from the last entry means that no entry of this item has to be moved. The two throws
  // keep the loop from running forever when an ID has no registered filter or a removal leaves the
  // count unchanged; without a session, an item that still has links ends in the first throw.
  while (filtersNumber > 0) {
    const int id = filterIDAndIndices[2 * (filtersNumber - 1) + filterIDAndIndices_offsetID];
    SessionFilter* filter = session ? session->GetFilter(id) : nullptr;
    if (!filter) throw Kestav::GameCore::InvalidOperationError("Wrong filter handling! Invalid filter ID at removing.");
    const int before = filtersNumber;
    session->RemoveFilterFromItem(this, filter);
    if (filtersNumber >= before) {
      throw Kestav::GameCore::InvalidOperationError("Wrong filter handling! Filter could not be removed from item.");
    }
  }
}

void SessionItem::AddFilter(SessionFilter* filter) {
  Session* session = GetSession();
  if (filter && session) session->AddFilterToItem(this, filter);
}

void SessionItem::AddFilter(const std::string& filterName) {
  Session* session = GetSession();
  if (IsBlank(filterName) || !session) return;
  session->AddFilterToItem(this, session->SeekFilter(filterName));
}

void SessionItem::RemoveFilter(SessionFilter* filter) {
  Session* session = GetSession();
  if (filter && session) session->RemoveFilterFromItem(this, filter);
}

// Uses the plain lookup rather than SeekFilter: an unknown name gives null, and
// RemoveFilterFromItem then does nothing.
void SessionItem::RemoveFilter(const std::string& filterName) {
  Session* session = GetSession();
  if (IsBlank(filterName) || !session) return;
  session->RemoveFilterFromItem(this, session->GetFilter(filterName));
}

// Despite returning a filter like a lookup, this also links the item to it if it is not linked
// yet.
SessionFilter* SessionItem::SeekFilter(const std::string& filterName) {
  Session* session = GetSession();
  if (!session) return nullptr;
  SessionFilter* filter = session->SeekFilter(filterName);
  if (filter && !HasFilter(filter)) session->AddFilterToItem(this, filter);
  return filter;
}

// Compares IDs over the entries in use and is the membership test that keeps a link from being
// added twice. The cost grows with the number of filters on the item.
int SessionItem::GetFilterIndexHere(const SessionFilter* filter) const {
  if (!filter) return -1;
  for (int k = 0; k < filtersNumber; ++k) {
    if (filterIDAndIndices[2 * k + filterIDAndIndices_offsetID] == filter->ID) return k;
  }
  return -1;
}

int SessionItem::GetItemIndexInFilter(const SessionFilter* filter) const {
  const int k = GetFilterIndexHere(filter);
  return k < 0 ? -1 : filterIDAndIndices[2 * k + filterIDAndIndices_offsetIndexInFilter];
}

bool SessionItem::HasFilter(const std::vector<SessionFilter*>& filters) const {
  return std::any_of(filters.begin(), filters.end(), [this](const SessionFilter* f) { return HasFilter(f); });
}

bool SessionItem::HasFilter(const std::string& filterName) const { return GetFilter(filterName) != nullptr; }

// Asks the Filters text, not the links. The two can differ, because adding or removing a link does
// not rewrite that text.
bool SessionItem::HasFilterDefined(const std::string& filterName, bool isPrefix) const {
  return Session::IsFilterDefinedInFilters(Filters, filterName, isPrefix);
}

// Gives the filter just when this item is linked to it; a filter that the session knows but the
// item lacks gives null.
SessionFilter* SessionItem::GetFilter(const std::string& filterName) const {
  Session* session = GetSession();
  SessionFilter* filter = session ? session->GetFilter(filterName) : nullptr;
  return filter && HasFilter(filter) ? filter : nullptr;
}

SessionFilter* SessionItem::GetFilter(int filterIndexHere) const {
  Session* session = GetSession();
  if (!session || filterIndexHere < 0 || filterIndexHere >= filtersNumber) return nullptr;
  return session->GetFilter(filterIDAndIndices[2 * filterIndexHere + filterIDAndIndices_offsetID]);
}

// Returns the first match in entry order. That order can change after a removal, since the last
// entry moves into the gap, so do not rely on which of several matches is returned.
SessionFilter* SessionItem::GetFilterByPrefix(const std::string& filterNamePrefix) const {
  const std::string prefix = Session::FilterNameFix(filterNamePrefix);
  if (prefix.empty()) return nullptr;
  for (int k = 0; k < filtersNumber; ++k) {
    SessionFilter* filter = GetFilter(k);
    if (filter && StartsWith(filter->Name, prefix)) return filter;
  }
  return nullptr;
}

std::vector<SessionFilter*>& SessionItem::GetFilters(std::vector<SessionFilter*>& filters) const {
  for (int k = 0; k < filtersNumber; ++k) {
    if (SessionFilter* filter = GetFilter(k)) filters.push_back(filter);
  }
  return filters;
}

std::vector<SessionFilter*>& SessionItem::GetFiltersByPrefix(const std::string& filterNamePrefix,
                                                             std::vector<SessionFilter*>& filters) const {
  const std::string prefix = Session::FilterNameFix(filterNamePrefix);
  if (prefix.empty()) return filters;
  // Matches are appended to what the caller passed in, with no check for repeats.
  for (int k = 0; k < filtersNumber; ++k) {
    SessionFilter* filter = GetFilter(k);
    if (filter && StartsWith(filter->Name, prefix)) filters.push_back(filter);
  }
  return filters;
}

// ---- filter-list queries ----

namespace {

template <class Test>
std::vector<SessionFilter*>& FilterFiltersBy(const std::vector<SessionFilter*>& sourceFilters,
                                             std::vector<SessionFilter*>& filters, Session::FilterOperands operand,
                                             Test&& test) {
  return detail::FilterByMembership(sourceFilters, filters, operand, true, test);
}

// The name tests of parts, prefixes and suffixes; a blank text leaves the
// result as it was, for every operand.
template <class Match>
std::vector<SessionFilter*>& FilterFiltersByText(const std::vector<SessionFilter*>& sourceFilters,
                                                 const std::string& text, std::vector<SessionFilter*>& filters,
                                                 Session::FilterOperands operand, Match&& match) {
  const std::string fixed = Session::FilterNameFix(text);
  if (fixed.empty()) return filters;
  return FilterFiltersBy(sourceFilters, filters, operand,
                         [&](const SessionFilter* filter) { return match(std::string_view(filter->Name), fixed); });
}

template <class Match>
bool IsAnyFiltersByText(const std::vector<SessionFilter*>* filters, const std::string& text, Match&& match) {
  // A blank text must be turned away here: an empty part is found in any name, so the tests below
  // would otherwise accept the first non-null filter.
  const std::string fixed = Session::FilterNameFix(text);
  if (!filters || fixed.empty()) return false;
  return std::any_of(filters->begin(), filters->end(), [&](const SessionFilter* filter) {
    return filter && match(std::string_view(filter->Name), fixed);
  });
}

bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }
// The size check must come first. For a shorter name the unsigned subtraction would wrap around,
// and substr would throw for a start beyond the end.
bool EndsWith(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace

std::vector<SessionFilter*>& Session::FilterFilters(const std::vector<SessionFilter*>& sourceFilters,
                                                    const FiltersByNameMap& filterFiltersByName,
                                                    std::vector<SessionFilter*>& filters,
                                                    FilterOperands filterOperands) {
  return FilterFiltersBy(sourceFilters, filters, filterOperands,
                         [&](const SessionFilter* filter) { return filterFiltersByName.Contains(filter->Name); });
}

std::vector<SessionFilter*>& Session::FilterFiltersByPart(const std::vector<SessionFilter*>& sourceFilters,
                                                          const std::string& filterNamePart,
                                                          std::vector<SessionFilter*>& filters,
                                                          FilterOperands filterOperands) {
  return FilterFiltersByText(sourceFilters, filterNamePart, filters, filterOperands, Contains);
}

std::vector<SessionFilter*>& Session::FilterFiltersByPrefix(const std::vector<SessionFilter*>& sourceFilters,
                                                            const std::string& filterNamePrefix,
                                                            std::vector<SessionFilter*>& filters,
                                                            FilterOperands filterOperands) {
  return FilterFiltersByText(sourceFilters, filterNamePrefix, filters, filterOperands, StartsWith);
}

std::vector<SessionFilter*>& Session::FilterFiltersBySuffix(const std::vector<SessionFilter*>& sourceFilters,
                                                            const std::string& filterNameSuffix,
                                                            std::vector<SessionFilter*>& filters,
                                                            FilterOperands filterOperands) {
  return FilterFiltersByText(sourceFilters, filterNameSuffix, filters, filterOperands, EndsWith);
}

std::vector<SessionFilter*>& Session::FilterFiltersByLanguage(const std::vector<SessionFilter*>& sourceFilters,
                                                              std::vector<SessionFilter*>& filters,
                                                              FilterOperands filterOperands) {
  // Without current globals the test is false for all filters, as if no name were a known
  // language.
  Common::Globals* globals = Common::Globals::Current();
  return FilterFiltersBy(sourceFilters, filters, filterOperands, [&](const SessionFilter* filter) {
    return globals && globals->HasLanguage(filter->Name);
  });
}

bool Session::IsAnyFiltersByPart(const std::vector<SessionFilter*>* filters, const std::string& filterNamePart) {
  return IsAnyFiltersByText(filters, filterNamePart, Contains);
}

bool Session::IsAnyFiltersByPrefix(const std::vector<SessionFilter*>* filters, const std::string& filterNamePrefix) {
  return IsAnyFiltersByText(filters, filterNamePrefix, StartsWith);
}

bool Session::IsAnyFiltersBySuffix(const std::vector<SessionFilter*>* filters, const std::string& filterNameSuffix) {
  return IsAnyFiltersByText(filters, filterNameSuffix, EndsWith);
}

std::vector<SessionFilter*>& Session::GetFilters(const FiltersByNameMap* filtersByName,
                                                 std::vector<SessionFilter*>& filters) {
  if (!filtersByName) return filters;
  for (const auto& [name, filter] : *filtersByName) filters.push_back(filter);
  return filters;
}

std::vector<SessionFilter*>& Session::GetFiltersSingle(std::vector<SessionFilter*>* sourceFilters,
                                                       std::vector<SessionFilter*>& filters) {
  return detail::SingleByName(sourceFilters, filters);
}

// Groups filters by the part of their name before the first FilterTag, skipping a leading prefix
// in that search. Null entries are left out, and a null list gives no groups. The prefix is
// compared as given, so it has to be in the lower-case form that filter names have.
OrderedDictionary<std::string, std::vector<SessionFilter*>> Session::GetFiltersByBaseName(
    const std::vector<SessionFilter*>* filters, const std::string& prefix) {
  OrderedDictionary<std::string, std::vector<SessionFilter*>> groups;
  if (!filters) return groups;
  for (SessionFilter* filter : *filters) {
    if (!filter) continue;
    const std::string& name = filter->Name;
    // Writing # for FilterTag: the name "x#a#b" with the prefix "x#" is searched from 2, finds the
    // tag at 3 and joins group "x#a"; with no prefix it joins "x". A name without a further tag,
    // or with the tag at position 0, forms its base from the whole name.
    const std::size_t from = !prefix.empty() && StartsWith(name, prefix) ? prefix.size() : 0;
    const std::size_t dot = name.find(FilterTag, from);
    const std::string base = dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
    if (std::vector<SessionFilter*>* group = groups.Find(base)) {
      group->push_back(filter);
    } else {
      groups.TryAdd(base, {filter});
    }
  }
  return groups;
}

namespace {

// Bit of a fold in xFiltersOpenMask; the mask holds 32 folds, later filters
// share the low bits again.
bool IsFoldOpen(int mask, int bit) { return (static_cast<unsigned>(mask) >> (bit % 32) & 1u) != 0; }
// The work is done on unsigned values so that setting bit 31 does not shift into the sign of an
// int. Bit 33 gives flag 1 << 1, the same as bit 1.
int WithFold(int mask, int bit, bool isOpen) {
  const unsigned flag = 1u << (bit % 32);
  const unsigned bits = static_cast<unsigned>(mask);
  return static_cast<int>(isOpen ? bits | flag : bits & ~flag);
}

// The panels being drawn, outermost first. Two items that share a filter
// can each be opened inside the other's panel; drawing an item again inside
// its own panel would never end, so the inner repeat stays empty.
std::vector<const SessionItem*>& PanelsBeingDrawn() {
  static std::vector<const SessionItem*> panels;
  return panels;
}

}  // namespace

// Draws the item's base panel, then a fold with its filters and, in each opened filter, the
// members. Members may draw panels of their own, which is how the same item can be reached again
// while it is still being drawn.
void SessionItem::OnGUIByInGameInspector(bool isEditor) {
  std::vector<const SessionItem*>& drawing = PanelsBeingDrawn();
  if (std::find(drawing.begin(), drawing.end(), this) != drawing.end()) return;
  drawing.push_back(this);
  // Takes the item off the list on each way out, the early return for a closed fold and exceptions
  // included. If it stayed there, the check above would suppress this item's panel from then on.
  struct PopOnExit {
    std::vector<const SessionItem*>& panels;
    ~PopOnExit() { panels.pop_back(); }
  } popOnExit{drawing};

  Common::Item::OnGUIByInGameInspector(isEditor);
  // Bit 0 belongs to the outer fold, and the filter at entry k uses bit k + 1. Fold state thus
  // follows the entry position: when a removal moves the last filter into a gap, it takes over the
  // fold of the one removed.
  const bool isOpen = host::DebugGui::Toggle(IsFoldOpen(xFiltersOpenMask, 0), "Filters");
  xFiltersOpenMask = WithFold(xFiltersOpenMask, 0, isOpen);
  if (!isOpen) return;
  Session* session = GetSession();
  OpenGUITab();
  for (int k = 0; k < filtersNumber; ++k) {
    SessionFilter* filter = GetFilter(k);
    if (filter == nullptr) continue;
    // The label shows the filter's name, its member count and its slice count, so both numbers can
    // be read with the fold closed.
    const std::string label = filter->Name + ": " + host::text::ToString(filter->ItemsNumber) + " / " +
                              host::text::ToString(filter->Slices.size());
    const bool isFilterOpen = host::DebugGui::Toggle(IsFoldOpen(xFiltersOpenMask, k + 1), label);
    xFiltersOpenMask = WithFold(xFiltersOpenMask, k + 1, isFilterOpen);
    // Skipping has to happen before the inner OpenGUITab, so that each opened tab is closed again.
    if (!isFilterOpen || session == nullptr) continue;
    OpenGUITab();
    // A copy: a member's panel reads the member caches of this filter too.
    const std::vector<SessionItem*> members = session->GetFilterItems(filter);
    for (SessionItem* member : members) member->OnGUIOnItemByGameInspector(isEditor, this);
    CloseGUITab();
  }
  CloseGUITab();
}

}  // namespace Zelvo::Session
