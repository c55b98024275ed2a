/*
 * Moves the session camera from place to place and runs its refresh and finish hooks only while
 * the session is active. LoadCamera finds the main camera once and empties both places on every
 * call. StartCamera then hands the place named by FilterPlaceBegin to SetCurrentPlace.
 */
#include "framework/session/session_camera.h"

#include "core/errors.h"
#include "framework/common/globals.h"
#include "framework/session/session.h"
#include "framework/session/session_place.h"
#include "framework/visuals/ortho_camera.h"

namespace Zelvo::Session {

Visuals::OrthoCamera* SessionCamera::MainCamera() {
  if (!mMainCamera) LoadCamera();
  return mMainCamera.get();
}

void SessionCamera::LoadCamera() {
  if (!mMainCamera) {
    Common::Globals* globals = Common::Globals::Current();
    Visuals::OrthoCamera* camera = globals != nullptr ? globals->LoadMainCamera<Visuals::OrthoCamera>() : nullptr;
    // Thrown before the places are reset, so a failed load leaves them as they were.
    if (camera == nullptr) throw Kestav::GameCore::InvalidOperationError(NoOrthoCameraMessage);
    mMainCamera = host::Ref<Visuals::OrthoCamera>(camera);
  }
  mCurrentPlace = {};
  mNextPlace = {};
}

bool SessionCamera::IsSessionActive() const {
  Session* session = GetSession();
  return session != nullptr && session->IsActive();
}

void SessionCamera::StartCamera() {
  Session* session = GetSession();
  if (session != nullptr && !session->FilterPlaceBegin.empty()) SetCurrentPlace(session->GetPlace(session->FilterPlaceBegin));
}

void SessionCamera::SetCurrentPlace(SessionPlace* place) {
  if (place == nullptr) return;
  // Runs while mCurrentPlace still holds the old place, so the finish hook sees the place being
  // left; the new-place hook below runs even in an inactive session.
  ClearControlOnCamera();
  mCurrentPlace = host::Ref<SessionPlace>(place);
  mNextPlace = {};
  OnCameraHasNewCurrentPlace();
  if (Session* session = GetSession()) session->SetPlaceInPlay(mCurrentPlace.get());
  RefreshCamera();
}

void SessionCamera::ActivateCamera() {
  ClearControlOnCamera();
  RefreshCamera();
}

void SessionCamera::RefreshCamera() {
  if (IsSessionActive()) OnCameraIsRefreshing();
}

void SessionCamera::ClearControlOnCamera() {
  if (IsSessionActive()) OnCameraIsFinishingTheControl();
}

void SessionCamera::OnSessionIsActive() {
  ClearControlOnCamera();
  RefreshCamera();
  SetIsUpdatingInSession(true);
}

}  // namespace Zelvo::Session
