#pragma once

#include "framework/session/session_camera.h"
#include "framework/toolkit/tween.h"

namespace Zelvo::Session {

// A session camera that glides to its next place with two tweens, one for
// the view centre and one for the view height.
class TweenCamera : public SessionCamera {
 public:
  Common::Tween placeCenterTweenToNextPlace;
  Common::Tween placeHeightTweenToNextPlace;

  // Without a centre tween or a current place the camera jumps.
  void MoveToNextPlace(SessionPlace* nextPlace, const Common::Tween* placeCenterTween,
                       const Common::Tween* placeHeightTween);
  void UpdateCamera();

  void OnSessionIsUpdating() override;
  void OnCameraIsRefreshing() override;
};

}  // namespace Zelvo::Session
