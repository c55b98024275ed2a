/*
 * Drives a session through its states and keeps the registry of its loaded items. SetState runs
 * the loading steps in a fixed order, and some states move on to the next by themselves. Loading
 * an item copies it when it is a template, gives it an index and a free name, registers it and
 * then replays the session events it has missed. Passes over the items run on a copied list under
 * a lock, so hooks may add or remove items meanwhile; removals wait in a queue until the outermost
 * lock is released.
 */
#include "framework/session/session.h"

#include <bit>
#include <string>
#include <utility>

#include "core/errors.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/collider_interactor.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/clone.h"

namespace Zelvo::Session {

using Kestav::GameCore::InvalidOperationError;

Session::~Session() = default;

std::string_view Session::StateName(States state) {
  switch (state) {
    case States::Initializing: return "Initializing";
    case States::Loading: return "Loading";
    case States::Loaded: return "Loaded";
    case States::Starting: return "Starting";
    case States::Started: return "Started";
    case States::Inactive: return "Inactive";
    case States::Active: return "Active";
  }
  // Reached only by a value outside the enum, such as one cast from an integer. With no default
  // case, a compiler can warn when a new state is left out of the switch.
  return "Unknown";
}

namespace {

// Looks at the target first and then asks which states may lead there. Up to Started the chain has
// one way forward; from there Inactive and Active can each be entered and then alternate.
bool IsTransitionAllowed(Session::States from, Session::States to) {
  using S = Session::States;
  switch (to) {
    case S::Loading: return from == S::Initializing;
    case S::Loaded: return from == S::Loading;
    case S::Starting: return from == S::Loaded;
    case S::Started: return from == S::Starting;
    case S::Inactive: return from == S::Started || from == S::Active;
    case S::Active: return from == S::Started || from == S::Inactive;
    // Nothing leads back to the first state, so SetState runs the loading steps at most once for a
    // session.
    case S::Initializing: return false;
  }
  return false;
}

}  // namespace

void Session::SetState(States newState) {
  if (newState == mState) return;
  if (!IsTransitionAllowed(mState, newState)) {
    host::Log::Warning("It tried to set a new state for session but it's not available at now:" +
                       host::Object::ToString() + ", last state:" + std::string(StateName(mState)) +
                       ", new state:" + std::string(StateName(newState)));
    return;
  }
  // Stored before the steps run, so hooks already see the new state and nested SetState calls are
  // checked against it.
  mState = newState;
  switch (newState) {
    case States::Loading:
      if (Name.empty()) Name = gameObject().name();
      // The levels are built first, then the snapshots are found, and only then can LoadLevels
      // read the levels' states back from them.
      BuildLevels();
      RefreshSnapshot();
      LoadLevels();
      LoadSlices();
      LoadItems();
      LoadInteraction();
      OnSessionIsLoading();
      // Sources are registered before slices are prepared and predefined items are loaded, so
      // GetItemSource can already find them during both steps.
      LoadItemsAsSourcesAsTemplate();
      PrepareAllSlices();
      LoadItemsPredefined();
      // Moves on by a nested call, so one request for Loading returns with the session in Loaded.
      SetState(States::Loaded);
      break;
    case States::Loaded:
      gameObject().SetActive(false);
      ForEachItemLocked([](SessionItem* item) { item->OnSessionIsLoaded(); });
      OnSessionIsLoadedAndPreparedItems();
      break;
    case States::Starting:
      gameObject().SetActive(true);
      if (host::GameObject* sources = ItemsSources.get()) sources->SetActive(false);
      OnSessionIsStarting();
      // The hook may have changed the state itself, so the step forward is taken only if the
      // session is still in Starting.
      if (mState == States::Starting) SetState(States::Started);
      break;
    case States::Started:
      OnSessionIsStarted();
      ForEachItemLocked([](SessionItem* item) { item->OnSessionIsStarted(); });
      // A session comes to rest in Inactive after starting, unless a hook has already made it
      // Active.
      if (mState == States::Started) SetState(States::Inactive);
      break;
    case States::Inactive:
      gameObject().SetActive(false);
      ForEachItemLocked([](SessionItem* item) { item->OnSessionIsInactive(); });
      OnSessionIsInactive();
      break;
    case States::Active:
      gameObject().SetActive(true);
      ForEachItemLocked([](SessionItem* item) { item->OnSessionIsActive(); });
      OnSessionIsActive();
      break;
    case States::Initializing:
      break;
  }
}

void Session::UpdateSession() {
  if (mState != States::Active || !gameObject().activeInHierarchy()) return;
  ForEachItemLocked([](SessionItem* item) {
    if (!item->IsUpdatingInSession()) return;
    item->OnSessionIsUpdating();
    // An item that asks for no further update is switched off here and skipped in later frames
    // until its flag is set again.
    if (!item->OnSessionIsGettingNextUpdating()) item->SetIsUpdatingInSession(false);
  });
  OnSessionIsUpdating();
}

void Session::OnSessionHasNewPlaceInThePlay() {
  ForEachItemLocked([](SessionItem* item) { item->OnSessionHasNewPlaceInThePlay(); });
}

// ---- loading steps ----

void Session::LoadItems() {
  if (!ItemsHolder) ItemsHolder = &gameObject();
  uniqueItemIndex = 1;
  itemsLockingCounter = 0;
  itemsSnapshot.clear();
}

void Session::LoadInteraction() {
  if (mInteractorsHolder) return;
  mInteractorsHolder = LoadChild<Visuals::ColliderInteractorHolder>();
}

void Session::LoadItemsAsSourcesAsTemplate() {
  host::GameObject* sources = ItemsSources.get();
  if (!sources) return;
  for (SessionItem* item : LoadChildren<SessionItem>(sources)) {
    if (item->IsTemplateOrSource) {
      LoadItemAsSourceOrTemplate(item);
    } else if (!item->IsLoadedAsSourceOrTemplate()) {
      // Reached by an item among the sources that is neither a template nor loaded as part of one.
      // It is only reported and stays unregistered, whereas the same item inside a template makes
      // the load throw.
      host::Log::Warning("Session: LoadItemsAsSourcesAsTemplate: a non-template item found among the sources: " +
                         item->ToString());
    }
  }
}

void Session::LoadItemAsSourceOrTemplate(SessionItem* item) {
  if (!item) return;
  host::Ref<SessionItem> container(item);
  for (SessionItem* each : LoadChildren<SessionItem>(&item->gameObject())) {
    if (each->IsLoadedAsSourceOrTemplate()) continue;
    if (!each->IsTemplateOrSource) {
      // The root itself may lack the template flag and is then passed over; only an item nested
      // below it is an error.
      if (each == container.get()) continue;
      throw InvalidOperationError("A non-template item " + each->ToString() + " is found in the template item " +
                                  container->ToString());
    }
    if (each->Name.empty()) each->Name = each->gameObject().name();
    sourceItemsByName.Add(each->Name, each);
    each->OnSessionItemIsLoadingAsSourceOrTemplate(this);
    each->gameObject().SetActive(false);
  }
}

void Session::LoadItemsPredefined() {
  host::GameObject* predefined = ItemsAndSlices.get();
  if (!predefined) return;
  std::vector<host::Ref<SessionItem>> items;
  // Held as refs and tested again below, because loading one item runs hooks that can affect the
  // others.
  for (SessionItem* item : LoadChildren<SessionItem>(predefined)) items.emplace_back(item);
  for (const auto& ref : items) {
    SessionItem* item = ref.get();
    // Loading an item also loads the items nested in it, so a child may already be done when its
    // turn comes.
    if (!item || item->IsLoaded()) continue;
    item->OnItemIsPredefinedOnSession();
    LoadItem(item, nullptr, true);
  }
}

// ---- loading one item ----

SessionItem* Session::LoadItemOfKind(SessionItem* item, host::Transform* parentT, bool isKeepingWorldPos,
                                     SessionItemSlice* slice, bool (*isKind)(SessionItem*)) {
  if (!item && !slice) return nullptr;
  if (slice) {
    PrepareSlice(slice, false);
    if (!slice->IsPrepared() || !slice->IsCreatingItem()) return nullptr;
    if (!item) {
      item = slice->SourceTemplate.get();
      if (!item) return nullptr;
      // Only the slice's own template is tested here, before anything is copied. An item passed in
      // by the caller meets its kind at the cast in LoadItem.
      if (!isKind(item)) throw InvalidOperationError("Invalid item type was set for slice:" + slice->ToString());
    }
  }

  host::Transform* holder = ItemsHolder ? &ItemsHolder->transform() : &transform();
  host::Transform* parent = nullptr;
  if (item->IsTemplateOrSource) {
    parent = parentT ? parentT : holder;
    LoadItemAsSourceOrTemplate(item);
    SessionItem* copy = host::Instantiate(*item, parent, isKeepingWorldPos);
    if (!copy) {
      host::Log::Error("Session: LoadItem: the template can not be copied: " + item->ToString());
      return nullptr;
    }
    copy->gameObject().SetName(item->gameObject().name());
    item = copy;
  } else if (parentT) {
    parent = parentT;
  } else {
    // Without a given parent the item stays where it is, provided this session is its nearest one
    // and the holder is not forced.
    parent = item->transform().parent();
    Session* nearest = Common::Toolkit::GetAnyParent<Session>(item);
    if (nearest != this || AreAllItemsUnderItemsHolder) parent = holder;
  }

  host::Transform& t = item->transform();
  const host::Vector3 pos = isKeepingWorldPos ? t.position() : t.localPosition();
  const host::Quaternion rot = isKeepingWorldPos ? t.rotation() : t.localRotation();
  // Scale is kept in local terms in both modes. An item of local scale 2 moved under a parent of
  // scale 3 therefore ends up 6 times its unit size.
  const host::Vector3 scale = t.localScale();
  if (t.parent() != parent) {
    t.SetParent(parent, isKeepingWorldPos);
    if (isKeepingWorldPos) {
      t.SetPosition(pos);
      t.SetRotation(rot);
    } else {
      t.SetLocalPosition(pos);
      t.SetLocalRotation(rot);
    }
    t.SetLocalScale(scale);
  }

  itemsSnapshot.clear();
  host::Ref<SessionItem> root(item);
  std::vector<host::Ref<SessionItem>> fresh;
  for (SessionItem* each : LoadChildren<SessionItem>(&item->gameObject())) {
    // Nested items that are already loaded keep their index, name and registration.
    if (!each->IsLoaded()) fresh.emplace_back(each);
  }
  for (const auto& ref : fresh) {
    SessionItem* each = ref.get();
    if (!each) continue;
    each->IsTemplateOrSource = false;
    each->OnSessionItemHasUniqueIndex(uniqueItemIndex);
    // The number is used up only if the item took it; otherwise the next item is offered the same
    // one.
    if (each->mUniqueIndex == uniqueItemIndex) ++uniqueItemIndex;
    if (each->Name.empty()) each->Name = each->gameObject().name();
    if (slice) each->Name += "-s-" + slice->gameObject().name();
    // An item "Coin" from a slice object "S1" becomes "Coin-s-S1", and with index 7 "Coin-s-S1-7"
    // if that name is taken.
    if (itemsByName.Contains(each->Name)) each->Name += "-" + std::to_string(each->mUniqueIndex);
    each->gameObject().SetName(each->Name);
    each->gameObject().SetActive(true);
    // Registered before its loading hook runs, so GetItem finds it by its final name from inside
    // the hook.
    RegisterLoadedItem(each);

    SessionItemContent* source = each->SourceContent.get();
    if (source && !each->Content()) {
      SessionItemContent* content = source;
      if (source->IsTemplateOrSource) {
        content = host::Instantiate(*source, &each->transform(), false);
        if (content) content->IsTemplateOrSource = false;
      }
      if (content) each->OnSessionItemHasLoadedContent(content);
    }
    LoadAllComponents(&each->gameObject());
    // The root of a slice's item waits until its nested items are loaded and then receives the
    // slice instead of the session.
    if (!(slice && each == root.get())) each->OnSessionItemIsLoading(this);
  }
  if (slice && root) {
    root->OnSessionItemIsLoading(slice);
    slice->OnSessionItemIsCreated(root.get());
  }
  for (const auto& ref : fresh) {
    SessionItem* each = ref.get();
    if (!each) continue;
    // Replays what the item missed. In an active session it gets loaded, started and active in
    // that order; while the session is still loading it gets only inactive, and the loaded event
    // follows from SetState.
    if (IsLoaded()) each->OnSessionIsLoaded();
    if (IsStarted()) each->OnSessionIsStarted();
    if (IsActive()) {
      each->OnSessionIsActive();
    } else {
      each->OnSessionIsInactive();
    }
    if (mInPlayPlace) each->OnSessionHasNewPlaceInThePlay();
  }
  if (slice) slice->gameObject().SetActive(false);
  return root.get();
}

void Session::RegisterLoadedItem(SessionItem* item) {
  itemsByName.Set(item->Name, item);
  itemsSnapshot.clear();
  if (AreItemsLocked()) itemNamesWhichAreAdded.push_back(item->Name);
}

void Session::UnregisterItem(SessionItem* item) {
  itemsByName.Erase(item->Name);
  itemsSnapshot.clear();
}

// ---- source items ----

SessionItem* Session::GetItemSource(const std::string& name) {
  if (name.empty()) {
    std::vector<SessionItem*> sources = GetItemSources();
    return sources.empty() ? nullptr : sources.front();
  }
  return sourceItemsByName.GetValue(name).get();
}

std::vector<SessionItem*>& Session::GetItemSources(std::vector<SessionItem*>& sourceItems) const {
  for (const host::Ref<SessionItem>& source : sourceItemsByName.Values()) {
    if (SessionItem* item = source.get()) sourceItems.push_back(item);
  }
  return sourceItems;
}

// ---- lookups ----

SessionItem* Session::GetItem(const std::string& name) const {
  if (name.empty()) return nullptr;
  const host::Ref<SessionItem>* found = itemsByName.Find(name);
  return found ? found->get() : nullptr;
}

const std::vector<SessionItem*>& Session::GetItemsSnapshot() {
  // An empty cache stands for a stale one, so clearing the vector is all that is needed to force a
  // rebuild.
  if (itemsSnapshot.empty() && !itemsByName.empty()) {
    for (const auto& [name, ref] : itemsByName) {
      if (SessionItem* item = ref.get()) itemsSnapshot.push_back(item);
    }
  }
  return itemsSnapshot;
}

std::vector<SessionItem*>& Session::GetItems(std::vector<SessionItem*>& items) const {
  for (const auto& [name, ref] : itemsByName) {
    if (SessionItem* item = ref.get()) items.push_back(item);
  }
  return items;
}

// ---- removing and locked passes ----

void Session::RemoveItem(SessionItem* item) {
  if (!item) return;
  if (AreItemsLocked() && !item->IsTemplateOrSource) {
    itemNamesWhichAreRemoved.push_back(item->Name);
    return;
  }
  host::GameObject* object = &item->gameObject();
  for (SessionItem* each : LoadChildren<SessionItem>(object)) {
    if (each->IsTemplateOrSource) {
      if (sourceItemsByName.ContainsKey(each->Name)) sourceItemsByName.Remove(each->Name, host::Ref<SessionItem>(each));
      continue;
    }
    if (GetItem(each->Name) != each) continue;
    host::Ref<SessionItem> keep(each);
    if (each->IsActiveInSession()) each->OnSessionIsInactive();
    each->RemoveFilters();
    UnregisterItem(each);
    if (SessionItemSlice* slice = each->Slice()) slice->OnSessionItemIsRemoved(each);
    // The ref is tested again because the slice's callback ran in between.
    if (keep) keep->OnSessionItemIsRemoved();
  }
  Common::Toolkit::Destroy(object);
}

void Session::LockItems() {
  ++itemsLockingCounter;
  if (itemsLockingCounter != 1) return;
  const int n = static_cast<int>(itemsByName.size());
  // Grows with a reserve of a tenth plus eleven slots, so 100 items give (11000 + 1100) / 100 =
  // 121. The vector is never shrunk.
  if (static_cast<int>(itemsIterating.size()) < n) itemsIterating.resize((n * 110 + 1100) / 100);
  int i = 0;
  for (const auto& [name, ref] : itemsByName) itemsIterating[i++] = ref;
  itemsIteratingLength = n;
  OnItemsAreLocked();
}

void Session::UnlockItems() {
  --itemsLockingCounter;
  if (itemsLockingCounter > 0) return;
  for (int i = 0; i < itemsIteratingLength; ++i) itemsIterating[i].reset();
  itemsIteratingLength = 0;
  itemNamesWhichAreAdded.clear();
  // The queue is taken over before it is worked off, because hooks run by RemoveItem may start
  // passes that queue removals again. The counter is already down, so RemoveItem now acts at once.
  std::vector<std::string> removed = std::move(itemNamesWhichAreRemoved);
  itemNamesWhichAreRemoved.clear();
  for (const std::string& name : removed) {
    if (SessionItem* item = GetItem(name)) RemoveItem(item);
  }
  if (!removed.empty()) itemsSnapshot.clear();
  OnItemsAreUnlocked();
}

void Session::SetupInteractor(SessionItemInteractor* interactor) {
  Visuals::ColliderInteractorHolder* holder = mInteractorsHolder.get();
  if (!holder || !interactor) return;
  const auto mask = static_cast<std::uint32_t>(holder->InteractiveLayerMask);
  // A layer number can be read only from a mask with exactly one bit, so 0x100 gives layer 8. With
  // no bit or several, the interactor keeps its layer.
  if (std::popcount(mask) != 1) return;
  interactor->gameObject().SetLayer(std::countr_zero(mask));
}

}  // namespace Zelvo::Session
