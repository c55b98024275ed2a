/*
 * Works out world placement from the chain of parents and keeps the hierarchy consistent when
 * objects move within it. World getters compute a value once and keep it; world setters convert to
 * local values and go through the local setters, whose Touched() stamps the change and drops what
 * was kept here and below. Changes to the order or parent of a child also stamp the ancestors, so
 * that passes over a subtree can tell whether to run again.
 */
#include "host/core/transform.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/scene_internals.h"

namespace host {

namespace {
// x / s, with 0 where the scale is 0 (the point has no place on a flat axis).
float DivideOrZero(float x, float s) { return s == 0.0f ? 0.0f : x / s; }
}  // namespace

LifeToken Transform::lifeToken() const { return gameObject_->lifeToken(); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform: GetChild: index out of range");
  return *children_[static_cast<std::size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int last = static_cast<int>(siblings.size()) - 1;
  // The transform is itself in the list, so last is at least 0 and the clamp has a valid range.
  const int to = std::clamp(index, 0, last);
  const auto from = std::find(siblings.begin(), siblings.end(), this);
  const auto target = siblings.begin() + to;
  // Staying in place stamps nothing. In ABCD, moving A to 2 rotates ABC left into BCAD, and moving
  // D to 1 rotates BCD right into ADBC. Order does not affect placement, so kept world values
  // stay.
  if (target != from) {
    MarkSubtreeChanged();
    parent_->MarkShapeChanged();
  }
  // One rotation moves it and shifts the ones between by one place.
  if (target < from)
    std::rotate(target, from, from + 1);
  else if (target > from)
    std::rotate(from, from + 1, target + 1);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (gameObject_->destroying_ || (parent && parent->gameObject_->destroying_)) {
    Log::Error("Transform: SetParent: an object being destroyed cannot change parents: " +
               gameObject_->ToString());
    return;
  }
  // IsChildOf is also true for the transform itself, so this one test covers both cases. A cycle
  // would make every walk up the parents endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform: SetParent: cannot parent an object to itself or its descendant: " +
               gameObject_->ToString());
    return;
  }
  // Read before the links change: afterwards the same getters would answer for the new parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();

  // The scene must be taken while parent_ still leads to the old root. The old ancestors are
  // stamped here because Touched() below walks up the new chain only.
  if (parent_) {
    // A child that becomes a root stays in its scene.
    gameObject_->scene_ = root().gameObject_->scene_;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->MarkSubtreeChanged();
    parent_->MarkShapeChanged();
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->MarkShapeChanged();
  }
  // Drops world values kept under the old parent, even when the local values stay. With
  // worldPositionStays the watcher is called again for each of the three values set below.
  Touched();

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    if (parent_) {
      // A world scale of 1 under a parent scale of 2 gives a local 0.5. Where the parent is flat
      // there is nothing to divide by, so that axis keeps its local scale.
      Vector3 p = parent_->lossyScale();
      SetLocalScale({p.x == 0.0f ? localScale_.x : worldScale.x / p.x,
                     p.y == 0.0f ? localScale_.y : worldScale.y / p.y,
                     p.z == 0.0f ? localScale_.z : worldScale.z / p.z});
    } else {
      SetLocalScale(worldScale);
    }
  }
  // Comes last because it can run enable and disable hooks, which then see the new parent and
  // placement.
  SceneInternals::ApplyActivation(*gameObject_);
}

void Transform::Keep(std::uint8_t value) const {
  kept_ |= value;
  // An unchanged transform has only unchanged ancestors, so the walk can stop at the first one. If
  // an ancestor stayed marked, Changed() would return there early and leave a stale value kept
  // below.
  for (const Transform* t = this; t != nullptr && t->changed_; t = t->parent_) t->changed_ = false;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (!(kept_ & kPosition)) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    Keep(kPosition);
  }
  return worldPosition_;
}

// On an axis where an ancestor's scale is 0 the local value becomes 0, so the requested position
// may not be reached.
void Transform::SetPosition(const Vector3& value) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (!(kept_ & kRotation)) {
    Quaternion r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
    worldRotation_ = r;
    Keep(kRotation);
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 r = v;
  for (const Transform* t = this; t; t = t->parent_) r = t->localRotation_ * Vector3::Scale(t->localScale_, r);
  return r;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // The diagonal of (world rotation)^-1 * (world rotation-and-scale).
  Quaternion inverse = Quaternion::Inverse(rotation());
  return {(inverse * TransformVector(Vector3::Right())).x, (inverse * TransformVector(Vector3::Up())).y,
          (inverse * TransformVector(Vector3::Forward())).z};
}

// Each level scales, then turns, then moves. With scale 2, a 90 degree turn about z and position
// (10, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (10, 2, 0).
Vector3 Transform::TransformPoint(const Vector3& point) const {
  Vector3 r = point;
  for (const Transform* t = this; t; t = t->parent_)
    r = t->localRotation_ * Vector3::Scale(t->localScale_, r) + t->localPosition_;
  return r;
}

// Undoes TransformPoint in reverse: the recursion handles the topmost ancestor first, and each
// level takes off the move, the turn and then the scale.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  Vector3 r = parent_ ? parent_->InverseTransformPoint(point) : point;
  r = Quaternion::Inverse(localRotation_) * (r - localPosition_);
  return {DivideOrZero(r.x, localScale_.x), DivideOrZero(r.y, localScale_.y), DivideOrZero(r.z, localScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  if (!(kept_ & kMatrix)) {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* t = parent_; t; t = t->parent_)
      m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
    localToWorld_ = m;
    Keep(kMatrix);
  }
  return localToWorld_;
}

bool Transform::hasChanged() const {
  // The comparison is signed so that a new transform, with changedAt_ 0 and clearedAt_ -1, reads
  // as changed. Cleared at clock 7, it reads unchanged until it or an ancestor is stamped 8 or
  // later.
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (static_cast<std::int64_t>(t->changedAt_) > clearedAt_) return true;
  return false;
}

void Transform::SetHasChanged(bool value) {
  // Raises the flag only: kept world values stay and the watcher is not called.
  if (value)
    changedAt_ = ++changeClock_;
  else
    clearedAt_ = static_cast<std::int64_t>(changeClock_);
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

std::ostream& operator<<(std::ostream& out, const Transform& transform) {
  return out << transform.gameObject();
}

}  // namespace host
