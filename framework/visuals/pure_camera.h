#pragma once

#include <utility>
#include <vector>

#include "framework/common/loadable_component.h"
#include "host/core/ref.h"
#include "host/input/input.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/camera.h"

namespace Zelvo::Visuals {

class PureCamera;
class PureCameraInteractor;

// One touch slot of the camera: a finger, or a mouse button.
class CommonTouch {
 public:
  enum class TouchPhases { Invalid = 0, Over = 1, Began = 2, Stationary = 3, Moved = 4, Ended = 5, Canceled = 6 };

  TouchPhases Phase = TouchPhases::Invalid;
  float DeltaTime = 0.0f;
  int TapCount = 0;
  host::Vector2 DeltaPosition;  // pixels
  int FingerId = 0;
  host::Vector2 Position;  // pixels, bottom left

  // A pressed or just ended slot becomes Invalid; Invalid and Over stay.
  void Clear();
  // A just ended touch still counts in its frame.
  bool IsTouching() const { return Phase > TouchPhases::Over; }
  bool IsTouchingBegan() const { return Phase == TouchPhases::Began; }
  bool IsTouchingEnded() const { return Phase == TouchPhases::Ended; }
  void SetTouch(const host::Touch& touch);
  // Mouse buttons 0 and 1; any other number drops a pressed slot.
  void SetMouse(int buttonId);
};

// The slots of two platform touches t0, t1 (listed in that order): a
// finger stays in the slot it started in.
void AssignTwoTouches(CommonTouch& slot1, CommonTouch& slot2, const host::Touch& t0, const host::Touch& t1);

// A holder's answer for one frame.
enum class InteractorProcessingResult { NotHandled = 0, Untouched = 1, Touched = 2, TouchedExclusive = 3, KeyExclusive = 4 };

// The component that answers for an interactor of the camera's chain.
class IPureCameraInteractorHolder {
 public:
  virtual ~IPureCameraInteractorHolder() = default;
  virtual InteractorProcessingResult OnInteractorIsProcessing(PureCameraInteractor& interactor) = 0;
  virtual void OnInteractorIsSkipping(PureCameraInteractor& interactor) = 0;
};

// A node of the camera's interactor chain; its holder on the same object
// does the work.
class PureCameraInteractor : public Zelvo::Common::LoadableComponent {
 public:
  using ProcessingResult = InteractorProcessingResult;

  // Lower runs first.
  int Order = 0;

  ~PureCameraInteractor() override;

  PureCamera* MainCamera();
  bool IsLinked() const { return mLinked; }
  PureCameraInteractor* Prev() const { return mLinked ? mPrev : nullptr; }
  PureCameraInteractor* Next() const { return mLinked ? mNext : nullptr; }
  bool IsExclusive() const { return mIsExclusive; }

  void AwakeCamera();
  void AwakeInteractions();
  void LoadInteraction();
  void DestroyInteraction();
  ProcessingResult ProcessInteraction();
  void SkipInteraction();

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  friend class PureCamera;

  host::Ref<PureCamera> mMainCamera;
  bool mCameraSought = false;
  IPureCameraInteractorHolder* holder = nullptr;
  host::Ref<host::Component> holderRef;  // keeps `holder` honest when it goes
  bool mIsExclusive = false;
  // The chain's links, owned by the camera that linked the node.
  bool mLinked = false;
  PureCamera* mChain = nullptr;
  PureCameraInteractor* mPrev = nullptr;
  PureCameraInteractor* mNext = nullptr;
};

// Base of the visual components that need the main camera: late-frame calls
// on request and whenever the camera changed.
class PureCameraComponent : public Zelvo::Common::LoadableComponent {
 public:
  ~PureCameraComponent() override;

  // Finds the main camera on first use; throws without one.
  PureCamera* MainCamera();
  void LoadCamera();
  void AwakeCamera();
  void DestroyCamera();
  void RefreshOnLateUpdate();
  void RemoveFromOnLateUpdate();

  // The camera's links (the rings are intrusive).
  PureCameraComponent* PrevToLateUpdate = nullptr;
  PureCameraComponent* NextToLateUpdate = nullptr;
  PureCameraComponent* PrevToCameraLateUpdate = nullptr;
  PureCameraComponent* NextToCameraLateUpdate = nullptr;

 protected:
  PureCameraComponent();
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;
  virtual void OnCameraIsLoaded() {}

 public:
  virtual void OnCameraIsLateUpdating() {}

 protected:
  host::Ref<PureCamera> mMainCamera;
};

// The framework's main camera: two touch slots in screen-height units, the
// interactor chain run once a frame, the late-frame rings of camera
// components, and the frame-rate control.
class PureCamera : public Zelvo::Common::LoadableComponent, public IPureCameraInteractorHolder {
 public:
  host::Ref<host::Camera> EditorCamera;
  int CameraUpdateIndex = 0;
  int LatestCameraUpdateIndex = -1;
  bool BatterySavingIsEnabled = true;
  float BatterySavingTargetingTime = 1.0f;
  float BatterySavingFrameRate = 10.0f;
  float BatterySavingSuspendTime = 1.0f;
  float MaxPerformanceFrameRate = 60.0f;

  PureCameraComponent* FirstToLateUpdate = nullptr;
  PureCameraComponent* FirstToCameraLateUpdate = nullptr;

  ~PureCamera() override;

  host::Camera* Camera();
  static bool IsTouch();
  static bool IsMouse() { return !IsTouch(); }

  bool Touch1IsTouching() const { return touch1.IsTouching(); }
  bool Touch2IsTouching() const { return touch2.IsTouching(); }
  host::Vector2 Touch1FirstPos() const { return touch1FirstPos; }
  host::Vector2 Touch1Pos() const { return touch1LastPos; }
  host::Vector2 Touch2FirstPos() const { return touch2FirstPos; }
  host::Vector2 Touch2Pos() const { return touch2LastPos; }
  host::Vector2 Touch1Move() const { return touch1MovePos; }
  void SetTouch1Move(const host::Vector2& move) { touch1MovePos = move; }
  host::Vector2 Touch2Move() const { return touch2MovePos; }
  void SetTouch2Move(const host::Vector2& move) { touch2MovePos = move; }
  bool Touch1IsDown() const { return touch1WasDown; }
  bool Touch2IsDown() const { return touch2WasDown; }
  bool Touch1DownIsHappened() const { return touch1DownIsHappened; }
  bool Touch2DownIsHappened() const { return touch2DownIsHappened; }
  bool Touch1UpIsHappened() const { return touch1UpIsHappened; }
  bool Touch2UpIsHappened() const { return touch2UpIsHappened; }

  // Pixels per screen-height unit.
  virtual float TouchScreenRatio();
  virtual float TouchXRatio();
  virtual float TouchYRatio();
  host::Rect TouchScreenRect();
  virtual host::Vector3 TouchToWorldPoint(const host::Vector2& touchPos);
  host::Vector2 TouchToScreenPoint(const host::Vector2& touchPos);
  host::Vector2 TouchToScreenSize(const host::Vector2& touchSize);

  PureCameraInteractor* FirstInteractor() const { return mFirst; }
  PureCameraInteractor* LastInteractor() const { return mLast; }

  void SetMoveRatioForTouch(float moveRatio) { touchMoveRatioForTouch = moveRatio; }
  void SetMoveRatioForMouse(float moveRatio) { touchMoveRatioForMouse = moveRatio; }
  // A key that, while held, sets the move of slot 1; a key registers once.
  void SetMoveForKey(host::KeyCode key, const host::Vector2& move);

  // This frame's touch state now; once per frame whoever calls first.
  void UpdateInteractions() { ProcessInteractions(); }
  void ProcessInteractions();
  void LateUpdateOnInteractions() { ++interactionUpdateIndex; }

  void AdjustInteractor(PureCameraInteractor* current);
  void TakeOutInteractor(PureCameraInteractor* interactor);

  InteractorProcessingResult OnInteractorIsProcessing(PureCameraInteractor& interactor) override;
  void OnInteractorIsSkipping(PureCameraInteractor& interactor) override;

  void AddComponentToLateUpdate(PureCameraComponent* component);
  void RemoveComponentFromLateUpdate(PureCameraComponent* component);
  void AddComponentToCameraLateUpdate(PureCameraComponent* component);
  void RemoveComponentFromCameraLateUpdate(PureCameraComponent* component);
  void AddComponentsForCameraLateUpdateToLateUpdate();
  void UpdateComponentsOnLateUpdate();

  // ---- frame rate ----
  void LoadRenderControl();
  void StartRender();
  void StopRender();
  void RenderOnce();
  void StartBatterySaving();
  void SuspendBatterySaving(float time);
  void StopBatterySaving();
  void PauseBatterySaving();
  void UnpauseBatterySaving();
  void StartMaxPerformance();
  void StopMaxPerformance();
  void UpdateRenderControl();
  bool BatterySavingIsOn() const { return batterySavingIsOn; }
  bool BatterySavingIsPaused() const { return batterySavingIsPaused; }
  float BatterySavingCurrentFrameRate() const { return batterySavingCurrentFrameRate; }
  float StoredTargetFrameRate() const { return storedTargetFrameRate; }
  bool MaxPerformanceIsOn() const { return maxPerformanceIsOn; }

  void Update() override;
  void LateUpdate() override;

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  // The per-frame work of the camera (frame rate, touches, the changed flag).
  void UpdateCamera();
  // The platform's touches of this frame, in its order.
  virtual int PlatformTouchCount() const { return host::Input::TouchCount(); }
  virtual host::Touch PlatformTouch(int index) const { return host::Input::GetTouch(index); }

 private:
  friend class PureCameraInteractor;
  void AwakeInteractions();
  void Link(PureCameraInteractor* node, PureCameraInteractor* before);
  void Unlink(PureCameraInteractor* node);
  bool FrameRatesOff() const;
  static void HandRate(float rate);

  host::Ref<host::Camera> mCamera;
  CommonTouch touch1;
  CommonTouch touch2;
  bool touch1WasDown = false;
  bool touch1DownIsHappened = false;
  bool touch1UpIsHappened = false;
  host::Vector2 touch1FirstPos;
  host::Vector2 touch1LastPos;
  host::Vector2 touch1MovePos;
  bool touch2WasDown = false;
  bool touch2DownIsHappened = false;
  bool touch2UpIsHappened = false;
  host::Vector2 touch2FirstPos;
  host::Vector2 touch2LastPos;
  host::Vector2 touch2MovePos;
  bool touchDownIsHandledByEventSystem = false;
  std::vector<std::pair<host::KeyCode, host::Vector2>> touchMovesByKeyCode;
  float touchMoveRatioForTouch = 1.0f;
  float touchMoveRatioForMouse = 1.0f;
  int interactionUpdateIndex = 0;
  int interactionProcessedIndex = -1;
  PureCameraInteractor* mFirst = nullptr;
  PureCameraInteractor* mLast = nullptr;
  std::vector<host::Ref<PureCameraInteractor>> interactorsOrder;
  std::vector<host::Ref<PureCameraComponent>> components;

  host::CameraClearFlags storedClearFlags = host::CameraClearFlags::SolidColor;
  int storedCullingMask = -1;
  int storedVSyncCount = 0;
  float storedTargetFrameRate = -1.0f;
  bool batterySavingIsOn = false;
  float batterySavingCurrentFrameRate = 0.0f;
  bool batterySavingIsPaused = false;
  float batterySavingSuspendedTime = 0.0f;
  bool maxPerformanceIsOn = false;
};

// The globals' main camera when it is a framework camera, loaded; nullptr
// without globals or such a camera.
PureCamera* FindMainPureCamera();
template <class T> T* LoadMainCameraAs() { return dynamic_cast<T*>(FindMainPureCamera()); }

}  // namespace Zelvo::Visuals
