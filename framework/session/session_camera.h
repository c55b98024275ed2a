#pragma once

#include "framework/session/session_item.h"
#include "host/core/ref.h"

namespace Zelvo::Visuals {
class OrthoCamera;
}

namespace Zelvo::Session {

class SessionPlace;

// Keeps a current place and the place it moves to, and drives the
// orthographic main camera while the session is active.
class SessionCamera : public SessionItem {
 public:
  static constexpr const char* NoOrthoCameraMessage = "There is no ortho camera!";

  Visuals::OrthoCamera* MainCamera();
  SessionPlace* CurrentPlace() const { return mCurrentPlace.get(); }
  SessionPlace* NextPlace() const { return mNextPlace.get(); }
  bool IsMovingToNextPlace() const { return static_cast<bool>(mNextPlace); }
  bool IsControlable() const { return !mNextPlace; }

  // Throws NoOrthoCameraMessage when the main camera is not orthographic.
  void LoadCamera();
  void StartCamera();
  void SetCurrentPlace(SessionPlace* place);
  void ActivateCamera();
  void InactivateCamera() {}
  void RefreshCamera();
  void ClearControlOnCamera();

  void OnSessionItemIsLoading() override { SessionItem::OnSessionItemIsLoading(); }
  void OnSessionIsLoaded() override { LoadCamera(); }
  void OnSessionIsStarted() override { StartCamera(); }
  void OnSessionIsInactive() override { SetIsUpdatingInSession(false); }
  void OnSessionIsActive() override;
  void OnSessionIsUpdating() override {}
  bool OnSessionIsGettingNextUpdating() override { return true; }

  virtual void OnCameraHasNewCurrentPlace() {}
  virtual void OnCameraIsRefreshing() {}
  virtual void OnCameraIsFinishingTheControl() {}

 protected:
  host::Ref<Visuals::OrthoCamera> mMainCamera;
  host::Ref<SessionPlace> mCurrentPlace;
  host::Ref<SessionPlace> mNextPlace;

 private:
  bool IsSessionActive() const;
};

}  // namespace Zelvo::Session
