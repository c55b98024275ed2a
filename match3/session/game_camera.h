#pragma once

#include "core/area.h"
#include "core/int2.h"
#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector3.h"
#include "host/render/camera.h"

namespace Zelvo::Visuals {
class OrthoCamera;
}

// Frames the level's field with the play scene's orthographic camera: where
// the camera must stand and how large its view must be so that the active
// area fits the part of the screen the field area leaves for it. Slides the
// field in when a level starts and out when it ends, and goes back to its
// scene place between levels. Sits on the camera's object.
class GameCamera : public host::Component {
 public:
  // The camera z: in front of everything on the board.
  static constexpr float kCameraZ = -10.0f;
  // The hide slide moves the camera this far to the left.
  static constexpr float kHideDistance = 20.0f;

  static GameCamera* main() { return main_.get(); }
  // The camera of the board camera's object; other code points canvases at it.
  static host::Camera* camera() { return camera_.get(); }
  static void SetCamera(host::Camera* value) { camera_ = host::Ref<host::Camera>(value); }

  // A slide runs; slides wait for each other.
  bool animate = false;
  host::Vector3 targetPosition;
  float targetSize = 0.0f;
  host::Vector3 originalPosition;
  float originalSize = 0.0f;

  void Awake() override;
  void OnDestroy() override;

  // The session's active area, widened to the platform's minimum except in
  // pair-evolve levels; a 1 x 1 area at the origin without a session.
  static Kestav::GameCore::area GetActiveArea();
  float GetTargetSize() const;
  // Computes targetSize and targetPosition for the current field and screen.
  void SetTarget();
  void ResetCamera(bool isSoftOnField);
  void SetPositionToTarget();
  // On target, but moved left so the field lies off to the right and slides in.
  void SetPositionToRight();
  void SetPosition(float y, float size);
  void ShowField(float speed);
  [[nodiscard]] host::Routine ShowFieldRoutine(float speed);
  [[nodiscard]] host::Routine HideFieldRoutine();
  // The screen-resize notice: nothing to do, the field area re-lays itself.
  void OnScreenResize() {}

  static void ResetForTests();

 private:
  host::Camera* OwnCamera() const;
  Zelvo::Visuals::OrthoCamera* View();
  host::Vector3 Position() const;
  void Place(const host::Vector3& position, float size);
  // Through the framework camera when the object has one.
  void MoveTo(const host::Vector3& position);
  // Half the view height, as the host camera's orthographic size.
  void SetSize(float size);

  static inline host::Ref<GameCamera> main_;
  static inline host::Ref<host::Camera> camera_;
  host::ScopedConnection screenResize_;
};
