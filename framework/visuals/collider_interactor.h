/*
 * Declares touch targets and the holder that feeds them from the camera's interaction chain. The
 * holder searches its object and those below for targets on its layers, keeps the list until a
 * target flags it, and calls the target's virtual methods. Their bool results steer the routing:
 * true accepts the event and, for a press or key, makes the target exclusive. That link is kept on
 * both sides, and a target belongs to one holder at most.
 */
#pragma once

#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/visuals/pure_camera.h"
#include "host/core/ref.h"
#include "host/input/input.h"
#include "host/math/rect.h"
#include "host/math/vector3.h"

namespace host {
class Collider2D;
class PolygonCollider2D;
}  // namespace host

namespace Zelvo::Visuals {

class ColliderInteractorHolder;

// A touch target on 2D colliders: presses, drags, releases, hovering and
// keys reach it through the holder on an ancestor. Subclasses do the work.
class ColliderInteractor : public Zelvo::Common::LoadableComponent {
 public:
  // Poly counts outline hits only, when the object is not static; PolyAndCircle and PolyAndBox
  // also accept a hit on the quick shape, ranked behind outline hits. None adds no collider.
  enum class Colliders { Circle = 0, Box = 1, Poly = 2, PolyAndCircle = 3, PolyAndBox = 4, None = 5 };

  Colliders Collider = Colliders::Poly;
  // Factor on the measured size of an added circle or box; colliders already present are not
  // scaled.
  float Size = 1.0f;
  // If none is set, StartColliders fills in the target's own object.
  host::Ref<host::GameObject> ShapeSource;
  // Looked at only in a frame in which one of the holder's own keys goes down.
  std::vector<host::KeyCode> KeyCodes;
  // When set, the outline stays enabled after loading even beside a quick shape.
  bool AreCollidersAlwaysEnabled = false;

  host::Collider2D* ShapeCollider() const { return mShapeCollider.get(); }
  host::PolygonCollider2D* PolyCollider() const { return mPolyCollider.get(); }
  ColliderInteractorHolder* ExclusiveHolder() const { return exclusiveHolder.get(); }

  void RefreshHolders();
  void DestroyHolder();
  void StartColliders(bool isMeasuringSizeOnPoly);
  // The world rectangle and radius of a shape source.
  static void SeekWorldRectAndRadiusOf(host::GameObject* sourceObject, host::Rect& rect, float& radius);
  bool IsShapeAndPolyCollider() const;
  bool IsPolyOnlyInteractive() const { return Collider == Colliders::Poly; }
  bool IsShapeOnlyInteractive() const { return Collider == Colliders::Circle || Collider == Colliders::Box; }

  // Throws std::logic_error if a different holder still has this target, so an override should
  // call this version to keep the link.
  virtual void OnColliderInteractorHolderIsSettingOfExclusivity(ColliderInteractorHolder* holder);
  virtual void OnColliderInteractorHolderIsClearingOfExclusivity(ColliderInteractorHolder* holder);
  // Called on active targets at the start of processing, before hovering, keys and touches, even
  // if the frame then proves idle.
  virtual void OnColliderInteractorIsPreparingToNextInteraction() {}
  virtual bool OnColliderInteractorIsKeyDown(host::KeyCode key) {
    (void)key;
    return false;
  }
  // Returning true makes the target exclusive; false passes the press on to the next one behind
  // it.
  virtual bool OnColliderInteractorIsPressedOn(const host::Vector3& pos) {
    (void)pos;
    return false;
  }
  // isInside is false when an exclusive target is dragged while the pointer is no longer over it.
  virtual bool OnColliderInteractorIsDraggingOn(const host::Vector3& pos, bool isInside) {
    (void)pos, (void)isInside;
    return false;
  }
  virtual bool OnColliderInteractorIsReleasedOn(const host::Vector3& pos, bool isInside) {
    (void)pos, (void)isInside;
    return false;
  }
  virtual void OnColliderInteractorIsBeforeOverChecking() {}
  virtual void OnColliderInteractorIsAfterOverChecking() {}
  // Level counts the targets in front that accepted the hover, so 0 is the foremost; -1 means the
  // pointer is elsewhere. True raises the level for those behind.
  virtual bool OnColliderInteractorIsOverOn(const host::Vector3& pos, bool isOver, int level) {
    (void)pos, (void)isOver, (void)level;
    return false;
  }
  // Follows an accepted release of an exclusive target too, since that also ends the hold.
  virtual void OnColliderInteractorIsCancelledOn() {}

 protected:
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  host::Ref<ColliderInteractorHolder> exclusiveHolder;
  host::Ref<host::Collider2D> mShapeCollider;
  host::Ref<host::PolygonCollider2D> mPolyCollider;
};

// Answers the camera's chain for the touch targets below its object.
class ColliderInteractorHolder : public Zelvo::Common::LoadableComponent, public IPureCameraInteractorHolder {
 public:
  // Bit n admits layer n, so the initial 0 admits no target at all.
  int InteractiveLayerMask = 0;
  // Radius of the overlap query in world units; a tenth of it spaces the outline probes.
  float InteractivePointSize = 0.1f;
  bool IsTouch1Pressed = true;
  bool IsTouch1Released = false;
  bool IsTouch1Dragged = false;
  bool IsTouch1Over = false;
  std::vector<host::KeyCode> KeyCodes;

  const std::vector<host::Ref<ColliderInteractor>>& Interactors() { return GetInteractors(); }
  const std::vector<host::Ref<ColliderInteractor>>& GetInteractors();
  void RefreshInteractors() { isRefreshingInteractors = true; }
  ColliderInteractor* ExclusiveInteractor() const { return exclusiveInteractor.get(); }
  void SetExclusivityOnInteractor(ColliderInteractor* interactor);
  void CancelExclusivityOnInteractor();
  void DestroyInteractors() { CancelExclusivityOnInteractor(); }
  // Forgets the target without calling back into it, as it is being destroyed.
  virtual void OnColliderInteractorIsDestroyed(ColliderInteractor* interactor);
  // The targets under a world point: precise hits first, then quick-shape
  // hits, each nearest first.
  std::vector<ColliderInteractor*>& CollectInteractorsAround(const host::Vector3& pos,
                                                             std::vector<ColliderInteractor*>& interactors);

  InteractorProcessingResult OnInteractorIsProcessing(PureCameraInteractor& sourceInteractor) override;
  void OnInteractorIsSkipping(PureCameraInteractor& interactor) override;

 protected:
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  // Starts true so that the first request builds the list.
  bool isRefreshingInteractors = true;
  std::vector<host::Ref<ColliderInteractor>> interactors;
  host::Ref<ColliderInteractor> exclusiveInteractor;
  // Scratch list of plain pointers, refilled on each processing call and copied into Refs before
  // any callback runs.
  std::vector<ColliderInteractor*> nearby;
};

}  // namespace Zelvo::Visuals
