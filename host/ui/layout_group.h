#pragma once

#include <cstdint>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/math/vector2.h"

namespace host::ui {

class LayoutElement;

// What a layout group last lined its children up from: the same again needs
// no line-up.
class LayoutInputs {
 public:
  // The group on `component`'s object is due when something below it, its
  // spacing, its rectangle's size or what its children's layout elements
  // ask changed since Done.
  bool Due(const Component& component, float spacing);
  // Call after lining up.
  void Done() { laidOutAt_ = Transform::changeClock(); }

 private:
  // The preferred size one child's layout element asks.
  struct Asked {
    Ref<const LayoutElement> element;
    float width, height;
  };

  // Whether the children's layout elements ask what asked_ holds; asked_
  // holds what they ask afterwards.
  bool SameAsked(const Transform& own);

  std::uint64_t laidOutAt_ = 0;
  bool laidOut_ = false;
  float spacing_ = 0.0f;
  Vector2 size_;
  std::vector<Asked> asked_;
  std::uint64_t lookedUpAt_ = 0;
  bool lookedUp_ = false;
};

// The sizes an element asks of the layout group it sits in; a negative
// value asks nothing. A row gives the element its preferred width, a column
// its preferred height; the minimum sizes are there for whoever measures
// the elements.
class LayoutElement : public Component {
 public:
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;

  // A layout group above keeps its children's elements; a new one is news to it.
  void Awake() override { transform().MarkSubtreeChanged(); }
};

// Lines up the active children of its object that have a RectTransform in
// one row across the middle of its rectangle, spacing apart, the row centred:
// it sets their anchors to the rectangle's centre and their anchored
// positions; their sizes stay their own, but for the preferred width of a
// LayoutElement beside them. It keeps them lined up each frame
// something below it, its spacing or its size changed, so children added or
// shown later (a panel filling itself) join the row.
class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;

  // Lines the children up now.
  void SetLayoutHorizontal();
  void Update() override;

 private:
  LayoutInputs inputs_;
};

// Stacks the active children that have a RectTransform in one column from
// the top of its rectangle down, spacing apart, each stretched across its
// width (their heights stay their own, but for the preferred height of a
// LayoutElement beside them). Kept up like the row.
class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;

  void SetLayoutVertical();
  void Update() override;

 private:
  LayoutInputs inputs_;
};

// Lines up the children of the layout group on the object now, not at its
// next frame; nothing without one.
void LayOutNow(GameObject& object);

}  // namespace host::ui
