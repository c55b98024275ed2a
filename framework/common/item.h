#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/rect.h"

namespace Zelvo::Common {

class Scene;
class ItemContainer;
class ItemRefBase;

// The in-game inspector's one operation.
class IInGameInspector {
 public:
  virtual ~IInGameInspector() = default;
  virtual void OnGUIByInGameInspector(bool isEditor) = 0;
};

// Marks the item kinds that take part in the destroy protocol.
class IDestroyableItem {
 public:
  virtual ~IDestroyableItem() = default;
  virtual bool IsItemReadyToBeDestroyed() = 0;
  virtual bool OnItemWillBeDestroyed() = 0;
};

// A framework component registered in one framework Scene: it enters the
// scene when it loads, gets a dense identifier there, counts the tracked
// references to it, can sit in an ItemContainer (its parent object's) and
// leaves its scene through a fixed exit protocol.
class Item : public LoadableComponent, public IInGameInspector {
 public:
  static constexpr int _sceneID_OutOfScene = -1;
  static constexpr int _sceneID_Destroying = -2;
  static constexpr int InspectorOpenBit = 8;
  static constexpr int DeletedTracesNumber = 20;

  host::Color32 xColor{255, 255, 255, 255};
  int referenceCounter = 1;
  // Kept only while the scene traces references.
  std::optional<std::vector<const ItemRefBase*>> references;
  std::optional<std::array<std::string, DeletedTracesNumber>> stackTracesOfDeletedReferences;
  int stackTracesIndexOfDeletedReferences = 0;
  int xInspectorOpenMask = 0;

  // The entered scene; an item in no scene first tries to enter one.
  Common::Scene* Scene();
  Common::Scene* GetScene() const { return mScene.get(); }
  int GetSceneID() const { return sceneID; }

  void EnterIntoScene();
  void ExitFromScene();
  void SwitchScene();
  void EnterWithChildren();
  static void EnterWithChildren(host::GameObject* sourceObject);
  void ExitsWithChildren();
  static void ExitsWithChildren(host::GameObject* sourceObject);
  void SwitchSceneWithChildren();
  static void SwitchSceneWithChildren(host::GameObject* sourceObject);
  Common::Scene* GetObtainableScene();

  const std::string& GetSceneTag() const { return SceneTag; }
  std::string SeekSceneTag() const;
  void SetSceneTag(const std::string& tag);

  ItemContainer* Container() const;
  void SetContainer(ItemContainer* container);
  void RemoveFromContainer();

  void AwakeReferences() { referenceCounter = 1; }
  void EnterToReferences();
  void ExitToReferences() {}

  bool IsItemDestroying() const { return sceneID == _sceneID_Destroying || isReadyToBeDestroyed; }
  void DestroyIt(bool isOnDestroying = false);
  // Flushes every framework sprite of the object and below, inactive ones included.
  void FlushAllSprites();

  static host::Rect GetGUILineRect(const host::Rect& lineRect, int lineCounter);
  static host::Rect GetGUINextTabRect(const host::Rect& lineRect);
  // An indented group of the debug GUI pass; CloseGUITab ends it.
  static void OpenGUITab();
  static void CloseGUITab();
  // This item's fold in another item's panel: a toggle on the inspector bit
  // of xInspectorOpenMask that, when open, shows the item's own panel
  // indented. An item never opens inside its own panel.
  void OnGUIOnItemByGameInspector(bool isEditor, Item* parentItem);

  template <class T> T* GetAnyParent() const { return Toolkit::GetAnyParent<T>(this); }
  template <class T> T* GetDirectParent() const { return Toolkit::GetDirectParent<T>(this); }
  template <class T> std::vector<T*> GetDirectChildren(bool includeInactives) const {
    return Toolkit::GetDirectChildren<T>(this, includeInactives);
  }
  template <class T> T* GetDirectChild(bool includeInactives) const {
    return Toolkit::GetDirectChild<T>(this, includeInactives);
  }
  template <class T> static T* GetCopyOf(T* source, host::GameObject* destObject) {
    return Toolkit::GetCopyOf(source, destObject);
  }

  // ---- the item's own hooks ----
  void OnGUIByInGameInspector(bool isEditor) override { (void)isEditor; }
  virtual void OnSceneIDHasBeenChanged(int newSceneID);
  virtual void OnActionEnter() { EnterToReferences(); }
  virtual void OnExit() {}
  virtual void OnExited(Common::Scene* lastScene) { (void)lastScene; }
  virtual void OnItemIsReferenced(const ItemRefBase& itemRef);
  virtual void OnItemIsNotReferenced(const ItemRefBase& itemRef);
  virtual void OnItemIsAddedToContainer(ItemContainer& itemContainer) { (void)itemContainer; }
  virtual void OnItemIsRemovedFromContainer(ItemContainer& itemContainer) { (void)itemContainer; }
  virtual bool IsItemReadyToBeDestroyed() { return isReadyToBeDestroyed; }
  virtual bool OnItemWillBeDestroyed();

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  std::string SceneTag;  // empty: none
  host::Ref<Common::Scene> mScene;
  int sceneID = _sceneID_OutOfScene;
  bool isReadyToBeDestroyed = false;
};

}  // namespace Zelvo::Common
