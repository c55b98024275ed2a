/*
 * Holds one world of items together with its slices, filters, places and levels, and moves it
 * through a chain of states from loading to active play. Typed calls such as LoadItem and GetItem
 * are thin templates over untyped ones working on SessionItem, and a dynamic cast turns a wrong
 * kind into null. Loaded items sit in a registry keyed by name, and passes over it go through a
 * lock that copies the list and holds removals back. Derived sessions add behaviour through the
 * virtual hooks, which SetState and the item passes call. The query templates come from
 * session_queries.h, included below the class once the type is complete.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/common/item.h"
#include "framework/common/snapshot_point.h"
#include "framework/session/ordered_dictionary.h"
#include "framework/session/session_filter.h"
#include "framework/session/session_item.h"
#include "framework/session/session_item_slice.h"
#include "framework/toolkit/multi_dictionary.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace host {
// Names alone are enough for the pointers and refs in this header. Code that reaches into these
// types has to include their own headers, as session.cpp does.
class GameObject;
class Transform;
}  // namespace host

namespace Zelvo::Common {
class RandomList;
class SnapshotSession;
}  // namespace Zelvo::Common

namespace Zelvo::Visuals {
class ColliderInteractorHolder;
class OrthoCamera;
}

namespace Zelvo::Session {

class SessionCamera;
class SessionBackground;
class SessionFrame;
class SessionLevel;
class SessionLevelOrder;
class SessionPlace;

// A self-contained world of session items: the items, the slices that copy
// them from source items, the named filters that tag them, the places,
// camera, frame and background, and the levels with their snapshots. The
// session scene loads it and updates it each frame.
class Session : public Common::Item {
 public:
  // The numeric order carries meaning, because IsLoaded and IsStarted compare with greater-than. A
  // new state has to be placed so that both tests still hold; Inactive and Active come last since
  // they count as loaded and started.
  enum class States : std::int32_t {
    Initializing = 0,
    Loading = 1,
    Loaded = 2,
    Starting = 3,
    Started = 4,
    Inactive = 5,
    Active = 6,
  };
  enum class CopyOperands { New = 0, Add = 1, Sub = 2, Filter = 3 };
  enum class FilterOperands { New = 0, Inclusive = 1, Exclusive = 2 };

  static constexpr std::string_view FilterAutoFrame = "Frame";
  static constexpr std::string_view FilterAutoPlace = "Place";
  static constexpr std::string_view FilterAutoBackground = "Background";
  static constexpr std::string_view FilterExtCountingOnPlace = ".Counting";
  static constexpr std::string_view FilterTag = ".";
  static constexpr int uniqueFilterIDIndexFirst = 1000000;
  // Tester switch for the snapshot log lines; copied into each new session.
  static inline bool xLogSnapshotStatic = false;

  using ItemsByNameMap = OrderedDictionary<std::string, SessionItem*>;
  using FiltersByNameMap = OrderedDictionary<std::string, SessionFilter*>;

  // Returns a view of a string literal, so the result stays valid for the whole run of the
  // program.
  static std::string_view StateName(States state);

  // ---- settings ----
  std::string Name;
  bool IsTemplateOrSource = false;
  // Parent of template copies and of items brought in from elsewhere when no parent is given. Left
  // null, it becomes the session's own object while loading.
  host::Ref<host::GameObject> ItemsHolder;
  // When set, a non-template item loaded without a parent is moved under the holder even if it
  // already sits inside this session.
  bool AreAllItemsUnderItemsHolder = false;
  // Root of the templates that are registered as sources while loading. Null means there are none;
  // otherwise the object is switched off when the session starts.
  host::Ref<host::GameObject> ItemsSources;
  // Root under which the predefined items are found and loaded in place. Null skips that step.
  host::Ref<host::GameObject> ItemsAndSlices;
  host::Vector2 SlicesMapSize{0.0f, 0.0f};
  host::Vector2 SlicesMapUnit{0.0f, 0.0f};
  std::string FilterPlaceBegin = "PlaceBegin";
  bool HasLevels = false;
  std::string LevelOrderName;
  std::string LevelChunkName;
  std::string LevelName;
  host::Ref<Common::RandomList> LevelOrderRandomList;
  host::Ref<Common::RandomList> DealingRandomList;
  host::Ref<Common::RandomList> VisualRandomList;
  // With the default of false, OnSessionIsSkippingToMakeSnapshot answers true unless a subclass
  // overrides it.
  bool IsSnapshotOnSession = false;
  bool IsSnapshotOnItems = false;
  bool xLogSnapshot = xLogSnapshotStatic;

  ~Session() override;

  // ---- states ----
  void SetState(States newState);
  // During a hook this is already the state being entered, because SetState stores it before
  // calling anything.
  States CurrentState() const { return mState; }
  // True from Loaded onwards but not while Loading runs. In Starting, with value 3, a session
  // counts as loaded but not yet as started.
  bool IsLoaded() const { return mState > States::Loading; }
  bool IsStarted() const { return mState > States::Starting; }
  bool IsActive() const { return mState == States::Active; }
  // Null until the interaction step of loading has found a holder; SetupInteractor then leaves
  // interactors unchanged.
  Visuals::ColliderInteractorHolder* InteractorsHolder() const { return mInteractorsHolder.get(); }
  const std::vector<host::Ref<SessionItemSlice>>& Slices() const { return mSlices; }
  Common::SnapshotSession* Snapshot() const { return mSnapshot; }
  Common::SnapshotSession* GlobalSnapshot() const { return mGlobalSnapshot; }
  // While this is true, RemoveItem only queues the names of ordinary items, and newly loaded ones
  // are left out of the running pass.
  bool AreItemsLocked() const { return itemsLockingCounter > 0; }
  // The next unique item index; advances the counter.
  int UniqueItemIndex() { return uniqueItemIndex++; }

  // Does nothing unless the session is Active and its object is active in the hierarchy. The items
  // that want updates go first and the session's own hook comes last.
  void UpdateSession();

  // ---- item loading ----
  template <class T = SessionItem> T* LoadItem(SessionItem* item) { return LoadItem<T>(item, nullptr, true, nullptr); }
  // A template is copied and the copy is returned, while an ordinary item is loaded itself and may
  // be moved. The flag decides whether the world or the local position and rotation survive the
  // change of parent.
  template <class T = SessionItem> T* LoadItem(SessionItem* item, host::Transform* parentT, bool isKeepingWorldPos) {
    return LoadItem<T>(item, parentT, isKeepingWorldPos, nullptr);
  }
  // Creates the item from the slice's own source template. Gives null when the slice cannot be
  // prepared, is not creating an item or has no template, and throws when the template is not a T.
  template <class T = SessionItem> T* LoadItem(SessionItemSlice* slice) { return LoadItem<T>(nullptr, nullptr, true, slice); }
  template <class T = SessionItem>
  T* LoadItem(SessionItemSlice* slice, host::Transform* parentT, bool isKeepingWorldPos) {
    return LoadItem<T>(nullptr, parentT, isKeepingWorldPos, slice);
  }
  template <class T = SessionItem>
  T* LoadItem(SessionItem* item, host::Transform* parentT, bool isKeepingWorldPos, SessionItemSlice* slice) {
    // IsKind is passed as a plain function pointer, so the long loading routine can test for T
    // without being a template itself. The cast may still give null for an item that was loaded
    // but is not a T.
    return dynamic_cast<T*>(LoadItemOfKind(item, parentT, isKeepingWorldPos, slice, &IsKind<T>));
  }

  // ---- source items ----
  void LoadItemAsSourceOrTemplate(SessionItem* item);
  // An empty name asks for the first source of all.
  SessionItem* GetItemSource(const std::string& name);
  // Several sources can share a name, so the typed search goes through them and returns the first
  // that is a T. With an empty name only the very first source is tried, and the result is null if
  // that one is of another kind, even when a later one would fit.
  template <class T> T* GetItemSource(const std::string& name) {
    if (name.empty()) return dynamic_cast<T*>(GetItemSource(name));
    for (const host::Ref<SessionItem>& source : sourceItemsByName.GetValues(name)) {
      if (auto* t = dynamic_cast<T*>(source.get())) return t;
    }
    return nullptr;
  }
  // Appends to the vector without clearing it and leaves out sources whose ref is null.
  std::vector<SessionItem*>& GetItemSources(std::vector<SessionItem*>& sourceItems) const;
  // The inner call returns a reference to the local vector, which is copied into the result before
  // the local ends.
  std::vector<SessionItem*> GetItemSources() const {
    std::vector<SessionItem*> sourceItems;
    return GetItemSources(sourceItems);
  }

  // ---- registry lookups and listings ----
  SessionItem* GetItem(const std::string& name) const;
  template <class T> T* GetItem(const std::string& name) const { return dynamic_cast<T*>(GetItem(name)); }
  // Searches in registry order and returns the first item of the kind, or null.
  template <class T> T* GetItem() {
    for (SessionItem* item : GetItemsSnapshot()) {
      if (auto* t = dynamic_cast<T*>(item)) return t;
    }
    return nullptr;
  }
  // Gives the live registry and not a copy, so loading or removing items changes what the caller
  // is looking at.
  const OrderedDictionary<std::string, host::Ref<SessionItem>>& GetItemsByName() const { return itemsByName; }
  // Returns a cached list that is emptied whenever an item is registered or unregistered. Code
  // that loads or removes items while walking through it should walk over a copy from GetItems
  // instead.
  const std::vector<SessionItem*>& GetItemsSnapshot();
  std::vector<SessionItem*>& GetItems(std::vector<SessionItem*>& items) const;
  std::vector<SessionItem*> GetItems() const {
    std::vector<SessionItem*> items;
    return GetItems(items);
  }
  static std::vector<SessionItem*>& GetItems(const std::vector<SessionItem*>& itemsArray,
                                             std::vector<SessionItem*>& items);

  // ---- item queries (session_queries.h) ----
  template <class T = SessionItem>
  std::vector<T*> CopyItems(const std::vector<T*>* sourceItems, std::vector<T*>& items, CopyOperands copyOperands);
  template <class T = SessionItem>
  std::vector<T*> FilterItems(SessionFilter* filter, const std::vector<T*>* sourceItems, std::vector<T*>& items,
                              FilterOperands filterOperands);
  template <class T>
  static std::vector<T*> FilterItemsByRect(const std::vector<T*>& items, const host::Rect& rect, float overlappingMin);
  template <class T, class S>
  static std::vector<T*>& FilterItemsByType(const std::vector<S*>* sourceItems, std::vector<T*>& items);
  // R is the kind to leave out.
  template <class R, class T>
  static std::vector<T*>& RemoveItemsByType(const std::vector<T*>* sourceItems, std::vector<T*>& items);
  template <class T> std::vector<T*>& GetItemSources(std::vector<T*>& sourceItems) const;
  template <class T> std::vector<T*>& GetItems(std::vector<T*>& items);
  template <class T>
  static std::vector<T*>& GetItems(const OrderedDictionary<std::string, T*>* itemsByName, std::vector<T*>& items);
  template <class T> static std::vector<T*>& GetItems(const std::vector<T*>* itemsArray, std::vector<T*>& items);
  template <class T> static std::vector<T*>& GetItemsSingle(std::vector<T*>* items, std::vector<T*>& itemsSingle);
  template <class T>
  static OrderedDictionary<std::string, T*>& GetItemsByName(const std::vector<T*>* items,
                                                            OrderedDictionary<std::string, T*>& itemsByName);
  template <class S, class T> std::vector<T*>& GetItemsBySlices(const std::vector<S*>& slices, std::vector<T*>& items) const;
  template <class T = SessionItem> std::vector<T*> LoadItems(SessionItemSlice* slice, int itemNumber);
  template <class T = SessionItem>
  std::vector<T*>& LoadItems(SessionItemSlice* slice, host::Transform* parentT, bool isKeepingWorldPos, int itemsNumber,
                             std::vector<T*>& items);

  // Also unregisters the items nested below and then destroys the whole object. Each item first
  // goes inactive if it was active, loses its filters, leaves the registry and is reported to its
  // slice, and only then gets its own removal hook.
  void RemoveItem(SessionItem* item);
  // Locks nest, and only the first one copies the registry. Each call needs a matching
  // UnlockItems, or queued removals are never carried out.
  void LockItems();
  // The call that brings the counter back to zero drops the copied refs, carries out the queued
  // removals and then runs OnItemsAreUnlocked. A queued name that is no longer registered is
  // skipped.
  void UnlockItems();
  void SetupInteractor(SessionItemInteractor* interactor);

  // ---- slices ----
  void LoadSlices();
  void PrepareAllSlices();
  // Loading from a slice passes false here and afterwards asks the slice whether it is prepared;
  // nothing is returned to tell of failure.
  void PrepareSlice(SessionItemSlice* slice, bool isReloading);
  void ReloadSliceByNewSource(SessionItemSlice* slice) { PrepareSlice(slice, true); }
  // Counts up from 0 and does not hand out a number twice within a session.
  int NewSliceID() { return sliceUniqueIDCounter++; }
  bool GetSlicesMapRect(const host::Rect& rect, int& x0, int& y0, int& xs, int& ys) const;
  bool GetSliceRectOnMap(const SessionItemSlice* slice, int& x0, int& y0, int& xs, int& ys) const;
  std::vector<SessionItem*>& GetItemsBySlices(const std::vector<SessionItemSlice*>& slices,
                                              std::vector<SessionItem*>& items) const;
  int SlicesMapWidth() const { return slicesMapWidth; }
  int SlicesMapHeight() const { return slicesMapHeight; }
  host::Vector2 SlicesMapOffset() const { return slicesMapOffset; }
  // The slices listed in one map cell; empty outside the map.
  const std::vector<host::Ref<SessionItemSlice>>& GetSlicesMapCell(int x, int y) const;

  // ---- filter registry ----
  static std::string FilterNameFix(std::string_view filterName);
  SessionFilter* AddFilter(const std::string& filterName, int filterID);
  // Goes through AddFilter with -1 as the ID, in contrast to GetFilter, which is const and cannot
  // add to the registry.
  SessionFilter* SeekFilter(const std::string& filterName) { return AddFilter(filterName, -1); }
  int SeekFilterID(const std::string& filterName);
  SessionFilter* GetFilter(const std::string& filterName) const;
  SessionFilter* GetFilter(int filterID) const;
  int GetFilterID(const std::string& filterName) const;
  // The pointers in this map belong to filtersOwned and must not be deleted by the caller.
  const FiltersByNameMap& GetFiltersByName() const { return filtersByName; }
  // Every registered filter in order of registration.
  std::vector<SessionFilter*> GetAllFilters() const;

  // ---- filter texts ----
  std::vector<SessionFilter*>& SeekFilters(const std::string& filtersText, std::vector<SessionFilter*>& filters);
  std::vector<SessionFilter*>& GetFilters(const std::string& filtersText, std::vector<SessionFilter*>& filters) const;
  static std::string AddFiltersToText(const std::vector<SessionFilter*>* filters, const std::string& filtersText);
  static std::optional<std::string> MergeFiltersText(const std::optional<std::string>& filtersText1,
                                                     const std::optional<std::string>& filtersText2);
  static bool IsFilterDefinedInFilters(const std::string& filtersText, const std::string& filterName, bool isPrefix);

  // ---- filter membership ----
  void AddFilterToItem(SessionItem* item, SessionFilter* filter);
  void AddFilterToItem(SessionItem* item, int filterID) { AddFilterToItem(item, GetFilter(filterID)); }
  // Adding by name goes through SeekFilter while removing goes through GetFilter, so a removal
  // cannot register a filter.
  void AddFilterToItem(SessionItem* item, const std::string& filterName) { AddFilterToItem(item, SeekFilter(filterName)); }
  // A null list or filter makes this a no-op. The single items are passed on without a test here.
  template <class T> void AddFilterToItems(const std::vector<T*>* items, SessionFilter* filter) {
    if (!items || !filter) return;
    for (T* item : *items) AddFilterToItem(item, filter);
  }
  void RemoveFilterFromItem(SessionItem* item, SessionFilter* filter);
  void RemoveFilterFromItem(SessionItem* item, int filterID) { RemoveFilterFromItem(item, GetFilter(filterID)); }
  void RemoveFilterFromItem(SessionItem* item, const std::string& filterName) {
    RemoveFilterFromItem(item, GetFilter(filterName));
  }
  void OnFilterIndexInItemIsChanged(SessionItem* item, SessionFilter* filter, int itemIndex, int newFilterIndexInItem);

  // ---- members of filters ----
  SessionItem* GetFilterItem(SessionFilter* filter, int index);
  // The index counts only members of kind T. If a filter holds a T, another kind and a T, index 1
  // gives the third member and index 2 gives null.
  template <class T> T* GetFilterItem(SessionFilter* filter, int index) {
    // ItemsNumber covers members of every kind, so this is only an upper bound; an index that
    // passes can still run out of members of kind T.
    if (!filter || index < 0 || index >= filter->ItemsNumber) return nullptr;
    int count = 0;
    for (SessionItem* item : GetFilterItems(filter)) {
      if (auto* t = dynamic_cast<T*>(item)) {
        if (count++ == index) return t;
      }
    }
    return nullptr;
  }
  const std::vector<SessionItem*>& GetFilterItems(SessionFilter* filter);
  // Appends to what the vector already holds, and a null filter leaves it unchanged.
  template <class T> std::vector<T*>& GetFilterItems(SessionFilter* filter, std::vector<T*>& itemsT) {
    if (!filter) return itemsT;
    for (SessionItem* item : GetFilterItems(filter)) {
      if (auto* t = dynamic_cast<T*>(item)) itemsT.push_back(t);
    }
    return itemsT;
  }
  std::vector<SessionItem*> GetFilterItems(const std::vector<SessionFilter*>* filters, std::vector<SessionItem*>& items);
  // Joins the members of several filters in the order they are first met, keeping one item per
  // name. Members A, B and then B, C give A, B, C. The result is a new vector; itemsT is not
  // filled, and its contents are returned only when the filter list is null.
  template <class T>
  std::vector<T*> GetFilterItemsOfKind(const std::vector<SessionFilter*>* filters, std::vector<T*>& itemsT) {
    if (!filters) return itemsT;
    std::vector<T*> result;
    std::unordered_map<std::string, bool> seen;
    for (SessionFilter* filter : *filters) {
      if (!filter) continue;
      for (SessionItem* item : GetFilterItems(filter)) {
        auto* t = dynamic_cast<T*>(item);
        // The emplace succeeds only for a name not seen before, which is what drops an item
        // carried by two of the filters.
        if (t && seen.emplace(t->Name, true).second) result.push_back(t);
      }
    }
    return result;
  }
  const ItemsByNameMap& GetFilterItemsByName(SessionFilter* filter);
  // The own filter of each place (its counting filter when isForCounting)
  // that the place carries, in place order; with an item, only those the
  // item carries too.
  std::vector<SessionFilter*>& GetFiltersOfPlaces(SessionItem* item, bool isForCounting,
                                                  std::vector<SessionFilter*>& filters);
  // Builds a new dictionary on each call, while GetFilterItemsByName returns a reference. A null
  // filter gives an empty one.
  template <class T> OrderedDictionary<std::string, T*> GetFilterItemsByNameOfKind(SessionFilter* filter) {
    OrderedDictionary<std::string, T*> byName;
    if (!filter) return byName;
    for (SessionItem* item : GetFilterItems(filter)) {
      if (auto* t = dynamic_cast<T*>(item)) byName.TryAdd(t->Name, t);
    }
    return byName;
  }

  // ---- slice queries (session_queries.h) ----
  template <class T = SessionItemSlice> T* GetFilterSlice(SessionFilter* filter, int index);
  template <class T = SessionItemSlice> std::vector<T*>& GetFilterSlices(SessionFilter* filter, std::vector<T*>& slices);
  template <class T = SessionItemSlice>
  std::vector<T*>& GetFilterSlices(const std::string& filterName, std::vector<T*>& slices);
  template <class T = SessionItemSlice> OrderedDictionary<std::string, T*> GetFilterSlicesByName(SessionFilter* filter);
  template <class T> static std::vector<T*> FilterSlices(const std::vector<T*>& slices, const SessionFilter* filter);
  template <class T>
  static std::vector<T*> CopySlices(const std::vector<T*>* sourceSlices, std::vector<T*>& slices,
                                    CopyOperands copyOperands);
  template <class T>
  std::vector<T*> FilterSlices(SessionFilter* filter, const std::vector<T*>* sourceSlices, std::vector<T*>& slices,
                               FilterOperands filterOperands);
  template <class T>
  static std::vector<T*> FilterSlicesByRect(const std::vector<T*>& slices, const host::Rect& rect, float overlappingMin);
  template <class T> std::vector<T*>& GetSlices(const std::vector<T*>* slicesArray, std::vector<T*>& slices) const;
  template <class T>
  static std::vector<T*>& GetSlices(const OrderedDictionary<std::string, T*>* slicesByName, std::vector<T*>& slices);
  template <class T> static std::vector<T*>& GetSlicesSingle(std::vector<T*>* slices, std::vector<T*>& slicesSingle);
  template <class T>
  static OrderedDictionary<std::string, T*>& GetSlicesByName(const std::vector<T*>* slices,
                                                             OrderedDictionary<std::string, T*>& slicesByName);
  template <class T>
  static OrderedDictionary<int, T*>& GetSlicesByID(const std::vector<T*>* slices, OrderedDictionary<int, T*>& slicesByID);
  template <class T> std::vector<T*>& GetSlicesFromMap(const host::Rect& rect, float overlappingMin, std::vector<T*>& slices);

  // ---- filter-list queries ----
  static std::vector<SessionFilter*>& FilterFilters(const std::vector<SessionFilter*>& sourceFilters,
                                                    const FiltersByNameMap& filterFiltersByName,
                                                    std::vector<SessionFilter*>& filters, FilterOperands filterOperands);
  static std::vector<SessionFilter*>& FilterFiltersByPart(const std::vector<SessionFilter*>& sourceFilters,
                                                          const std::string& filterNamePart,
                                                          std::vector<SessionFilter*>& filters,
                                                          FilterOperands filterOperands);
  static std::vector<SessionFilter*>& FilterFiltersByPrefix(const std::vector<SessionFilter*>& sourceFilters,
                                                            const std::string& filterNamePrefix,
                                                            std::vector<SessionFilter*>& filters,
                                                            FilterOperands filterOperands);
  static std::vector<SessionFilter*>& FilterFiltersBySuffix(const std::vector<SessionFilter*>& sourceFilters,
                                                            const std::string& filterNameSuffix,
                                                            std::vector<SessionFilter*>& filters,
                                                            FilterOperands filterOperands);
  static std::vector<SessionFilter*>& FilterFiltersByLanguage(const std::vector<SessionFilter*>& sourceFilters,
                                                              std::vector<SessionFilter*>& filters,
                                                              FilterOperands filterOperands);
  static bool IsAnyFiltersByPart(const std::vector<SessionFilter*>* filters, const std::string& filterNamePart);
  static bool IsAnyFiltersByPrefix(const std::vector<SessionFilter*>* filters, const std::string& filterNamePrefix);
  static bool IsAnyFiltersBySuffix(const std::vector<SessionFilter*>* filters, const std::string& filterNameSuffix);
  static std::vector<SessionFilter*>& GetFilters(const FiltersByNameMap* filtersByName,
                                                 std::vector<SessionFilter*>& filters);
  static std::vector<SessionFilter*>& GetFiltersSingle(std::vector<SessionFilter*>* sourceFilters,
                                                       std::vector<SessionFilter*>& filters);
  template <class T>
  static std::vector<SessionFilter*>& GetFiltersOfItems(const std::vector<T*>* items,
                                                        std::vector<SessionFilter*>& filters);
  template <class T>
  static FiltersByNameMap& GetFiltersByNameOfItems(const std::vector<T*>* items, FiltersByNameMap& filtersByName);
  template <class T>
  static std::vector<SessionFilter*>& GetFiltersOfSlices(const std::vector<T*>* slices,
                                                         std::vector<SessionFilter*>& filters);
  template <class T>
  static FiltersByNameMap& GetFiltersByNameOfSlices(const std::vector<T*>* slices, FiltersByNameMap& filtersByName);
  static OrderedDictionary<std::string, std::vector<SessionFilter*>> GetFiltersByBaseName(
      const std::vector<SessionFilter*>* filters, const std::string& prefix);

  // ---- hooks ----
  virtual void OnSessionIsInstantiatedFrom(Session* sourceSession) { (void)sourceSession; }
  // Runs in the middle of loading: levels, slices and interaction are set up, but the sources, the
  // prepared slices and the predefined items come afterwards.
  virtual void OnSessionIsLoading() {}
  // Called after the items have had their own loaded event, with the session's object already
  // switched off.
  virtual void OnSessionIsLoadedAndPreparedItems() {}
  // The object is active again and the sources are hidden at this point. An override may move the
  // state on itself, and SetState then leaves it there.
  virtual void OnSessionIsStarting() {}
  // Runs before the items hear of the start, the reverse of the active and inactive hooks, which
  // come after the items.
  virtual void OnSessionIsStarted() {}
  virtual void OnSessionIsInactive() {}
  virtual void OnSessionIsActive() {}
  // Called once per update, after the items, and only while the session is Active.
  virtual void OnSessionIsUpdating() {}
  // This base version passes the news to the items, so an override that does not call it keeps
  // them uninformed.
  virtual void OnSessionHasNewPlaceInThePlay();
  // Called for the outermost lock only, once the list of items to visit has been copied.
  virtual void OnItemsAreLocked() {}
  // Called after the queued removals are done, so the registry no longer holds those items.
  virtual void OnItemsAreUnlocked() {}

  // ---- places, camera, frame and background ----
  static constexpr const char* FrameNotDeclaredMessage = "Frame is asked from session but not declared!";
  SessionPlace* InPlayPlace() const { return mInPlayPlace.get(); }
  // Throws FrameNotDeclaredMessage when the session has no frame at all.
  SessionFrame* Frame();
  // The return type is written in full because the method bears the name of the class and hides it
  // within this scope.
  Zelvo::Session::SessionCamera* SessionCamera();
  Visuals::OrthoCamera* MainCamera();
  std::vector<SessionPlace*> Places();
  SessionBackground* CurrentBackground();
  SessionPlace* GetPlace(const std::string& filterName);
  // The places whose own filter (or counting filter) the item carries; every
  // place carrying its filter when the item is missing.
  std::vector<SessionPlace*>& GetPlacesOfItem(SessionItem* item, bool isForCounting, std::vector<SessionPlace*>& places);
  void SetPlaceInPlay(SessionPlace* place);
  // Leads to the virtual method below, so a subclass that changes the order of places also changes
  // what callers get here.
  SessionPlace* GetNextPlace(SessionPlace* placeCurrent) { return OnGettingNextPlace(placeCurrent); }
  // The walk along the next places from placeFrom; false when the chain
  // ends, or meets a place a second time, before placeTo.
  bool GetPathToPlace(SessionPlace* placeFrom, SessionPlace* placeTo, SessionPlace*& placeNext, int& steps);
  virtual SessionPlace* OnGettingNextPlace(SessionPlace* placeCurrent);

  // ---- levels ----
  // The loading steps: the level list built from the current level source's
  // orders, the snapshots found, the levels' states read back from them.
  void BuildLevels();
  void LoadLevels();
  SessionLevel* Level() const;
  // Moves the current position to that level (-1 for none); a change keeps
  // the previous level as the last one.
  void SetLevel(SessionLevel* level);
  // The size is cast to int so that it can be compared with signed level indices, where -1 stands
  // for none.
  int LevelNumber() const { return static_cast<int>(mLevelsInOrder.size()); }
  int GetLevelNumberInOrder() const { return LevelNumber(); }
  // The current level for an empty name or a negative index.
  SessionLevel* GetLevel(const std::string& levelName) const;
  SessionLevel* GetLevel(int levelIndex) const;
  int GetLevelIndex(SessionLevel* level) const;
  void SetLastLevel(SessionLevel* lastLevel = nullptr);
  // The empty test has to come first, because GetLevel returns the current level for an empty name
  // and would present it as the last one.
  SessionLevel* GetLastLevel() const { return mLastLevelName.empty() ? nullptr : GetLevel(mLastLevelName); }
  void ClearLastLevel() { mLastLevelName.clear(); }
  SessionLevelOrder* LevelOrder() const { return mLevelOrder.get(); }
  int LoopIndexOfLevelsInOrder() const { return loopIndexOfLevelsInOrder; }

  // ---- snapshots ----
  static constexpr const char* GlobalCommonItem = "$Common$";
  void RefreshSnapshot();
  void RefreshSnapshot(Common::SnapshotPoint::Types type, bool isForcedToMake);
  void RefreshGlobalSnapshot(Common::SnapshotPoint::Types type, bool isForcedToMake);
  static bool MakeSnapshotOnAllSessions(Common::SnapshotPoint::Types type);
  bool InspectSnapshot();
  bool MakeSnapshot(Common::SnapshotPoint::Types type);
  void ClearSnapshot(Common::SnapshotPoint::Types type);
  // A subclass can decide by its own rule here; the base follows the IsSnapshotOnSession setting.
  virtual bool OnSessionIsSkippingToMakeSnapshot() { return !IsSnapshotOnSession; }
  // By default this agrees only from Loaded onwards, when the loading steps are complete.
  virtual bool OnSessionIsInspectingToMakeSnapshot() { return IsLoaded(); }
  // The base writes the levels, so an override that does not call it has to take care of them
  // itself.
  virtual void OnSessionIsMakingSnapshot() { MakeSnapshotOnLevels(); }
  void MakeSnapshotOnLevels();
  // Names from the root down, joined with "/".
  std::string HierarchyPath() const;

 protected:
  // The item registry and the loading steps.
  void LoadItems();
  void LoadInteraction();
  void LoadItemsAsSourcesAsTemplate();
  void LoadItemsPredefined();
  // Runs the visit over the items registered when the pass began.
  template <class F> void ForEachItemLocked(F&& visit) {
    // Items loaded by the visit are not in the copied list and wait for the next pass, while items
    // removed by it stay registered until the unlock. A pass started inside another one walks the
    // outer pass's list, since only the first lock copies.
    LockItems();
    for (int i = 0; i < itemsIteratingLength; ++i) {
      // A ref that has become null during the pass is left out.
      if (SessionItem* item = itemsIterating[i].get()) visit(item);
    }
    UnlockItems();
  }

  States mState = States::Initializing;
  host::Ref<SessionFrame> mFrame;
  // Plain pointers that the defaulted destructor does not release, so this class does not own what
  // they point to.
  Common::SnapshotSession* mSnapshot = nullptr;
  Common::SnapshotSession* mGlobalSnapshot = nullptr;
  // Next number to offer to an item. It goes back to 1 when the item registry is set up during
  // loading.
  int uniqueItemIndex = 1;
  // Holds several templates under one name, unlike the registry of loaded items below.
  Common::MultiDictionary<std::string, host::Ref<SessionItem>> sourceItemsByName;
  // Loaded items by name. The key has to stay equal to the item's Name, because removal erases the
  // entry by that name and a renamed item would leave its old entry behind.
  OrderedDictionary<std::string, host::Ref<SessionItem>> itemsByName;
  // Cache for GetItemsSnapshot; empty means it has to be rebuilt.
  std::vector<SessionItem*> itemsSnapshot;
  std::vector<host::Ref<SessionItem>> itemsIterating;
  // Number of slots filled for the current pass. The vector may be longer, since it keeps its
  // reserve between passes.
  int itemsIteratingLength = 0;
  std::vector<std::string> itemNamesWhichAreAdded;
  // Names and not pointers, so that each is looked up afresh when the lock ends.
  std::vector<std::string> itemNamesWhichAreRemoved;
  // Depth of nested locks; the items are free to change at 0.
  int itemsLockingCounter = 0;
  std::vector<host::Ref<SessionItemSlice>> mSlices;
  std::vector<std::vector<host::Ref<SessionItemSlice>>> slicesMap;
  int slicesMapWidth = 0;
  int slicesMapHeight = 0;
  host::Vector2 slicesMapOffset{0.0f, 0.0f};
  int sliceUniqueIDCounter = 0;
  // The two maps only index the filters by name and by ID. The objects belong to filtersOwned, so
  // a filter must leave both maps before it is destroyed there.
  FiltersByNameMap filtersByName;
  std::map<int, SessionFilter*> filtersByID;
  std::vector<std::unique_ptr<SessionFilter>> filtersOwned;
  int uniqueFilterIDIndex = uniqueFilterIDIndexFirst;
  host::Ref<Visuals::ColliderInteractorHolder> mInteractorsHolder;
  host::Ref<Zelvo::Session::SessionCamera> mCamera;
  host::Ref<SessionPlace> mInPlayPlace;
  // The level order, the built level list and the positions in it.
  int loopIndexOfLevelsInOrder = -1;
  int mLevelIndex = -1;
  // Empty when there is no last level, which is how ClearLastLevel resets it.
  std::string mLastLevelName;
  host::Ref<SessionLevelOrder> mLevelOrder;
  std::vector<host::Ref<SessionLevel>> mLevelsInOrder;
  std::map<std::string, host::Ref<SessionLevel>> mLevelsByName;
  std::map<std::string, int> mLevelIndexByName;

 private:
  // Gives false for null as well, because a dynamic cast of a null pointer is null.
  template <class T> static bool IsKind(SessionItem* item) { return dynamic_cast<T*>(item) != nullptr; }
  SessionItem* LoadItemOfKind(SessionItem* item, host::Transform* parentT, bool isKeepingWorldPos,
                              SessionItemSlice* slice, bool (*isKind)(SessionItem*));
  // Stores the item under its current Name and empties the snapshot, so the name has to be final
  // before this is called.
  void RegisterLoadedItem(SessionItem* item);
  void UnregisterItem(SessionItem* item);
};

}  // namespace Zelvo::Session

#include "framework/session/session_queries.h"
