#include "host/ui/rect_transform.h"

#include "host/core/game_object.h"
#include "host/core/transform.h"

namespace host::ui {

namespace {

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

const RectTransform* RectOf(const Transform* t) { return t ? t->gameObject().GetComponent<RectTransform>() : nullptr; }

}  // namespace

void RectTransform::SetAnchorMin(const Vector2& value) {
  anchorMin_ = value;
  Changed();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  anchorMax_ = value;
  Changed();
}

void RectTransform::SetPivot(const Vector2& value) {
  pivot_ = value;
  Changed();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  sizeDelta_ = value;
  Changed();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  anchoredPosition_ = value;
  Changed();
}

// The corners relative to the anchor corners follow from the pivot's place:
// the bottom-left corner lies pivot * size below and left of the pivot.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
  const Vector2 change = value - offsetMin();
  sizeDelta_ = sizeDelta_ - change;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2::One() - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(const Vector2& value) {
  const Vector2 change = value - offsetMax();
  sizeDelta_ = sizeDelta_ + change;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
  Changed();
}

Vector2 RectTransform::SizeIn(const Vector2& parentSize) const {
  return Vector2::Scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

Rect RectTransform::ParentRect() const {
  if (drivenByCanvas_) return Rect();
  const RectTransform* parent = RectOf(transform().parent());
  return parent ? parent->rect() : Rect();
}

Rect RectTransform::RectIn(const Vector2& parentSize) const {
  const Vector2 size = SizeIn(parentSize);
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::PositionIn(const Rect& parentRect) const {
  return parentRect.Min() + Vector2::Scale(parentRect.Size(), Lerp(anchorMin_, anchorMax_, pivot_)) +
         anchoredPosition_;
}

Rect RectTransform::rect() const { return RectIn(ParentRect().Size()); }

Vector2 RectTransform::LaidOutPosition() const { return PositionIn(ParentRect()); }

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Asked every frame of a band nothing moves.
  const Transform& t = transform();
  const Transform* top = &t;
  while (const Transform* up = top->parent()) top = up;
  if (corners_.top == top && corners_.at == top->subtreeChangedAt()) return corners_.corners;
  const Rect r = rect();
  corners_.corners = {t.TransformPoint({r.XMin(), r.YMin(), 0.0f}), t.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
                      t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
  corners_.top = top;
  corners_.at = top->subtreeChangedAt();
  return corners_.corners;
}

void RectTransform::ForceUpdateRectTransforms() { LayOut(ParentRect(), true); }

void RectTransform::Changed() {
  // A layout group above reads this element's size and presence.
  transform().MarkSubtreeChanged();
  ForceUpdateRectTransforms();
}

void RectTransform::LayOut(const Rect& parentRect, bool force) {
  // Its place and everything below follow from the parent's rectangle and
  // what changes mark on the transforms.
  if (!force && last_.done && last_.driven == drivenByCanvas_ && last_.in == parentRect &&
      transform().subtreeChangedAt() <= last_.at)
    return;
  ++layOutCount_;
  if (!drivenByCanvas_) {
    const Vector2 at = PositionIn(parentRect);
    Transform& t = transform();
    const Vector3& local = t.localPosition();
    // Written only when it moves: an unchanged layout leaves the transform alone.
    if (local.x != at.x || local.y != at.y) t.SetLocalPosition({at.x, at.y, local.z});
  }
  LayOutChildren(RectIn(parentRect.Size()));
  // The positions just written are this layout's own.
  last_.done = true;
  last_.driven = drivenByCanvas_;
  last_.in = parentRect;
  last_.at = Transform::changeClock();
}

void RectTransform::LayOutChildren(const Rect& own) {
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    // An element below a plain object lays out on its own.
    if (RectTransform* child = t.GetChild(i).gameObject().GetComponent<RectTransform>()) child->LayOut(own);
  }
}

void RectTransform::Awake() { Changed(); }

void RectTransform::OnEnable() { Changed(); }

void RectTransform::OnDisable() { transform().MarkSubtreeChanged(); }

void RectTransform::OnDestroy() { transform().MarkSubtreeChanged(); }

}  // namespace host::ui
