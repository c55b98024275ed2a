#pragma once

#include <string>
#include <vector>

#include "framework/session/session_item.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace Zelvo::Visuals {
class OrthoCamera;
}

namespace Zelvo::Session {

// A stop for the session camera: a rectangle of the world with a view
// centre, height and angle, linked by filters to the next place and to its
// background.
class SessionPlace : public SessionItem {
 public:
  std::string FilterNext;
  std::string FilterPlace;  // required: the place's own filter
  std::string FilterBackground;

  Visuals::OrthoCamera* MainCamera() const;
  SessionPlace* Next() const;
  // In the main camera's view space; the plain world (x, y) without one.
  host::Vector2 Center() const;
  float Height() const;
  float Width() const;
  host::Rect Rect() const override;
  float Angle() const;
  std::string FilterPlaceForCounting() const;

  std::vector<SessionFilter*>& OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters) override;
};

// The session's frame: an item found through the filter "Frame".
class SessionFrame : public SessionItem {
 public:
  Visuals::OrthoCamera* MainCamera() const;
  std::vector<SessionFilter*>& OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters) override;
};

// A place's background: it keeps the last hovering touch over it.
class SessionBackground : public SessionItem {
 public:
  Visuals::OrthoCamera* MainCamera() const;
  bool IsLastTouch1Inside() const { return mIsLastTouch1Inside; }
  host::Vector3 LastTouch1Pos() const { return mLastTouch1Pos; }
  host::Vector3 LastTouch1PosInside() const { return mLastTouch1PosInside; }

  void OnSessionItemIsLoading() override { SessionItem::OnSessionItemIsLoading(); }
  // Only hovering is handled; presses, drags and releases are not.
  bool OnSessionItemIsInteracted(SessionItemInteractor* interactor,
                                 SessionItemInteractor::Interactions interaction) override;
  virtual void OnTouchIsUpdated() {}

 private:
  bool mIsLastTouch1Inside = false;
  host::Vector3 mLastTouch1Pos;
  host::Vector3 mLastTouch1PosInside;
};

}  // namespace Zelvo::Session
