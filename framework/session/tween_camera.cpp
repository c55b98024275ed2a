/*
 * Glides the camera view from the current place to the next one. MoveToNextPlace sets up the
 * centre and height tweens, UpdateCamera advances them on each session update, and
 * OnCameraIsRefreshing writes the result to the camera. While mNextPlace is set the view comes
 * from the tweens, otherwise straight from the current place.
 */
#include "framework/session/tween_camera.h"

#include "framework/session/session.h"
#include "framework/session/session_place.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/time.h"

namespace Zelvo::Session {

void TweenCamera::MoveToNextPlace(SessionPlace* nextPlace, const Common::Tween* placeCenterTween,
                                  const Common::Tween* placeHeightTween) {
  // Asking again for the place already being approached must not restart the glide.
  if (nextPlace == nullptr || nextPlace == mNextPlace.get()) return;
  SessionPlace* current = mCurrentPlace.get();
  if (placeCenterTween == nullptr || current == nullptr) {
    SetCurrentPlace(nextPlace);
    return;
  }
  mNextPlace = host::Ref<SessionPlace>(nextPlace);
  placeCenterTweenToNextPlace.Set(current->Center());
  placeCenterTweenToNextPlace.SetPath(*placeCenterTween);
  placeCenterTweenToNextPlace.MoveBegin(nextPlace->Center());
  placeHeightTweenToNextPlace.Set(current->Height());
  // The tween member is reused between moves, so a missing height tween has to set Type
  // explicitly.
  if (placeHeightTween != nullptr)
    placeHeightTweenToNextPlace.SetPath(*placeHeightTween);
  else
    placeHeightTweenToNextPlace.Type = Common::Tween::Types::Nope;
  placeHeightTweenToNextPlace.MoveBegin(nextPlace->Height());
  // The session learns of the new place when the glide starts, not on arrival.
  if (Session* session = GetSession()) session->SetPlaceInPlay(nextPlace);
}

void TweenCamera::OnSessionIsUpdating() {
  SessionCamera::OnSessionIsUpdating();
  UpdateCamera();
}

void TweenCamera::UpdateCamera() {
  if (!mNextPlace) return;
  const float dt = host::Time::DeltaTime();
  placeCenterTweenToNextPlace.Move(dt);
  placeHeightTweenToNextPlace.Move(dt);
  // The shorter tween waits for the longer one; arrival needs both to have stopped.
  if (!placeCenterTweenToNextPlace.IsMoving() && !placeHeightTweenToNextPlace.IsMoving())
    SetCurrentPlace(mNextPlace.get());
  RefreshCamera();
}

void TweenCamera::OnCameraIsRefreshing() {
  SessionPlace* current = mCurrentPlace.get();
  Visuals::OrthoCamera* camera = mMainCamera.get();
  if (current == nullptr || camera == nullptr) return;
  if (!mNextPlace) {
    camera->SetViewPosition(current->Center());
    camera->SetViewHeight(current->Height());
    camera->SetViewAngle(current->Angle());
    return;
  }
  // The view angle is left untouched during a glide.
  const host::Vector3 center = placeCenterTweenToNextPlace.Position3;
  camera->SetViewPosition(host::Vector2(center.x, center.y));
  camera->SetViewHeight(placeHeightTweenToNextPlace.Position1());
}

}  // namespace Zelvo::Session
