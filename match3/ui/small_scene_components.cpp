/*
 * Holds the bodies of five scene components that share no state with each other. TransformAlter
 * and RandomTransform do their work in Awake, RandomObject does it each time it is enabled, and
 * ImageFlipper and AutoScrollBarHider set up in Start and then work frame by frame in Update. In
 * the slideshow the order matters: ChangeFront copies the back index, so SelectBack has to follow
 * it to bring in a new picture.
 */
#include "match3/ui/small_scene_components.h"

#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "title/zqk_service.h"

void TransformAlter::SetTransform(int forcedMobile) {
  // IsMobile returns true, so the -1 from Awake takes Mobile just as 1 does, and 0 takes Desktop.
  const bool mobile = forcedMobile > 0 || (forcedMobile < 0 && IsMobile());
  host::GameObject* reference = mobile ? Mobile.get() : Desktop.get();
  if (reference == nullptr) return;
  host::Transform& own = transform();
  const host::Transform& from = reference->transform();
  // Local values are copied, so the object matches the reference's place in the scene only if
  // their parents match too.
  own.SetLocalPosition(from.localPosition());
  own.SetLocalRotation(from.localRotation());
  own.SetLocalScale(from.localScale());
  auto* ownRect = GetComponent<host::ui::RectTransform>();
  auto* fromRect = reference->GetComponent<host::ui::RectTransform>();
  if (ownRect == nullptr || fromRect == nullptr) return;
  ownRect->SetAnchorMin(fromRect->anchorMin());
  ownRect->SetAnchorMax(fromRect->anchorMax());
  ownRect->SetAnchoredPosition(fromRect->anchoredPosition());
  ownRect->SetSizeDelta(fromRect->sizeDelta());
}

void RandomTransform::Awake() {
  host::Transform& t = transform();
  auto draw = [](const Kestav::GameCore::FloatRange& r) { return host::Random::Range(r.min, r.max); };
  // The drawn angle is added to the rotation the object already has; a range with a zero interval
  // changes nothing.
  if (rotationZ.interval() != 0.0f)
    t.SetLocalRotation(t.localRotation() * host::Quaternion::Euler(0.0f, 0.0f, draw(rotationZ)));
  host::Vector3 s = t.localScale();
  if (scaleX.interval() != 0.0f) s.x = draw(scaleX);
  if (scaleY.interval() != 0.0f) s.y = draw(scaleY);
  // The x and y draws replace the scale, while this one multiplies the result: scaleX drawn as 2
  // and scale as 1.5 give x = 3.
  if (scale.interval() != 0.0f) s = s * draw(scale);
  t.SetLocalScale(s);
}

void RandomObject::OnEnable() {
  // `filled_` limits the collecting to the first switch-on: a list that is emptied later is not
  // filled again.
  if (!filled_ && Objects.empty()) {
    host::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) Objects.emplace_back(&own.GetChild(i).gameObject());
  }
  filled_ = true;
  if (Objects.empty()) return;
  const int chosen = Qv::ZQKService::RandomRange(static_cast<int>(Objects.size()));
  for (int i = 0; i < static_cast<int>(Objects.size()); ++i) {
    host::GameObject* object = Objects[static_cast<size_t>(i)].get();
    if (object == nullptr) continue;
    object->SetActive(i == chosen);
    if (i != chosen && IsDestroyingOthers) Objects[static_cast<size_t>(i)] = Zelvo::Common::Toolkit::Destroy(object);
  }
}

void ImageFlipper::Show(host::ui::Image* image, int index) const {
  if (image == nullptr) return;
  const bool valid = index >= 0 && index < static_cast<int>(Images.size());
  image->SetEnabled(valid);
  if (valid) image->sprite = Images[static_cast<size_t>(index)];
}

void ImageFlipper::SelectBack() {
  const int count = static_cast<int>(Images.size());
  // With fewer than two pictures there is nothing to draw from: the one
  // picture there is (if any) stays.
  if (count < 2) {
    // Gives 0 for one picture and -1 for none, which Show treats as invalid and answers by
    // disabling the image.
    backIndex_ = count - 1;
  } else {
    const int a = Qv::ZQKService::RandomRange(0, count - 2);
    // The shift steps over the current picture, so it does not come twice running: with backIndex_
    // 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
    backIndex_ = a >= backIndex_ ? a + 1 : a;
  }
  Show(BackImage.get(), backIndex_);
}

void ImageFlipper::ChangeFront() {
  frontIndex_ = backIndex_;
  Show(FrontImage.get(), frontIndex_);
}

void ImageFlipper::LoadFlipping() {
  timer_ = 0.0f;
  // This first pick only supplies the picture that ChangeFront takes to the front; the second one
  // chooses what lies behind it.
  SelectBack();
  ChangeFront();
  SelectBack();
}

void ImageFlipper::UpdateFlipping() {
  timer_ += host::Time::DeltaTime();
  if (timer_ >= WaitTime + ChangeTime) {
    timer_ = 0.0f;
    ChangeFront();
    SelectBack();
  }
  // With a wait of 5 and a change of 1, timer_ at 5.5 gives u = 0.5 and both images at half alpha.
  // During the wait the difference is negative and clamps to 0, which keeps the back image clear.
  // The test on ChangeTime avoids a division by zero.
  const float u = ChangeTime > 0.0f ? host::Mathf::Clamp01((timer_ - WaitTime) / ChangeTime) : 1.0f;
  const float frontAlpha = timer_ < WaitTime ? 1.0f : 1.0f - u;
  if (host::ui::Image* front = FrontImage.get()) front->color = host::Color(1.0f, 1.0f, 1.0f, frontAlpha);
  if (host::ui::Image* back = BackImage.get()) back->color = host::Color(1.0f, 1.0f, 1.0f, u);
}

void AutoScrollBarHider::Start() {
  scrollRect_ = GetComponent<host::ui::ScrollRect>();
  host::ui::ScrollRect* view = scrollRect_.get();
  if (view != nullptr && view->verticalScrollbar) scrollbarVertical_ = ScrollbarClass{view->verticalScrollbar, true};
  if (view != nullptr && view->horizontalScrollbar)
    scrollbarHorizontal_ = ScrollbarClass{view->horizontalScrollbar, true};
  if (!scrollbarVertical_ && !scrollbarHorizontal_)
    host::Log::Warning("AutoScrollBarHider: Start: the scroll view needs a horizontal or vertical scrollbar");
}

void AutoScrollBarHider::Update() {
  auto check = [this](std::optional<ScrollbarClass>& wrapped, bool horizontal) {
    if (!wrapped) return;
    host::ui::Scrollbar* bar = wrapped->bar.get();
    if (bar == nullptr) return;
    // With the default 0.99, a size of 1 hides a shown bar and a size of 0.5 brings it back.
    // `active` limits the switching to the frames where the state changes.
    if (wrapped->active && bar->size() >= disableRange)
      SetShown(*wrapped, false, horizontal);
    else if (!wrapped->active && bar->size() < disableRange)
      SetShown(*wrapped, true, horizontal);
  };
  check(scrollbarVertical_, false);
  check(scrollbarHorizontal_, true);
}

void AutoScrollBarHider::SetShown(ScrollbarClass& wrapped, bool shown, bool horizontal) {
  // The bar is used without a null test here, so the caller has to check it first, as Update does.
  wrapped.bar->gameObject().SetActive(shown);
  wrapped.active = shown;
  if (!alsoDisableScrolling) return;
  if (host::ui::ScrollRect* view = scrollRect_.get()) (horizontal ? view->horizontal : view->vertical) = shown;
}
