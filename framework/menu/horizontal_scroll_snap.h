#pragma once

#include <vector>

#include "framework/common/loadable_component.h"
#include "host/core/ref.h"
#include "host/math/vector3.h"

namespace host {
class Transform;
}
namespace host::ui {
class Button;
class ScrollRect;
}  // namespace host::ui

namespace Zelvo::Menu {

// Turns the horizontal scroll view on its object into a row of pages,
// numbered from 1. A drag glides on to the next or previous page (or back),
// buttons and calls step or jump between pages, the view may scroll by
// itself from page to page (slow near a page, fast between two, turning at
// the ends) and may wrap around the ends of its looping range. Positions
// are the view's horizontal position, 0 at the first page and 1 at the
// last. A row of fewer than two pages has every page at 0: it neither
// snaps nor steps nor scrolls by itself.
class HorizontalScrollSnap : public Common::LoadableComponent {
 public:
  // ---- scene data ----
  host::Ref<host::Transform> ScreensContainer;
  int Screens = 1;
  int StartingScreen = 1;
  host::Ref<host::ui::Button> PrevButton;
  host::Ref<host::ui::Button> NextButton;
  bool IsLoopingOnBorder = false;
  int LoopingFirstPage = -1;
  int LoopingLastPage = -1;
  float AutoscrollSpeedMax = 0.0f;
  float AutoscrollBorderLimit = 0.01f;
  float AutoscrollBorderOvershoot = 0.005f;
  float AutoscrollFastForwardSpeedRatio = 16.0f;
  float AutoscrollFastForwardRange = 0.4f;
  float AutoscrollTiltTimeAfterDrag = 1.0f;
  float AutoscrollTiltTimeOnBorder = 3.0f;
  float AutoscrollTiltSpeedUpTime = 0.5f;

  // ---- conversions ----
  float ConvertScreenToHorizontalPos(int screen) const;
  float ConvertScreenToHorizontalPos(float screen) const;
  float ConvertHorizontalPosToScreen(float pos) const;

  // ---- state ----
  bool IsAutoscrolling() const { return !isLerping && !isDragging && AutoscrollSpeedMax > 0.0f; }
  bool IsLerping() const { return isLerping; }
  bool IsDragging() const { return isDragging; }
  float LerpTargetHorizontalPos() const { return lerpTargetHorizontalPos; }
  float AutoscrollDir() const { return autoscrollDir; }
  float AutoscrollTiltTimer() const { return autoscrollTiltTimer; }
  const std::vector<host::Vector3>& StepPositions() const { return stepPositions; }

  // ---- operations ----
  void LoadScrolling();
  // The page (from 1) whose recorded content position is nearest; 0 when
  // none is recorded.
  int FindClosestScreenFrom(const host::Vector3& position);
  void RefreshButtons();
  void UpdateSnap();
  void CorrectLoopingHorizontalPos();
  float CorrectLoopingHorizontalPos(float pos) const;

  // ---- actions for buttons and the scroll view's events ----
  void OnDrag();
  void DragEnd();
  void OnClick();
  void SetPage(int page);
  void SnapToNext();
  void SnapToPrev();

  void Update() override { OnScrollSnapIsUpdating(); }

 protected:
  void OnComponentIsLoading() override { Common::LoadableComponent::OnComponentIsLoading(); }
  // Each frame.
  virtual void OnScrollSnapIsUpdating() { UpdateSnap(); }

 private:
  float HorizontalPos() const;
  void SetHorizontalPos(float pos);
  host::Vector3 ContentPosition() const;
  int CurrentScreen();
  void GlideTo(int page);

  bool isScrollLoaded = false;
  std::vector<host::Vector3> stepPositions;
  host::Ref<host::ui::ScrollRect> tcScrollRect;
  bool isLerping = false;
  float lerpTargetHorizontalPos = 0.0f;
  bool isDragging = false;
  float draggingStartHorizontalPos = 0.0f;
  float autoscrollDir = 0.0f;
  float autoscrollTiltTimer = 0.0f;
};

}  // namespace Zelvo::Menu
