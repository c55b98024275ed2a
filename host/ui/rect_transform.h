#pragma once

#include <array>
#include <cstdint>

#include "host/core/component.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class TypeRegistry;
}

namespace host::ui {

// The rectangle of an interface element, laid out in its parent's rectangle.
// A component on the object whose Transform it drives: the transform is the
// element's placement (its rotation and scale stay free to set, and so does
// the z of its local position), and the rectangle decides the x and y of its
// local position, which is where the pivot lies in the parent.
//
// In the parent's rectangle P (local units of the parent, around the
// parent's pivot), the anchors are two points given as fractions of P
// (anchorMin, anchorMax: (0, 0) the bottom left, (1, 1) the top right):
//   size            = (anchorMax - anchorMin) * P.size + sizeDelta
//   local position  = P.min + P.size * lerp(anchorMin, anchorMax, pivot)
//                     + anchoredPosition
//   rect()          = (-pivot * size, size), in its own local units
// So anchors that meet fix the size (sizeDelta) and place the pivot at
// anchoredPosition from the anchor point; anchors apart stretch the element
// with its parent, offsetMin and offsetMax being the distances of its
// corners from the anchors' corners. An element whose parent has no
// rectangle lays out in an empty rectangle at the parent's origin: its size
// is sizeDelta and its pivot lies at anchoredPosition. The rectangle of a
// canvas is set by the canvas (canvas.h) and places nothing.
//
// The setters lay the element and the elements below it out at once; values
// written otherwise (scene files, clones) and changes of parent or screen
// are laid out when the element wakes and by every canvas pass.
class RectTransform : public Component {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& value);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& value);
  // 0..1 over the rectangle: the point that stands at the local position.
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& value);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& value);
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& value);
  // The bottom-left corner's offset from the anchorMin corner and the
  // top-right corner's from the anchorMax corner; setting one keeps the other.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& value);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& value);

  // The rectangle in its own local units (x, y: its bottom-left corner
  // relative to the pivot).
  Rect rect() const;
  // Bottom left, top left, top right, bottom right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;

  // The rectangle of the parent this lays out in; empty at the origin when
  // the parent has none.
  Rect ParentRect() const;
  // Where the pivot lies in the parent (x, y of the local position).
  Vector2 LaidOutPosition() const;
  // Lays this element and those below it out now.
  void ForceUpdateRectTransforms();

  // Elements laid out so far, by any pass (a measure of layout work).
  static std::uint64_t layOutCount() { return layOutCount_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend void RegisterUiTypes(TypeRegistry&);
  friend class Canvas;

  // Size, rectangle and pivot place from the parent's rectangle.
  Vector2 SizeIn(const Vector2& parentSize) const;
  Rect RectIn(const Vector2& parentSize) const;
  Vector2 PositionIn(const Rect& parentRect) const;
  // Writes the local position from the parent's rectangle, then lays out
  // the elements below in this one's. Unless forced, an element laid out
  // before in the same parent's rectangle, with nothing changed at or below
  // it since, is left as it is, and so is all below it.
  void LayOut(const Rect& parentRect, bool force = false);
  void LayOutChildren(const Rect& own);
  // A value of its own changed: marks the subtree and lays out.
  void Changed();

  static inline std::uint64_t layOutCount_ = 0;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_;
  // Set by a canvas on its own rectangle: its placement is the canvas's.
  bool drivenByCanvas_ = false;

  // The last layout: in which parent's rectangle, when (Transform's change
  // clock) and whether driven by the canvas. A copy starts unlaid out.
  struct LastLayout {
    LastLayout() = default;
    LastLayout(const LastLayout&) {}
    LastLayout& operator=(const LastLayout&) {
      done = false;
      return *this;
    }
    bool done = false;
    bool driven = false;
    Rect in;
    std::uint64_t at = 0;
  };
  LastLayout last_;
  // The last corners worked out, and the top of the tree with its change
  // stamp then: the corners follow from the transforms and rectangles up
  // the tree, and each of their changes marks the top. A copy keeps none.
  struct KeptCorners {
    KeptCorners() = default;
    KeptCorners(const KeptCorners&) {}
    KeptCorners& operator=(const KeptCorners&) {
      top = nullptr;
      return *this;
    }
    const Transform* top = nullptr;
    std::uint64_t at = 0;
    std::array<Vector3, 4> corners;
  };
  mutable KeptCorners corners_;
};

}  // namespace host::ui
