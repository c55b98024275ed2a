/*
 * Keeps a dense registry of entered items, combines several pause causes into one state that
 * drives the host's time scale, and manages the single global scene. Items report their entering
 * and exiting through OnItemIsEntered and OnItemIsExited, which hand out identifiers equal to
 * registry positions. The host hooks at the end drive the rest: Awake builds, Start settles the
 * global scene and time, the first Update runs the start hooks, and OnDestroy empties the
 * registry. Two locks guard the items: one refuses entries during a clearing walk, the other ends
 * item operations for good. Breaking these rules throws through Misuse.
 */
#include "framework/common/scene.h"

#include "core/errors.h"
#include "framework/menu/effect_assistant.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

namespace {

[[noreturn]] void Misuse(const std::string& text) { throw Kestav::GameCore::InvalidOperationError(text); }

// A static inside the function is built on first use, so it does not depend on the order in which
// other globals are set up.
host::Ref<Scene>& GlobalInstance() {
  static host::Ref<Scene> instance;
  return instance;
}

std::string Flag(bool value) { return host::text::ToString(value); }

// Restores the entering lock however the walk ends.
class EnteringLock {
 public:
  // Saves the earlier value instead of assuming false, so an inner walk does not open the lock of
  // an outer one. The destructor also runs when an item's exit throws.
  explicit EnteringLock(bool& lock) : lock_(lock), saved_(lock) { lock_ = true; }
  ~EnteringLock() { lock_ = saved_; }
  EnteringLock(const EnteringLock&) = delete;
  EnteringLock& operator=(const EnteringLock&) = delete;

 private:
  bool& lock_;
  bool saved_;
};

}  // namespace

// Throws instead of returning null when no tagged scene object with a Scene component can be
// found.
Scene* Scene::GlobalScene() {
  LoadGlobalInstance();
  return GlobalInstance().get();
}

// The search by tag runs only while no instance is held. The object found is also kept across
// scene loads, so later callers get the same one.
void Scene::LoadGlobalInstance() {
  if (GlobalInstance()) return;
  host::GameObject* tagged = host::GameObject::FindWithTag(GlobalSceneTag);
  if (!tagged) {
    Misuse(std::string("There is no instance of global scene, may be the tag is missing from scene:") +
           GlobalSceneTag);
  }
  Scene* scene = tagged->GetComponent<Scene>();
  if (!scene) {
    Misuse("Wrong definition of the global scene, the GlobalScene component is missing:" + tagged->ToString());
  }
  GlobalInstance() = scene;
  host::Object::DontDestroyOnLoad(*tagged);
}

void Scene::SetTimeScale(float value) {
  if (value == mTimeScale) return;
  mTimeScale = value;
  RefreshTimeScale();
}

// BuildItems replaces the registry, so a second run would lose the entered items; the flag
// prevents that. It is set before BuildItems, so a BuildAll reached from inside it returns at
// once.
void Scene::BuildAll() {
  if (isBuiltReady) return;
  BuildGlobals();
  BuildAudios();
  isBuiltReady = true;
  BuildItems();
}

void Scene::BuildGlobals() {
  mIsPaused = false;
  isPausedByHost = false;
  isPausedByLostingFocus = false;
  pausesCounterByItems = 0;
  mPauseCounter = 0;
  mTimeScale = 1.0f;
}

void Scene::BuildAudios() {
  mMusicVolume = 1.0f;
  mSoundVolume = 1.0f;
}

void Scene::BuildItems() {
  // The container exists only while playing; this is why the other methods test itemContainer
  // before they use it.
  if (host::Application::IsPlaying()) {
    host::GameObject& holder = host::GameObject::Create(name() + "-items");
    holder.transform().SetParent(&transform(), false);
    itemContainer = &holder.AddComponent<ItemContainer>();
  }
  itemsBySceneID.assign(RegistryStartSize, nullptr);
  mItemsNumber = 0;
}

void Scene::FirstUpdateAll() {
  if (mIsFirstUpdated) return;
  OnSceneIsBeginingOnStart();
  OnSceneIsLoadingOnStart();
  // Set between the hooks: IsStarted() is still false in the first two and already true in
  // OnSceneIsStarted.
  mIsFirstUpdated = true;
  OnSceneIsStarted();
}

std::vector<Effects::EffectAssistant*> Scene::Effects() const {
  return gameObject().GetComponentsInChildren<Effects::EffectAssistant>(false);
}

void Scene::OnSceneIsStarted() {
  // Each effect item told once, though several effects may share one.
  std::vector<host::Ref<Effects::EffectItem>> items;
  for (Effects::EffectAssistant* effect : Effects()) {
    Effects::EffectItem* item = effect->Item();
    if (!item) continue;
    bool known = false;
    for (const auto& k : items) known = known || k.get() == item;
    if (!known) items.emplace_back(item);
  }
  // The items are told from a list of references gathered beforehand, and each is looked up again,
  // because one item's start may destroy another.
  for (const auto& item : items) {
    if (Effects::EffectItem* alive = item.get()) alive->OnEffectIsStartedInScene();
  }
}

// Pauses are counted, not tied to an item: the argument serves the log only and may be null. Two
// pauses by one item need two unpauses.
void Scene::PauseByItem(Item* item) {
  if (xFollowPause) host::Log::Info("PauseByItem:" + (item ? item->ToString() : std::string("null")));
  ++pausesCounterByItems;
  RefreshPause();
}

void Scene::UnpauseByItem(Item* item) {
  if (xFollowPause) host::Log::Info("UnpauseByItem:" + (item ? item->ToString() : std::string("null")));
  if (--pausesCounterByItems < 0) Misuse("Too many pauses!");
  RefreshPause();
}

// Acts only when the combined state flips. If an item pause holds and focus is then lost, the
// state stays paused and the time scale is left as it was. PauseCounter counts the flips into
// pause, so overlapping causes count once.
void Scene::RefreshPause() {
  const bool paused = pausesCounterByItems >= 1 || isPausedByHost || isPausedByLostingFocus;
  if (paused != mIsPaused) {
    mIsPaused = paused;
    if (xFollowPause) host::Log::Info("Refreshing pause:" + Flag(paused));
    if (paused) ++mPauseCounter;
    RefreshTimeScale();
  }
}

void Scene::RefreshTimeScale() {
  // Item pauses alone do not stop host time; they mark the scene paused and leave the scale at
  // mTimeScale. Just the host and focus causes set it to 0.
  host::Time::SetTimeScale(isPausedByHost || isPausedByLostingFocus ? 0.0f : mTimeScale);
  if (xFollowPause) {
    host::Log::Info("Refreshing time scale:" + host::text::ToString(host::Time::TimeScale()) +
                    ", pause by Host:" + Flag(isPausedByHost) + ", pause by Focus:" + Flag(isPausedByLostingFocus));
  }
}

void Scene::EnableScene() {
  if (gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  RefreshPause();
}

void Scene::DisableScene() {
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  RefreshPause();
}

void Scene::OnItemIsEntered(Item& item) {
  if (isItemEnteringLocked) Misuse("Can't enter new Items into Scene:" + ToString() + ", Item:" + item.ToString());
  if (!isBuiltReady) BuildAll();
  const int index = mItemsNumber++;
  // Grows to one and a half times the count plus 15: the 11th item gives (1650 + 1500) / 100 = 31
  // places, the 32nd gives 63. Places past mItemsNumber stay empty.
  if (static_cast<int>(itemsBySceneID.size()) < mItemsNumber) {
    itemsBySceneID.resize((mItemsNumber * 150 + 1500) / 100);
  }
  itemsBySceneID[index] = &item;
  item.OnSceneIDHasBeenChanged(index);
}

// Trusts the item's own identifier only if the registry confirms it, and otherwise searches all
// entries. Returns -1 for an item that is not registered.
int Scene::IndexOf(const Item& item) const {
  const int id = item.GetSceneID();
  if (id >= 0 && id < mItemsNumber && itemsBySceneID[id].get() == &item) return id;
  // An item shut down while entered carries -2: look for its entry.
  for (int i = 0; i < mItemsNumber; ++i) {
    if (itemsBySceneID[i].get() == &item) return i;
  }
  return -1;
}

// Removes in constant time once the position is known, by moving the highest entry into the gap.
// With 32 items, the exit of item 0 puts the item from 31 at 0 and tells it its new identifier. An
// unregistered item skips this but is still taken out of the container.
void Scene::OnItemIsExited(Item& item) {
  const int id = IndexOf(item);
  if (id >= 0) {
    itemsBySceneID[id].reset();
    if (!item.IsItemDestroying()) item.OnSceneIDHasBeenChanged(Item::_sceneID_OutOfScene);
    --mItemsNumber;
    if (mItemsNumber > 0 && id != mItemsNumber) {
      host::Ref<Item> moved = itemsBySceneID[mItemsNumber];
      itemsBySceneID[id] = moved;
      itemsBySceneID[mItemsNumber].reset();
      // A moved item that is being destroyed keeps its destroying mark; IndexOf finds it later by
      // searching.
      if (Item* m = moved.get(); m && m->GetSceneID() != Item::_sceneID_Destroying) m->OnSceneIDHasBeenChanged(id);
    }
  }
  if (itemContainer && item.Container() == itemContainer.get()) itemContainer->RemoveItem(item);
}

void Scene::DropEntry(int index, const char* method) {
  host::Ref<Item> entry = itemsBySceneID[index];
  host::Log::Warning(std::string(method) + "(): Item is already destroyed without exit:" +
                     (entry ? entry->ToString() : std::string("null")) + ", id:" + host::text::ToString(index));
  // Keep the registry dense: the highest entry takes the freed place.
  --mItemsNumber;
  // When index is itself the highest entry this copies it onto itself, and the reset below then
  // clears it.
  itemsBySceneID[index] = itemsBySceneID[mItemsNumber];
  itemsBySceneID[mItemsNumber].reset();
  if (index != mItemsNumber) {
    if (Item* moved = itemsBySceneID[index].get(); moved && !moved->IsItemDestroying()) {
      moved->OnSceneIDHasBeenChanged(index);
    }
  }
}

// Checks the locks before the null test, so a locked scene throws even for null. An item already
// in this scene with its tag is only put under the container.
void Scene::EnterItemAsChild(Item* item) {
  if (isItemOperatingLocked) Misuse("Can't operate Items into Scene:" + ToString() + ", Item:" + (item ? item->ToString() : "null"));
  if (isItemEnteringLocked) Misuse("Can't enter new Items into Scene:" + ToString() + ", Item:" + (item ? item->ToString() : "null"));
  if (!item) return;
  if (!isBuiltReady) BuildAll();
  if (itemContainer) itemContainer->AddItem(*item);
  if (item->GetScene() == this && item->GetSceneTag() == tag()) return;
  // The item leaves its former scene first and takes this scene's tag before it enters, children
  // included.
  item->ExitsWithChildren();
  item->SetSceneTag(tag());
  item->EnterWithChildren();
}

// Null is ignored, but an item of another scene throws, since its identifier belongs to a
// different registry.
void Scene::ExitItem(Item* item) {
  if (isItemOperatingLocked) Misuse("Can't operate Items into Scene:" + ToString() + ", Item:" + (item ? item->ToString() : "null"));
  if (!item) return;
  if (item->Scene() != this) {
    Misuse("Item is not in this Scene, cant be removed here:" + ToString() + ", item:" + item->ToString());
  }
  item->ExitFromScene();
  if (itemContainer && item->Container() == itemContainer.get()) itemContainer->RemoveItem(*item);
}

void Scene::ExitAllItems() {
  if (isItemOperatingLocked) Misuse("Can't operate Items into Scene:" + ToString());
  // With entries refused, the count can only fall, so the loop ends. It walks from the top, where
  // removing an entry needs no other item to move.
  EnteringLock lock(isItemEnteringLocked);
  while (mItemsNumber > 0) {
    const int index = mItemsNumber - 1;
    Item* item = itemsBySceneID[index].get();
    if (!item) {
      DropEntry(index, "ExitAllItems");
      continue;
    }
    item->ExitFromScene();
    if (itemContainer && item->Container() == itemContainer.get()) itemContainer->RemoveItem(*item);
    // An entry that exiting did not remove (the item no longer knows this
    // scene) must not hold the walk.
    if (mItemsNumber > index && itemsBySceneID[index].get() == item) DropEntry(index, "ExitAllItems");
  }
}

// Exits the items without destroying them, then locks item operations for good. A repeated call
// returns quietly, unlike the other item operations, so OnDestroy can follow an earlier clearing
// or an application quit.
void Scene::DestroyItems() {
  if (isItemOperatingLocked) return;
  ExitAllItems();
  if (ItemContainer* container = itemContainer.get()) {
    // The container lets go of its items before its own object is destroyed, or those still under
    // it would go too.
    container->RemoveAllItems();
    // From the destruction hook the host already takes the child with the scene.
    if (isInDestruction) {
      itemContainer.reset();
    } else {
      itemContainer = Toolkit::Destroy(&container->gameObject());
    }
  }
  isItemOperatingLocked = true;
}

// Items that are IDestroyableItem end themselves; others are exited and their objects destroyed
// here. The operating lock is set only after the loop, because ExitItem would throw under it. An
// empty entry throws, where ExitAllItems drops it.
void Scene::DestroyAllItems() {
  if (isItemOperatingLocked) Misuse("Can't operate Items into Scene:" + ToString());
  {
    EnteringLock lock(isItemEnteringLocked);
    while (mItemsNumber > 0) {
      const int index = mItemsNumber - 1;
      host::Ref<Item> entry = itemsBySceneID[index];
      Item* item = entry.get();
      if (!item) Misuse("Invalid state in Items handling in Scene:" + ToString());
      if (dynamic_cast<IDestroyableItem*>(item)) {
        item->DestroyIt(false);
      } else {
        ExitItem(item);
        if (Item* still = entry.get()) Toolkit::Destroy(&still->gameObject());
      }
      if (mItemsNumber > index && itemsBySceneID[index] == entry) DropEntry(index, "DestroyAllItems");
    }
  }
  isItemOperatingLocked = true;
}

// Only a scene with the global tag takes part. GlobalScene() registers a tagged scene if none is
// held; a scene that finds another one registered marks itself destroyed and removes its object.
void Scene::LoadGlobal() {
  if (!CompareTag(GlobalSceneTag)) return;
  if (GlobalScene() != this) {
    mIsDestroyed = true;
    Toolkit::Destroy(&gameObject());
  } else {
    mIsDestroyed = false;
  }
}

void Scene::DestroyGlobal() {
  if (GlobalInstance().get() != this) return;
  mIsDestroyed = true;
  GlobalInstance().reset();
}

bool Scene::xIsGizmo() const { return host::Application::IsEditor() && xSetGizmo; }
bool Scene::xIsLabel() const { return xIsGizmo() && xSetLabel; }
bool Scene::xIsDraft() const { return xIsGizmo() && xSetDraft; }
bool Scene::xIsTracingReferences() const { return !host::Application::IsReleaseBuild() && xSetTracingReferences; }
bool Scene::xIsTracingReferencesByStackTrace() const {
  return xIsTracingReferences() && xSetTracingReferencesByStackTrace;
}
// Stack traces need tracing itself, so switching them on switches both on. Switching them off
// leaves tracing on.
void Scene::SetxIsTracingReferencesByStackTrace(bool value) {
  xSetTracingReferencesByStackTrace = value;
  if (value) xSetTracingReferences = true;
}


void Scene::Awake() {
  if (host::Application::IsPlaying()) {
    // Activating one object may load or destroy others, so the candidates are collected as
    // references first and their state is checked again before each activation.
    std::vector<host::Ref<LoadableComponent>> sleeping;
    for (LoadableComponent* c : gameObject().GetComponentsInChildren<LoadableComponent>(true)) {
      if (c->LoadingState() == LoadableComponent::LoadingStates::Awake) sleeping.emplace_back(c);
    }
    for (const auto& ref : sleeping) {
      if (LoadableComponent* c = ref.get(); c && c->LoadingState() == LoadableComponent::LoadingStates::Awake) {
        c->gameObject().SetActive(true);
      }
    }
  }
  // An item woken above may already have entered and so built the scene; this call then does
  // nothing.
  BuildAll();
}

void Scene::Start() {
  LoadGlobal();
  // A duplicate global scene on its way out must not overwrite the host's time scale.
  if (!mIsDestroyed) RefreshTimeScale();
}

void Scene::Update() {
  FirstUpdateAll();
  OnSceneIsUpdating();
}

void Scene::OnDestroy() {
  // Must come before DestroyItems, which reads it to decide whether to destroy the container
  // object itself.
  isInDestruction = true;
  mMusicVolume = 0.0f;
  mSoundVolume = 0.0f;
  DestroyItems();
  DestroyGlobal();
}

// From here on item operations throw, and the DestroyItems call in OnDestroy returns without
// exiting anything.
void Scene::OnApplicationQuit() { isItemOperatingLocked = true; }

void Scene::OnApplicationPause(bool paused) {
  if (xFollowPause) host::Log::Info("OnApplicationPause:" + Flag(paused));
  if (paused == isPausedByHost) return;
  isPausedByHost = paused;
  RefreshPause();
}

void Scene::OnApplicationFocus(bool focused) {
  if (xFollowPause) host::Log::Info("OnApplicationFocus:" + Flag(focused));
  // The field holds the inverse of focused, so this is the test for a repeated notice.
  if (isPausedByLostingFocus == !focused) return;
  isPausedByLostingFocus = !focused;
  RefreshPause();
}

}  // namespace Zelvo::Common
