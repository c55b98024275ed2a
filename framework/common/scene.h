#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/common/item.h"
#include "framework/common/item_container.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace Zelvo::Effects {
class EffectAssistant;
}

namespace Zelvo::Common {

// One framework scene: the registry of the items entered into it, a
// container object for items entered as its children, the start hooks of
// its first frame, and the pause state that drives the host's time scale.
class Scene : public host::Component {
 public:
  static constexpr const char* DefaultTag = "Scene";
  static constexpr const char* GlobalSceneTag = "GlobalScene";
  static constexpr int RegistryStartSize = 10;

  // Tester switches.
  bool xFollowPause = true;  // log every pause and time-scale change
  bool xSetGizmo = true;
  bool xSetLabel = true;
  bool xSetDraft = false;
  bool xSetTracingReferences = false;
  bool xSetTracingReferencesByStackTrace = false;
  int xGizmoNumberMaximumPerItem = 20;

  static Scene* GlobalScene();
  static void LoadGlobalInstance();

  int ItemsNumber() const { return mItemsNumber; }
  bool IsStarted() const { return mIsFirstUpdated; }
  bool IsPaused() const { return mIsPaused; }
  bool IsDestroyed() const { return mIsDestroyed; }
  int PauseCounter() const { return mPauseCounter; }
  float TimeScale() const { return mTimeScale; }
  void SetTimeScale(float value);
  float MusicVolume() const { return mMusicVolume; }
  void SetMusicVolume(float value) { mMusicVolume = value; }
  float SoundVolume() const { return mSoundVolume; }
  void SetSoundVolume(float value) { mSoundVolume = value; }
  // The registry: entry i holds the item with identifier i.
  const std::vector<host::Ref<Item>>& ItemsBySceneID() const { return itemsBySceneID; }
  ItemContainer* GetItemContainer() const { return itemContainer.get(); }
  // The scene effects on active objects of the scene's tree.
  std::vector<Effects::EffectAssistant*> Effects() const;

  void BuildAll();
  void BuildGlobals();
  void BuildAudios();
  void BuildItems();
  void BuildEditor() {}
  void StartAll() { RefreshTimeScale(); }
  void UpdateAll() { OnSceneIsUpdating(); }
  void FirstUpdateAll();
  void RefreshAudios() {}

  void PauseByItem(Item* item);
  void UnpauseByItem(Item* item);
  void RefreshPause();
  void RefreshTimeScale();
  void EnableScene();
  void DisableScene();

  void EnterItemAsChild(Item* item);
  void ExitItem(Item* item);
  void ExitAllItems();
  void DestroyItems();
  void DestroyAllItems();
  template <class T> std::vector<T*> GetItemsOf() const {
    std::vector<T*> found;
    for (int i = 0; i < mItemsNumber; ++i) {
      if (T* t = dynamic_cast<T*>(itemsBySceneID[i].get())) found.push_back(t);
    }
    return found;
  }
  template <class T> static std::vector<T*> GetAllScenes() {
    std::vector<T*> found;
    for (host::GameObject* go : host::GameObject::FindGameObjectsWithTag(DefaultTag)) {
      for (T* t : go->GetComponents<T>()) found.push_back(t);
    }
    return found;
  }
  template <class T> static void ShuffleItemsOf(std::span<T*> items, int deep) {
    Toolkit::ShuffleArray(items, deep);
  }

  void LoadGlobal();
  void DestroyGlobal();

  bool xIsGizmo() const;
  void SetxIsGizmo(bool value) { xSetGizmo = value; }
  bool xIsLabel() const;
  void SetxIsLabel(bool value) { xSetLabel = value; }
  bool xIsDraft() const;
  void SetxIsDraft(bool value) { xSetDraft = value; }
  bool xIsTracingReferences() const;
  void SetxIsTracingReferences(bool value) { xSetTracingReferences = value; }
  bool xIsTracingReferencesByStackTrace() const;
  void SetxIsTracingReferencesByStackTrace(bool value);

  // Called by items only.
  virtual void OnItemIsEntered(Item& item);
  virtual void OnItemIsExited(Item& item);

  // Host hooks.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 protected:
  virtual void OnSceneIsBeginingOnStart() {}
  virtual void OnSceneIsLoadingOnStart() {}
  // Starts the effect items of Effects().
  virtual void OnSceneIsStarted();
  virtual void OnSceneIsUpdating() {}

 private:
  // Drops the registry entry of an item that is gone or being destroyed.
  void DropEntry(int index, const char* method);
  int IndexOf(const Item& item) const;

  bool isBuiltReady = false;
  bool mIsFirstUpdated = false;
  bool mIsPaused = false;
  int pausesCounterByItems = 0;
  bool isPausedByLostingFocus = false;
  bool isPausedByHost = false;
  float mTimeScale = 1.0f;
  int mPauseCounter = 0;
  bool isItemEnteringLocked = false;
  bool isItemOperatingLocked = false;
  host::Ref<ItemContainer> itemContainer;
  std::vector<host::Ref<Item>> itemsBySceneID;
  int mItemsNumber = 0;
  float mMusicVolume = 1.0f;
  float mSoundVolume = 1.0f;
  bool mIsDestroyed = false;
  bool isInDestruction = false;
};

}  // namespace Zelvo::Common
