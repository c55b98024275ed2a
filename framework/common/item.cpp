/*
 * Ties a component to one framework Scene, from entry on load to the final mark of destruction.
 * mScene and sceneID hold the state together: entry looks for a scene, stores it and announces the
 * item there, and exit undoes this between two hooks. The tree forms repeat these steps over
 * active child items, while the destroy protocol takes an item out of its container and scene
 * before its object goes.
 */
#include "framework/common/item.h"

#include <algorithm>

#include "core/errors.h"
#include "framework/common/item_container.h"
#include "framework/common/scene.h"
#include "framework/toolkit/item_ref.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/debug_gui.h"

namespace Zelvo::Common {

namespace {

[[noreturn]] void Misuse(const std::string& text) { throw Kestav::GameCore::InvalidOperationError(text); }

// The items of the tree on active objects, held by Ref while hooks run.
std::vector<host::Ref<Item>> ActiveItemsOf(host::GameObject& object) {
  std::vector<host::Ref<Item>> refs;
  for (Item* item : object.GetComponentsInChildren<Item>(false)) refs.emplace_back(item);
  return refs;
}

}  // namespace

Scene* Item::Scene() {
  if (!mScene) EnterIntoScene();
  return mScene.get();
}

void Item::EnterIntoScene() {
  if (mScene) return;
  if (sceneID != _sceneID_OutOfScene) {
    if (sceneID == _sceneID_Destroying) {
      Misuse("This Item is under destroying process, it removed from Scene so could not seek a new Scene:" +
             ToString());
    }
    // Reached when the ID is neither -1 nor -2 although mScene is empty, for example an ID of 3
    // kept after the scene object died.
    Misuse("This Item has invalid Scene ID:" + ToString());
  }
  Common::Scene* scene = GetObtainableScene();
  if (!scene) return;
  // Stored before the scene and the hook are called: EnterToReferences reads mScene and would
  // create no lists without it.
  mScene = scene;
  scene->OnItemIsEntered(*this);
  OnActionEnter();
}

// OnExit still sees the scene through GetScene(); OnExited no longer does and gets it as an
// argument, which is null if the scene died meanwhile.
void Item::ExitFromScene() {
  if (!mScene) return;
  OnExit();
  host::Ref<Common::Scene> last = mScene;
  mScene.reset();
  if (Common::Scene* scene = last.get()) scene->OnItemIsExited(*this);
  OnExited(last.get());
}

void Item::SwitchScene() {
  if (GetObtainableScene() == mScene.get()) return;
  ExitFromScene();
  EnterIntoScene();
}

void Item::EnterWithChildren() {
  EnterIntoScene();
  for (const auto& ref : ActiveItemsOf(gameObject())) {
    Item* item = ref.get();
    if (item && item != this && !item->mScene) item->EnterIntoScene();
  }
}

void Item::EnterWithChildren(host::GameObject* sourceObject) {
  if (!sourceObject) return;
  for (const auto& ref : ActiveItemsOf(*sourceObject)) {
    if (Item* item = ref.get(); item && !item->mScene) item->EnterIntoScene();
  }
}

// Children leave before the item itself, which also exits when its own object is inactive and so
// missing from the collected list.
void Item::ExitsWithChildren() {
  for (const auto& ref : ActiveItemsOf(gameObject())) {
    Item* item = ref.get();
    if (item && item != this && item->mScene) item->ExitFromScene();
  }
  ExitFromScene();
}

void Item::ExitsWithChildren(host::GameObject* sourceObject) {
  if (!sourceObject) return;
  for (const auto& ref : ActiveItemsOf(*sourceObject)) {
    if (Item* item = ref.get(); item && item->mScene) item->ExitFromScene();
  }
}

void Item::SwitchSceneWithChildren() {
  if (GetObtainableScene() == mScene.get()) return;
  ExitsWithChildren();
  EnterWithChildren();
}

void Item::SwitchSceneWithChildren(host::GameObject* sourceObject) {
  ExitsWithChildren(sourceObject);
  EnterWithChildren(sourceObject);
}

// Search order is the own tag, then a parent scene, then the default tag. A tag that no object
// carries falls through to the next step, but a tagged object without a Scene component throws.
Scene* Item::GetObtainableScene() {
  if (!SceneTag.empty()) {
    if (host::GameObject* tagged = host::GameObject::FindWithTag(SceneTag)) {
      if (auto* scene = tagged->GetComponent<Common::Scene>()) return scene;
      Misuse("There is no Scene component in the object with tag:" + SceneTag + ", Item:" + ToString());
    }
  }
  if (auto* scene = Toolkit::GetAnyParent<Common::Scene>(this)) return scene;
  host::GameObject* tagged = host::GameObject::FindWithTag(Common::Scene::DefaultTag);
  if (!tagged) return nullptr;
  if (auto* scene = tagged->GetComponent<Common::Scene>()) return scene;
  Misuse(std::string("There is no Scene component in the object with default tag:") + Common::Scene::DefaultTag +
         ", Item:" + ToString());
}

std::string Item::SeekSceneTag() const { return SceneTag.empty() ? Common::Scene::DefaultTag : SceneTag; }

void Item::SetSceneTag(const std::string& tag) {
  if (mScene) Misuse("Tag of Scene cant be changed while this Item is entered:" + ToString());
  SceneTag = tag;
}

ItemContainer* Item::Container() const { return Toolkit::GetDirectParent<ItemContainer>(this); }

void Item::SetContainer(ItemContainer* container) {
  if (container) container->AddItem(*this);
}

void Item::RemoveFromContainer() {
  if (ItemContainer* container = Container()) container->RemoveItem(*this);
}

// The lists are created at most once and stay after an exit. References taken before that are
// counted but not listed, so a later release may find no entry to erase.
void Item::EnterToReferences() {
  Common::Scene* scene = mScene.get();
  if (!scene || !scene->xIsTracingReferences() || references) return;
  references.emplace();
  if (scene->xIsTracingReferencesByStackTrace()) {
    stackTracesOfDeletedReferences.emplace();
    stackTracesIndexOfDeletedReferences = 0;
  }
}

void Item::OnSceneIDHasBeenChanged(int newSceneID) {
  if (sceneID == _sceneID_Destroying) {
    Misuse("This Item is under destroying process, its Scene ID mustn't be modified:" + ToString());
  }
  sceneID = newSceneID;
}

void Item::OnItemIsReferenced(const ItemRefBase& itemRef) {
  ++referenceCounter;
  if (references) references->push_back(&itemRef);
}

// The counter rests at 1 with no tracked reference: a release at 2 brings it to 1, and one at 1
// throws before anything changes.
void Item::OnItemIsNotReferenced(const ItemRefBase& itemRef) {
  if (referenceCounter < 2) Misuse("Item has no more references:" + ToString());
  --referenceCounter;
  if (references) {
    auto it = std::find(references->begin(), references->end(), &itemRef);
    if (it != references->end()) references->erase(it);
    if (stackTracesOfDeletedReferences && !itemRef.GetStackTraceToReferenced().empty()) {
      // The array works as a ring: after slot 19 the index is 20 and returns to 0, so the newest
      // trace replaces the oldest.
      if (stackTracesIndexOfDeletedReferences >= DeletedTracesNumber) stackTracesIndexOfDeletedReferences = 0;
      (*stackTracesOfDeletedReferences)[stackTracesIndexOfDeletedReferences++] = itemRef.GetStackTraceToReferenced();
    }
  }
}

bool Item::OnItemWillBeDestroyed() {
  if (!dynamic_cast<IDestroyableItem*>(this)) return false;
  if (sceneID == _sceneID_Destroying) return true;
  FlushAllSprites();
  RemoveFromContainer();
  ExitFromScene();
  // Must follow the exit, because OnSceneIDHasBeenChanged throws once this value is set.
  sceneID = _sceneID_Destroying;
  if (isReadyToBeDestroyed) return false;
  isReadyToBeDestroyed = true;
  // A counter of 1 lets DestroyIt go on; at 2 a tracked reference remains and DestroyIt throws.
  return referenceCounter < 2;
}

void Item::DestroyIt(bool isOnDestroying) {
  if (!dynamic_cast<IDestroyableItem*>(this)) Misuse("Can't be destroyed:" + ToString());
  if (isReadyToBeDestroyed) return;
  // Destroyable parts of the whole tree, inactive ones and this item included, have to agree
  // before an object is destroyed below.
  for (IDestroyableItem* part : gameObject().GetComponentsInChildren<IDestroyableItem>(true)) {
    if (!part->IsItemReadyToBeDestroyed() && !part->OnItemWillBeDestroyed()) {
      const auto* object = dynamic_cast<const host::Object*>(part);
      Misuse("Can't be destroyed:" + ToString() + " because its child:" + (object ? object->ToString() : "?"));
    }
  }
  if (!isOnDestroying) {
    Toolkit::Destroy(&gameObject());
    return;
  }
  std::vector<host::Ref<host::GameObject>> children;
  for (int i = 0; i < transform().childCount(); ++i) children.emplace_back(&transform().GetChild(i).gameObject());
  for (const auto& child : children) Toolkit::Destroy(child.get());
}

void Item::FlushAllSprites() {
  // A flush may destroy what it drops: held by Ref.
  std::vector<host::Ref<Zelvo::Visuals::AnySprite>> sprites;
  for (Zelvo::Visuals::AnySprite* sprite : gameObject().GetComponentsInChildren<Zelvo::Visuals::AnySprite>(true))
    sprites.emplace_back(sprite);
  for (const auto& ref : sprites)
    if (Zelvo::Visuals::AnySprite* sprite = ref.get()) sprite->Flush();
}

host::Rect Item::GetGUILineRect(const host::Rect& lineRect, int lineCounter) {
  host::Rect r = lineRect;
  r.y += r.height * static_cast<float>(lineCounter);
  return r;
}

host::Rect Item::GetGUINextTabRect(const host::Rect& lineRect) {
  host::Rect r = lineRect;
  r.x += 15.0f;
  r.width -= 15.0f;
  return r;
}

void Item::OpenGUITab() {
  host::DebugGui::BeginHorizontal();
  host::DebugGui::Space(15.0f);
  host::DebugGui::BeginVertical();
}

void Item::CloseGUITab() {
  host::DebugGui::EndVertical();
  host::DebugGui::EndHorizontal();
}

// The open bit lives in this item, not in parentItem, so the fold is open or closed alike in the
// other panels that show it.
void Item::OnGUIOnItemByGameInspector(bool isEditor, Item* parentItem) {
  const int bit = 1 << InspectorOpenBit;
  const bool wasOpen = parentItem != this && (xInspectorOpenMask & bit) != 0;
  const host::TypeInfo* info = host::TypeRegistry::Main().Find(typeid(*this));
  const std::string className = info != nullptr ? info->name : host::TypeNameOf(typeid(*this));
  const bool isOpen = host::DebugGui::Toggle(wasOpen, gameObject().name() + "::" + className);
  // In its own panel the toggle is drawn closed and its result dropped, which keeps the panel from
  // drawing itself without end.
  if (parentItem == this) return;
  if (isOpen)
    xInspectorOpenMask |= bit;
  else
    xInspectorOpenMask &= ~bit;
  if (!isOpen) return;
  OpenGUITab();
  OnGUIByInGameInspector(isEditor);
  CloseGUITab();
}

void Item::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  referenceCounter = 1;
}

void Item::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  EnterIntoScene();
}

// Marked before the base call, so whatever that runs already finds IsItemDestroying() true.
void Item::OnComponentIsDestroying() {
  sceneID = _sceneID_Destroying;
  LoadableComponent::OnComponentIsDestroying();
}

}  // namespace Zelvo::Common
