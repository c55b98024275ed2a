/*
 * Treats lists of items, slices and filters as sets keyed by name, with the shared work in
 * `detail` and thin Session templates on top. Results are mostly appended to a list the caller
 * passes in, and a null source usually means there is nothing to add. Some queries hand back that
 * same list by reference; the copy and filter queries return by value, and their return can differ
 * from the list passed in. Callers should therefore use the returned value. Slices found through
 * the map are the exception to naming: they are told apart by ID.
 */
#pragma once

// The set-style queries of a session over lists of its items, slices and
// filters; session.h includes them after the class.

#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "framework/session/session.h"
#include "framework/toolkit/toolkit_math.h"

namespace Zelvo::Session {

namespace detail {

// What makes two list entries the same for a query: their names.
inline std::string NameOf(const SessionItem* item) { return item->Name; }
inline std::string NameOf(const SessionFilter* filter) { return filter->Name; }
// The cast lets a const slice be asked for its name, so the helpers can take const entries for all
// three kinds.
inline std::string NameOf(const SessionItemSlice* slice) { return const_cast<SessionItemSlice*>(slice)->Name(); }

// Stops at the first name met twice. Null entries are skipped and never count as a repeat.
template <class T>
bool HasRepeatedNames(const std::vector<T*>& list) {
  std::unordered_set<std::string> names;
  for (const T* entry : list) {
    if (entry && !names.insert(NameOf(entry)).second) return true;
  }
  return false;
}

// The list itself when no name repeats, else `single` with the first entry
// of each name appended.
template <class T>
std::vector<T*>& SingleByName(std::vector<T*>* list, std::vector<T*>& single) {
  // The result refers either to `*list` or to `single`, so both must outlive its use. A list
  // without repeats comes back with its null entries; building `single` drops them.
  if (!list) return single;
  if (!HasRepeatedNames(*list)) return *list;
  std::unordered_set<std::string> names;
  for (T* entry : *list) {
    if (entry && names.insert(NameOf(entry)).second) single.push_back(entry);
  }
  return single;
}

// Sets every entry under its name unless the name is there already.
template <class T>
OrderedDictionary<std::string, T*>& NameMapInto(const std::vector<T*>* list, OrderedDictionary<std::string, T*>& byName) {
  if (!list) return byName;
  for (T* entry : *list) {
    // The first entry wins, also over later calls on the same map: adding x1 and then x2 under one
    // name keeps x1.
    if (entry) byName.TryAdd(NameOf(entry), entry);
  }
  return byName;
}

// The map is smaller than the list when the list holds nulls or repeated names; CopyByName relies
// on that difference.
template <class T>
OrderedDictionary<std::string, T*> NameMapOf(const std::vector<T*>& list) {
  OrderedDictionary<std::string, T*> byName;
  return NameMapInto(&list, byName);
}

// Appends in the dictionary's order and keeps what the list already held.
template <class T>
std::vector<T*>& ValuesInto(const OrderedDictionary<std::string, T*>* byName, std::vector<T*>& list) {
  if (!byName) return list;
  for (const auto& [name, entry] : *byName) list.push_back(entry);
  return list;
}

// Combines `source` with `result` by name. With result [a, b, c] and source [b, d], New gives [b,
// d], Add gives [a, b, c, d], Sub gives [a, c] and Filter gives [b]. New writes its outcome to
// `result`; Add, Sub and Filter deliver theirs in the returned list. An empty or null source
// changes nothing, except that Filter then clears `result`.
template <class T>
std::vector<T*> CopyByName(const std::vector<T*>* source, std::vector<T*>& result, Session::CopyOperands operand) {
  using Op = Session::CopyOperands;
  const bool isEmpty = !source || source->empty();
  switch (operand) {
    case Op::New: {
      if (isEmpty) return result;
      // SingleByName needs a list it may return by reference; working on a copy leaves the source
      // alone, even when source and result are the same vector.
      std::vector<T*> copy = *source;
      std::vector<T*> single;
      result = SingleByName(&copy, single);
      return result;
    }
    case Op::Add: {
      if (isEmpty) return result;
      // `result` receives all source entries, repeats included; only the returned list is reduced
      // to one entry per name.
      result.insert(result.end(), source->begin(), source->end());
      std::vector<T*> single;
      return SingleByName(&result, single);
    }
    case Op::Sub:
    case Op::Filter: {
      if (isEmpty) {
        if (operand == Op::Filter) result.clear();
        return result;
      }
      OrderedDictionary<std::string, T*> byName = NameMapOf(result);
      std::unordered_set<std::string> sourceNames;
      for (const T* entry : *source) {
        if (entry) sourceNames.insert(NameOf(entry));
      }
      for (const T* entry : result) {
        if (!entry) continue;
        const bool inSource = sourceNames.count(NameOf(entry)) > 0;
        // One comparison serves both operands: Sub erases names that are in the source, Filter
        // those that are not.
        if (inSource == (operand == Op::Sub)) byName.Erase(NameOf(entry));
      }
      // Equal sizes mean nothing was erased and the list had no nulls or repeats, so it can be
      // returned as it is. Otherwise the map's values form the answer and `result` keeps its old
      // entries.
      if (result.size() == byName.size()) return result;
      return byName.Values();
    }
  }
  return result;
}

// New, Inclusive and Exclusive over a source list with a membership test.
// New keeps a source's repeated names unless `isNewOnePerName`.
template <class T, class IsMember>
std::vector<T*>& FilterByMembership(const std::vector<T*>& source, std::vector<T*>& result,
                                    Session::FilterOperands operand, bool isNewOnePerName, IsMember&& isMember) {
  using Op = Session::FilterOperands;
  // An operand outside the three leaves the list untouched, before New gets a chance to clear it.
  if (operand != Op::New && operand != Op::Inclusive && operand != Op::Exclusive) return result;
  std::unordered_set<std::string> names;
  if (operand == Op::New) {
    result.clear();
  } else {
    // Inclusive and Exclusive extend the list, so the names already there are recorded first and
    // cannot be added again.
    for (const T* entry : result) {
      if (entry) names.insert(NameOf(entry));
    }
  }
  for (T* entry : source) {
    if (!entry) continue;
    const bool member = isMember(entry);
    // New and Inclusive want members, Exclusive wants the others. With source [a, b, c] and b as
    // the one member, Inclusive adds b while Exclusive adds a and c.
    if (member != (operand != Op::Exclusive)) continue;
    const bool isNewName = names.insert(NameOf(entry)).second;
    if (isNewName || (operand == Op::New && !isNewOnePerName)) result.push_back(entry);
  }
  return result;
}

// The copy that stands in for a missing source list.
inline Session::CopyOperands CopyOperandOf(Session::FilterOperands operand) {
  using Op = Session::FilterOperands;
  // The meaning shifts for Exclusive: over a given source it adds the non-members, while without
  // one it takes the filter's members out of the list.
  switch (operand) {
    case Op::New: return Session::CopyOperands::New;
    case Op::Inclusive: return Session::CopyOperands::Add;
    case Op::Exclusive: return Session::CopyOperands::Sub;
  }
  // No case of CopyByName matches this value, so an unknown operand leaves the list as it is.
  return static_cast<Session::CopyOperands>(-1);
}

// The limit is inclusive: an overlap exactly equal to `overlappingMin` is kept. Nulls are dropped
// before `rectOf` sees them.
template <class T, class Rects>
std::vector<T*> FilterByRect(const std::vector<T*>& list, const host::Rect& rect, float overlappingMin, Rects&& rectOf) {
  std::vector<T*> kept;
  for (T* entry : list) {
    if (entry && Common::Toolkit::RectOverlapping(rectOf(entry), rect) >= overlappingMin) kept.push_back(entry);
  }
  return kept;
}

template <class T, class S>
std::vector<T*>& OfKind(const std::vector<S*>& source, std::vector<T*>& result) {
  for (S* entry : source) {
    // A null entry casts to null, so it is dropped together with entries of another kind.
    if (auto* t = dynamic_cast<T*>(entry)) result.push_back(t);
  }
  return result;
}

// Every filter of the list's entries, the first of each name, in order.
template <class T, class FiltersOf>
Session::FiltersByNameMap& FiltersByNameOf(const std::vector<T*>* list, Session::FiltersByNameMap& filtersByName,
                                           FiltersOf&& filtersOf) {
  if (!list) return filtersByName;
  for (const T* entry : *list) {
    if (!entry) continue;
    // Entries are visited in list order, so when two filters share a name the one from the earlier
    // entry stays.
    for (SessionFilter* filter : filtersOf(entry)) filtersByName.TryAdd(filter->Name, filter);
  }
  return filtersByName;
}

}  // namespace detail

// ---- item queries ----

template <class T>
std::vector<T*> Session::CopyItems(const std::vector<T*>* sourceItems, std::vector<T*>& items,
                                   CopyOperands copyOperands) {
  return detail::CopyByName(sourceItems, items, copyOperands);
}

template <class T>
std::vector<T*> Session::FilterItems(SessionFilter* filter, const std::vector<T*>* sourceItems, std::vector<T*>& items,
                                     FilterOperands filterOperands) {
  if (!filter) return items;
  // Without a source list the filter's own items take its place, and the operand is translated to
  // the matching copy. A null filter has already returned the list unchanged.
  if (!sourceItems) {
    std::vector<T*> members;
    GetFilterItems(filter, members);
    return CopyItems(&members, items, detail::CopyOperandOf(filterOperands));
  }
  // The map is built once for the whole pass. Membership goes by name, so a source item counts as
  // a member when another item of the same name is in the filter.
  const OrderedDictionary<std::string, T*> byName = GetFilterItemsByNameOfKind<T>(filter);
  return detail::FilterByMembership(*sourceItems, items, filterOperands, false,
                                    [&](const T* item) { return byName.Contains(item->Name); });
}

// Keeps order and repeats; the input list is not changed.
template <class T>
std::vector<T*> Session::FilterItemsByRect(const std::vector<T*>& items, const host::Rect& rect, float overlappingMin) {
  return detail::FilterByRect(items, rect, overlappingMin, [](const T* item) { return item->Rect(); });
}

template <class T, class S>
std::vector<T*>& Session::FilterItemsByType(const std::vector<S*>* sourceItems, std::vector<T*>& items) {
  return sourceItems ? detail::OfKind(*sourceItems, items) : items;
}

// The reverse of FilterItemsByType: appends items that are not an R, so types derived from R are
// left out as well. The source list itself stays as it is.
template <class R, class T>
std::vector<T*>& Session::RemoveItemsByType(const std::vector<T*>* sourceItems, std::vector<T*>& items) {
  if (!sourceItems) return items;
  for (T* item : *sourceItems) {
    if (item && !dynamic_cast<R*>(item)) items.push_back(item);
  }
  return items;
}

template <class T>
std::vector<T*>& Session::GetItemSources(std::vector<T*>& sourceItems) const {
  return detail::OfKind(GetItemSources(), sourceItems);
}

// Reads a snapshot rather than the live item list, and appends the items of type T.
template <class T>
std::vector<T*>& Session::GetItems(std::vector<T*>& items) {
  return detail::OfKind(GetItemsSnapshot(), items);
}

template <class T>
std::vector<T*>& Session::GetItems(const OrderedDictionary<std::string, T*>* itemsByName, std::vector<T*>& items) {
  return detail::ValuesInto(itemsByName, items);
}

// A plain append: nulls and repeats pass through, unlike in the typed overload.
template <class T>
std::vector<T*>& Session::GetItems(const std::vector<T*>* itemsArray, std::vector<T*>& items) {
  if (itemsArray) items.insert(items.end(), itemsArray->begin(), itemsArray->end());
  return items;
}

// May return `items` itself instead of `itemsSingle`; read the returned reference, not the second
// argument.
template <class T>
std::vector<T*>& Session::GetItemsSingle(std::vector<T*>* items, std::vector<T*>& itemsSingle) {
  return detail::SingleByName(items, itemsSingle);
}

template <class T>
OrderedDictionary<std::string, T*>& Session::GetItemsByName(const std::vector<T*>* items,
                                                           OrderedDictionary<std::string, T*>& itemsByName) {
  return detail::NameMapInto(items, itemsByName);
}

// Walks the items the slices have created so far, by index, and appends those of type T. A null
// slice is skipped.
template <class S, class T>
std::vector<T*>& Session::GetItemsBySlices(const std::vector<S*>& slices, std::vector<T*>& items) const {
  for (const S* slice : slices) {
    if (!slice) continue;
    for (int i = 0; i < slice->ItemsCounter(); ++i) {
      if (auto* t = dynamic_cast<T*>(slice->GetItemCreatedAt(i))) items.push_back(t);
    }
  }
  return items;
}

template <class T>
std::vector<T*> Session::LoadItems(SessionItemSlice* slice, int itemNumber) {
  std::vector<T*> items;
  return LoadItems<T>(slice, nullptr, true, itemNumber, items);
}

// Prepares the slice first and then asks how many items are left, so the count describes the
// prepared slice. New items are appended to what the list already holds.
template <class T>
std::vector<T*>& Session::LoadItems(SessionItemSlice* slice, host::Transform* parentT, bool isKeepingWorldPos,
                                    int itemsNumber, std::vector<T*>& items) {
  if (!slice) return items;
  PrepareSlice(slice, false);
  const int left = slice->ItemsLeft();
  if (left >= 0) {
    // A negative request means all that are left, and a larger one is cut down: with 3 left, -1
    // and 5 both load 3, while 2 loads 2.
    if (itemsNumber < 0 || itemsNumber > left) itemsNumber = left;
  } else if (itemsNumber < 0) {
    // A negative remainder sets no upper limit, so "all" has no number to stand for and one item
    // is loaded; an explicit request is taken as it is.
    itemsNumber = 1;
  }
  for (int i = 0; i < itemsNumber; ++i) {
    T* item = LoadItem<T>(nullptr, parentT, isKeepingWorldPos, slice);
    // The first failed load ends the run, and the items loaded before it stay in the list.
    if (!item) break;
    items.push_back(item);
  }
  return items;
}

// ---- slice queries ----

template <class T>
T* Session::GetFilterSlice(SessionFilter* filter, int index) {
  if (!filter || index < 0 || index >= static_cast<int>(filter->Slices.size())) return nullptr;
  int count = 0;
  for (const auto& ref : filter->Slices) {
    auto* slice = dynamic_cast<T*>(ref.get());
    // The index counts just the slices of type T that can still create items. If the first of
    // three slices is used up, index 0 gives the second and index 2 gives null. The order of the
    // tests matters, since `count` must not move for a slice that is passed over.
    if (slice && slice->IsCreatingItem() && count++ == index) return slice;
  }
  return nullptr;
}

template <class T>
std::vector<T*>& Session::GetFilterSlices(SessionFilter* filter, std::vector<T*>& slices) {
  if (!filter) return slices;
  for (const auto& ref : filter->Slices) {
    auto* slice = dynamic_cast<T*>(ref.get());
    if (slice && slice->IsCreatingItem()) slices.push_back(slice);
  }
  return slices;
}

template <class T>
std::vector<T*>& Session::GetFilterSlices(const std::string& filterName, std::vector<T*>& slices) {
  return GetFilterSlices(GetFilter(filterName), slices);
}

// The local vector can go away afterwards because the map holds the slice pointers themselves.
template <class T>
OrderedDictionary<std::string, T*> Session::GetFilterSlicesByName(SessionFilter* filter) {
  std::vector<T*> slices;
  return detail::NameMapOf(GetFilterSlices(filter, slices));
}

// Tests the filter on the slice itself, so slices that can no longer create items are kept too,
// unlike in GetFilterSlices.
template <class T>
std::vector<T*> Session::FilterSlices(const std::vector<T*>& slices, const SessionFilter* filter) {
  std::vector<T*> kept;
  for (T* slice : slices) {
    if (slice && slice->HasFilter(filter)) kept.push_back(slice);
  }
  return kept;
}

template <class T>
std::vector<T*> Session::CopySlices(const std::vector<T*>* sourceSlices, std::vector<T*>& slices,
                                    CopyOperands copyOperands) {
  return detail::CopyByName(sourceSlices, slices, copyOperands);
}

template <class T>
std::vector<T*> Session::FilterSlices(SessionFilter* filter, const std::vector<T*>* sourceSlices,
                                      std::vector<T*>& slices, FilterOperands filterOperands) {
  if (!filter) return slices;
  // The members come from GetFilterSlices, which leaves out slices that can no longer create
  // items; such slices are therefore not members here.
  if (!sourceSlices) {
    std::vector<T*> members;
    GetFilterSlices(filter, members);
    return CopySlices(&members, slices, detail::CopyOperandOf(filterOperands));
  }
  const OrderedDictionary<std::string, T*> byName = GetFilterSlicesByName<T>(filter);
  // The slice counterpart of FilterItems: names are compared, and New keeps a source's repeated
  // names because the flag is false.
  return detail::FilterByMembership(*sourceSlices, slices, filterOperands, false,
                                    [&](const T* slice) { return byName.Contains(detail::NameOf(slice)); });
}

template <class T>
std::vector<T*> Session::FilterSlicesByRect(const std::vector<T*>& slices, const host::Rect& rect,
                                            float overlappingMin) {
  // Only the typed form leaves out the slices that cannot make items any more.
  constexpr bool isTyped = !std::is_same_v<T, SessionItemSlice>;
  std::vector<T*> candidates;
  for (T* slice : slices) {
    // For T = SessionItemSlice the first half of the test is true at compile time, so any non-null
    // slice goes on to the rect test.
    if (slice && (!isTyped || slice->IsCreatingItem())) candidates.push_back(slice);
  }
  return detail::FilterByRect(candidates, rect, overlappingMin, [](const T* slice) { return slice->Rect(); });
}

template <class T>
std::vector<T*>& Session::GetSlices(const std::vector<T*>* slicesArray, std::vector<T*>& slices) const {
  // A given array is appended unchecked, nulls included. A null one means the session's own slices
  // of type T, not an empty list.
  if (slicesArray) {
    slices.insert(slices.end(), slicesArray->begin(), slicesArray->end());
    return slices;
  }
  for (const auto& ref : mSlices) {
    if (auto* slice = dynamic_cast<T*>(ref.get())) slices.push_back(slice);
  }
  return slices;
}

template <class T>
std::vector<T*>& Session::GetSlices(const OrderedDictionary<std::string, T*>* slicesByName, std::vector<T*>& slices) {
  return detail::ValuesInto(slicesByName, slices);
}

template <class T>
std::vector<T*>& Session::GetSlicesSingle(std::vector<T*>* slices, std::vector<T*>& slicesSingle) {
  return detail::SingleByName(slices, slicesSingle);
}

template <class T>
OrderedDictionary<std::string, T*>& Session::GetSlicesByName(const std::vector<T*>* slices,
                                                            OrderedDictionary<std::string, T*>& slicesByName) {
  return detail::NameMapInto(slices, slicesByName);
}

// Keyed by ID rather than name, so slices sharing a name each keep an entry; of two with the same
// ID the first stays.
template <class T>
OrderedDictionary<int, T*>& Session::GetSlicesByID(const std::vector<T*>* slices,
                                                  OrderedDictionary<int, T*>& slicesByID) {
  if (!slices) return slicesByID;
  for (T* slice : *slices) {
    if (slice) slicesByID.TryAdd(slice->ID(), slice);
  }
  return slicesByID;
}

// Collects the slices in the map cells under `rect` and adds them to those already listed. The
// list is rebuilt from the ID map at the end, so it then holds one slice per ID. When the rect
// gives no map area, the list is returned unchanged.
template <class T>
std::vector<T*>& Session::GetSlicesFromMap(const host::Rect& rect, float overlappingMin, std::vector<T*>& slices) {
  int x0 = 0, y0 = 0, xs = 0, ys = 0;
  if (!GetSlicesMapRect(rect, x0, y0, xs, ys)) return slices;
  OrderedDictionary<int, T*> byID;
  // Slices passed in are entered first, so they stay without being tested against the rect.
  for (T* slice : slices) {
    if (slice) byID.Set(slice->ID(), slice);
  }
  for (int y = y0; y < y0 + ys; ++y) {
    for (int x = x0; x < x0 + xs; ++x) {
      // Cells lie row by row: with a map width of 10, the cell x = 3, y = 2 is at 2 * 10 + 3 = 23.
      // The cast to size_t comes before the multiplication, which keeps the product out of int
      // range limits.
      for (const auto& ref : slicesMap[static_cast<std::size_t>(y) * slicesMapWidth + x]) {
        auto* slice = dynamic_cast<T*>(ref.get());
        // A slice can be listed in several cells, so one already taken is skipped by its ID. A
        // one-item slice that has its item is left out as well.
        if (!slice || (slice->IsOneItem() && slice->OneItem()) || byID.Contains(slice->ID())) continue;
        // Sharing a cell does not mean touching the rect, hence the exact test. A negative
        // `overlappingMin` switches it off and accepts whatever the cells hold.
        if (overlappingMin >= 0.0f && Common::Toolkit::RectOverlapping(slice->Rect(), rect) < overlappingMin) continue;
        byID.TryAdd(slice->ID(), slice);
      }
    }
  }
  slices = byID.Values();
  return slices;
}

// ---- filter-list queries over items and slices ----

template <class T>
Session::FiltersByNameMap& Session::GetFiltersByNameOfItems(const std::vector<T*>* items,
                                                            FiltersByNameMap& filtersByName) {
  return detail::FiltersByNameOf(items, filtersByName, [](const T* item) { return item->GetFilters(); });
}

// Goes through a name map, so a filter carried by several items is passed on once.
template <class T>
std::vector<SessionFilter*>& Session::GetFiltersOfItems(const std::vector<T*>* items,
                                                        std::vector<SessionFilter*>& filters) {
  FiltersByNameMap byName;
  return GetFilters(&GetFiltersByNameOfItems(items, byName), filters);
}

template <class T>
Session::FiltersByNameMap& Session::GetFiltersByNameOfSlices(const std::vector<T*>* slices,
                                                             FiltersByNameMap& filtersByName) {
  return detail::FiltersByNameOf(slices, filtersByName, [](const T* slice) { return slice->Filters(); });
}

// Same route as for items, with the filters read from the slices; a null list gives an empty map.
template <class T>
std::vector<SessionFilter*>& Session::GetFiltersOfSlices(const std::vector<T*>* slices,
                                                         std::vector<SessionFilter*>& filters) {
  FiltersByNameMap byName;
  return GetFilters(&GetFiltersByNameOfSlices(slices, byName), filters);
}

}  // namespace Zelvo::Session
