/*
 * Turns a horizontal scroll view into a row of pages numbered from 1, which glides to a page after
 * a drag, click or button and can scroll by itself. Positions are normalized, 0 at the first page
 * and 1 at the last, and the two Convert methods translate between them and page numbers. Input
 * methods only set flags and a target; UpdateSnap does the moving each frame. LoadScrolling must
 * have measured the pages first, so most entry points call it.
 */
#include "framework/menu/horizontal_scroll_snap.h"

#include <cmath>
#include <numbers>

#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/ui/controls.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {

// With fewer than two pages every page stands at 0: the row has no length
// to divide.
float HorizontalScrollSnap::ConvertScreenToHorizontalPos(int screen) const {
  return ConvertScreenToHorizontalPos(static_cast<float>(screen));
}

float HorizontalScrollSnap::ConvertScreenToHorizontalPos(float screen) const {
  // Pages outside the row are held at its ends: with five pages, 3 gives 0.5, and both 0 and 7
  // stay within 0 to 1.
  if (Screens < 2 || screen < 1.0f) return 0.0f;
  const float n = static_cast<float>(Screens);
  return (host::Mathf::Min(screen, n) - 1.0f) / (n - 1.0f);
}

float HorizontalScrollSnap::ConvertHorizontalPosToScreen(float pos) const {
  if (Screens < 1) return 0.0f;
  // The result keeps its fraction, which the drag and click rounding needs: with five pages, 0.3
  // is page 2.2.
  return host::Mathf::Clamp01(pos) * static_cast<float>(Screens - 1) + 1.0f;
}

float HorizontalScrollSnap::HorizontalPos() const {
  const host::ui::ScrollRect* view = tcScrollRect.get();
  return view != nullptr ? view->horizontalNormalizedPosition() : 0.0f;
}

void HorizontalScrollSnap::SetHorizontalPos(float pos) {
  if (host::ui::ScrollRect* view = tcScrollRect.get()) view->SetHorizontalNormalizedPosition(pos);
}

host::Vector3 HorizontalScrollSnap::ContentPosition() const {
  if (const host::Transform* container = ScreensContainer.get()) return container->localPosition();
  const host::ui::ScrollRect* view = tcScrollRect.get();
  if (view != nullptr && view->content) return view->content->transform().localPosition();
  return {};
}

void HorizontalScrollSnap::LoadScrolling() {
  if (isScrollLoaded) return;
  // Set before the work, because RefreshButtons below comes back here through CurrentScreen and
  // would otherwise recurse without end.
  isScrollLoaded = true;
  tcScrollRect = GetComponent<host::ui::ScrollRect>();
  // Inertia would let the view drift on after a drag and work against the glide.
  if (host::ui::ScrollRect* view = tcScrollRect.get()) view->inertia = false;
  isLerping = false;
  isDragging = false;
  stepPositions.clear();
  if (LoopingFirstPage <= 0) LoopingFirstPage = 1;
  if (LoopingLastPage <= 0 || LoopingLastPage > Screens) LoopingLastPage = Screens;
  // Moves the view to every page in turn and notes where the content lands, so entry i belongs to
  // page i + 1. The starting page is set only afterwards.
  for (int page = 1; page <= Screens; ++page) {
    SetHorizontalPos(ConvertScreenToHorizontalPos(page));
    stepPositions.push_back(ContentPosition());
  }
  SetHorizontalPos(Screens < 1 ? 0.0f : ConvertScreenToHorizontalPos(StartingScreen));
  autoscrollDir = 1.0f;
  autoscrollTiltTimer = AutoscrollTiltTimeOnBorder;
  RefreshButtons();
}

int HorizontalScrollSnap::FindClosestScreenFrom(const host::Vector3& position) {
  LoadScrolling();
  int closest = 0;
  float best = 0.0f;
  for (std::size_t i = 0; i < stepPositions.size(); ++i) {
    const float distance = host::Vector3::Distance(stepPositions[i], position);
    // A tie keeps the lower page; 0 comes back only when there are no pages.
    if (closest == 0 || distance < best) {
      closest = static_cast<int>(i) + 1;
      best = distance;
    }
  }
  return closest;
}

int HorizontalScrollSnap::CurrentScreen() { return FindClosestScreenFrom(ContentPosition()); }

void HorizontalScrollSnap::RefreshButtons() {
  const int current = CurrentScreen();
  if (host::ui::Button* prev = PrevButton.get()) prev->interactable = LoopingFirstPage < current;
  if (host::ui::Button* next = NextButton.get()) next->interactable = current < LoopingLastPage;
}

// Only sets the target. A page past either end is held there by the conversion.
void HorizontalScrollSnap::GlideTo(int page) {
  isLerping = true;
  lerpTargetHorizontalPos = ConvertScreenToHorizontalPos(page);
}

void HorizontalScrollSnap::OnDrag() {
  isLerping = false;
  // Only the first call of a drag notes the start, which DragEnd compares with to find the
  // direction.
  if (!isDragging) draggingStartHorizontalPos = HorizontalPos();
  isDragging = true;
  CorrectLoopingHorizontalPos();
  RefreshButtons();
}

// A drag of more than a quarter page moves one page on; a shorter one
// springs back.
void HorizontalScrollSnap::DragEnd() {
  LoadScrolling();
  if (isLerping || !isDragging) return;
  isDragging = false;
  if (!tcScrollRect) return;
  const float p = HorizontalPos();
  const float s = ConvertHorizontalPosToScreen(p);
  const bool forward = p > draggingStartHorizontalPos;
  autoscrollDir = forward ? 1.0f : -1.0f;
  // Forward from page 2, 2.2 gives ceil(1.95) = 2 and springs back, while 2.3 gives ceil(2.05) =
  // 3. Autoscrolling later carries on in the drag's direction.
  GlideTo(static_cast<int>(forward ? std::ceil(s - 0.25f) : std::floor(s + 0.25f)));
}

// A click while scrolling by itself skips on in the scrolling direction.
void HorizontalScrollSnap::OnClick() {
  if (isDragging) return;
  LoadScrolling();
  const float s = ConvertHorizontalPosToScreen(HorizontalPos());
  // The 0.15 skips a page that is nearly reached: going forward, 2.9 gives ceil(3.05) = 4, not 3.
  GlideTo(static_cast<int>(autoscrollDir > 0.0f ? std::ceil(s + 0.15f) : std::floor(s - 0.15f)));
}

void HorizontalScrollSnap::SetPage(int page) {
  LoadScrolling();
  host::ui::ScrollRect* view = tcScrollRect.get();
  if (view == nullptr) return;
  if (page < LoopingFirstPage) page = LoopingFirstPage;
  if (page > LoopingLastPage) page = LoopingLastPage;
  // Jumps at once, so a running glide or drag must end or it would pull the view away again.
  isLerping = false;
  isDragging = false;
  if (view->horizontal) SetHorizontalPos(ConvertScreenToHorizontalPos(page));
  RefreshButtons();
}

void HorizontalScrollSnap::SnapToNext() {
  LoadScrolling();
  const host::ui::ScrollRect* view = tcScrollRect.get();
  if (view == nullptr || !view->horizontal) return;
  // Counts from the page nearest now, not from a glide's target, so a second call early in a glide
  // aims at the same page.
  const int current = CurrentScreen();
  if (current < LoopingLastPage) GlideTo(current + 1);
}

void HorizontalScrollSnap::SnapToPrev() {
  LoadScrolling();
  const host::ui::ScrollRect* view = tcScrollRect.get();
  if (view == nullptr || !view->horizontal) return;
  const int current = CurrentScreen();
  if (LoopingFirstPage < current) GlideTo(current - 1);
}

void HorizontalScrollSnap::UpdateSnap() {
  LoadScrolling();
  const float dt = host::Time::DeltaTime();
  const float k = static_cast<float>(Screens - 1);
  if (IsAutoscrolling()) {
    // A row without length has nowhere to scroll to.
    if (k <= 0.0f) return;
    float p = HorizontalPos();
    // Border settings are in pages; dividing by k makes them normalized like p.
    const float border = AutoscrollBorderLimit / k;
    const float over = AutoscrollBorderOvershoot / k;
    float factor = 1.0f;
    if (!IsLoopingOnBorder) {
      if (autoscrollDir < 0.0f && p <= border) {
        // Slows from 1 at the border towards the end. With border 0.1 and overshoot 0.025, p =
        // 0.05 gives 0.075 / 0.125 = 0.6. The overshoot keeps the factor above 0, so the turning
        // point is reached.
        factor = (p + over) / (border + over);
        if (p <= over) {
          autoscrollDir = 1.0f;
          autoscrollTiltTimer = AutoscrollTiltTimeOnBorder;
        }
      } else if (autoscrollDir > 0.0f && p >= 1.0f - border) {
        factor = (1.0f - p + over) / (border + over);
        if (p >= 1.0f - over) {
          autoscrollDir = -1.0f;
          autoscrollTiltTimer = AutoscrollTiltTimeOnBorder;
        }
      }
    }
    // Fast between two pages, slow near one.
    if (factor >= 1.0f) {
      const float scaled = p * k;
      // f is the way between two pages. g is 1 halfway and falls to 0 at distance r, and the sine
      // smooths the gain.
      const float f = scaled - std::floor(scaled);
      const float r = AutoscrollFastForwardRange;
      float g = 0.0f;
      if (0.5f - r <= f && f < 0.5f)
        g = 1.0f - (0.5f - f) / r;
      else if (0.5f <= f && f <= 0.5f + r)
        g = 1.0f - (f - 0.5f) / r;
      factor *= 1.0f + AutoscrollFastForwardSpeedRatio * std::sin(g * std::numbers::pi_v<float> / 2.0f);
    }
    // A wait ramps the speed up over its last part.
    if (autoscrollTiltTimer > 0.0f) {
      autoscrollTiltTimer -= dt;
      const float remaining = autoscrollTiltTimer;
      // Stands still until the remaining wait drops below the speed-up time. With 2 s of speed-up
      // and 0.5 s left, the factor is 0.75.
      if (AutoscrollTiltSpeedUpTime <= 0.0f || !(AutoscrollTiltSpeedUpTime > remaining))
        factor = 0.0f;
      else
        factor *= 1.0f - remaining / AutoscrollTiltSpeedUpTime;
      if (autoscrollTiltTimer < 0.0f) autoscrollTiltTimer = 0.0f;
    }
    p += dt * factor * autoscrollDir * AutoscrollSpeedMax / k;
    SetHorizontalPos(p);
    CorrectLoopingHorizontalPos();
    return;
  }
  // Re-armed on every frame without autoscrolling, so the wait starts counting when autoscrolling
  // resumes.
  autoscrollTiltTimer = AutoscrollTiltTimeAfterDrag;
  if (!isLerping) {
    CorrectLoopingHorizontalPos();
    return;
  }
  // Covers a share of the remaining way, a fifth at 0.02 s, so it only creeps closer; the check
  // below ends the glide within 0.005.
  float p = host::Mathf::Lerp(HorizontalPos(), lerpTargetHorizontalPos, dt * 10.0f);
  if (std::fabs(p - lerpTargetHorizontalPos) < 0.005f) {
    p = lerpTargetHorizontalPos;
    isLerping = false;
  }
  SetHorizontalPos(p);
  RefreshButtons();
  CorrectLoopingHorizontalPos();
}

float HorizontalScrollSnap::CorrectLoopingHorizontalPos(float pos) const {
  if (!IsLoopingOnBorder || Screens < 1) return pos;
  // The loop reaches half a page beyond its first and last page. For pages 2 to 4 of 5 it runs
  // from 0.125 to 0.875, so 0.9 comes back as 0.15.
  const float low = ConvertScreenToHorizontalPos(static_cast<float>(LoopingFirstPage) - 0.5f);
  const float high = ConvertScreenToHorizontalPos(static_cast<float>(LoopingLastPage) + 0.5f);
  const float span = high - low;
  if (span <= 0.0f) return pos;
  // A little slack at the seam, so a view resting there does not flip between both ends.
  const float margin = 0.05f / static_cast<float>(Screens);
  if (!std::isfinite(pos)) return pos;
  // Whole spans at once: a view placed far off comes back in one step.
  if (pos < low - margin) pos += span * std::ceil((low - margin - pos) / span);
  if (pos > high + margin) pos -= span * std::ceil((pos - high - margin) / span);
  return pos;
}

void HorizontalScrollSnap::CorrectLoopingHorizontalPos() {
  const float pos = HorizontalPos();
  const float corrected = CorrectLoopingHorizontalPos(pos);
  if (corrected == pos) return;
  SetHorizontalPos(corrected);
  const float moved = corrected - pos;
  // The drag start and glide target move along with the view; otherwise a wrap from 0.9 to 0.15
  // would make a forward drag look like a backward one.
  if (isDragging) draggingStartHorizontalPos += moved;
  if (isLerping) lerpTargetHorizontalPos += moved;
}

}  // namespace Zelvo::Menu
