#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "host/core/ref.h"
#include "host/math/matrix4x4.h"
#include "host/math/quaternion.h"
#include "host/math/vector3.h"

namespace host {

class GameObject;

// Placement of a GameObject and its place in the hierarchy. Every object has
// exactly one, as a member (GameObject::transform()); it lives and dies with
// its object, so a Ref<Transform> reads empty once the object is destroyed.
// World values are computed from the chain of parents when asked, and kept
// until the transform or one of its ancestors changes.
// Told when a transform's own local values are set or its parent changes
// (not when something above it moves): what rests on a transform standing
// still wakes from it.
class TransformWatcher {
 public:
  virtual void OnTransformSet() = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  LifeToken lifeToken() const;

  Transform* parent() const { return parent_; }
  // The topmost ancestor (this when it has no parent).
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for an index outside 0..childCount()-1.
  Transform& GetChild(int index) const;
  // True for this transform and for its descendants.
  bool IsChildOf(const Transform& ancestor) const;

  // Sibling order: the place among the parent's children, 0 the first (the
  // canvas draws siblings in this order, so a later one shows on top). A root
  // has no siblings: its index is 0 and moving it does nothing.
  int GetSiblingIndex() const;
  // Moves it to that place, the others keeping their order; an index outside
  // 0..childCount()-1 of the parent is taken as the nearest end.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Moves the object under parent (nullptr: to the root), as the last child.
  // With worldPositionStays the world position, rotation and scale are kept
  // and the local values change; otherwise the local values are kept.
  // Activation follows the new parent. Parenting to itself or a descendant,
  // or while either side is being destroyed, is refused with an error line.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    Touched();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& value) {
    localRotation_ = value;
    Touched();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& value) {
    localScale_ = value;
    Touched();
  }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const;
  void SetPosition(const Vector3& value);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& value);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The world scale as far as a rotation and a scale can express it (exact
  // without skew, an approximation under rotated non-uniform parents).
  Vector3 lossyScale() const;

  // Whether this transform or one above it was set since the flag was
  // last cleared; new transforms start changed. Reading walks the parents;
  // a change costs nothing more.
  bool hasChanged() const;
  void SetHasChanged(bool value);

  // When this transform or anything below it last changed: a move, a child
  // added, removed or reordered, an activation, or a MarkSubtreeChanged. A
  // pass over a subtree (interface layout) compares it with changeClock() as
  // it was after its last run and skips a subtree that stayed the same.
  std::uint64_t subtreeChangedAt() const { return subtreeChangedAt_; }
  static std::uint64_t changeClock() { return changeClock_; }
  // Something below changed that the transform does not see itself (a
  // component that lays out, an element's size).
  void MarkSubtreeChanged() { MarkUp(++changeClock_); }
  // When the shape of the tree below last changed: a child added, removed
  // or reordered, or an object renamed, here or further down (never for
  // moves). What finds objects below by path may keep what it found while
  // this stays the same.
  std::uint64_t shapeChangedAt() const { return shapeChangedAt_; }
  void MarkShapeChanged() {
    const std::uint64_t at = ++shapeClock_;
    for (Transform* t = this; t; t = t->parent_) t->shapeChangedAt_ = at;
  }

  // The one watcher told of this transform's own changes (nullptr: none).
  TransformWatcher* watcher() const { return watcher_; }
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  // Local point/direction to world and back.
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
  }

 private:
  friend class GameObject;
  friend struct SceneInternals;

  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  // Scale and rotation, no translation.
  Vector3 TransformVector(const Vector3& v) const;
  // The local values or the parent changed: the world values kept here and
  // below are dropped. A transform already changed has nothing kept below
  // it (see Keep), so the walk stops there.
  void Changed() {
    if (changed_) return;
    changed_ = true;
    kept_ = 0;
    for (Transform* child : children_) child->Changed();
  }
  // A set value: the changed flag and the kept world values.
  void Touched() {
    changedAt_ = ++changeClock_;
    MarkUp(changedAt_);
    Changed();
    if (watcher_ != nullptr) watcher_->OnTransformSet();
  }
  void MarkUp(std::uint64_t at) {
    for (Transform* t = this; t; t = t->parent_) t->subtreeChangedAt_ = at;
  }
  // Marks a world value as kept, and the chain above as unchanged, so the
  // next change above reaches this transform.
  void Keep(std::uint8_t value) const;

  enum : std::uint8_t { kPosition = 1, kRotation = 2, kMatrix = 4 };

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_ = Vector3::One();
  // The world values computed since the last change (kPosition ...), each
  // exactly as the chain of parents gives it.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_ = Quaternion::Identity();
  mutable Matrix4x4 localToWorld_;
  mutable std::uint8_t kept_ = 0;
  // Nothing is kept here or below; cleared when a value is kept.
  mutable bool changed_ = true;
  // The changed flag as stamps of one clock: set at changedAt_, cleared at
  // clearedAt_ (below 0: never cleared).
  static inline std::uint64_t changeClock_ = 0;
  static inline std::uint64_t shapeClock_ = 0;
  std::uint64_t changedAt_ = 0;
  std::uint64_t subtreeChangedAt_ = 0;
  std::uint64_t shapeChangedAt_ = 0;
  std::int64_t clearedAt_ = -1;
  TransformWatcher* watcher_ = nullptr;
};

// Prints the transform's object.
std::ostream& operator<<(std::ostream& out, const Transform& transform);

}  // namespace host
