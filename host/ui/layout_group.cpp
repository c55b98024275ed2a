/*
 * Places child rectangles in rows and columns, and redoes the work only when something it depends
 * on has changed. Each frame a group's Update asks LayoutInputs whether the subtree, its own size,
 * its spacing or the preferred sizes below differ from last time; if so it places the children and
 * then calls Done, which stamps the change clock. Due stores the new size and spacing itself, so a
 * true answer must be followed by a line-up or the change is lost. LayOutNow places at once and
 * leaves those stored inputs alone.
 */
#include "host/ui/layout_group.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

bool LayoutInputs::Due(const Component& component, float spacing) {
  const RectTransform* own = component.GetComponent<RectTransform>();
  const Vector2 size = own ? own->rect().Size() : Vector2();
  // Called ahead of the || chain, which could skip it, so that asked_ is brought up to date even
  // when the group is due anyway.
  const bool askedSame = SameAsked(component.transform());
  const bool due = !laidOut_ || component.transform().subtreeChangedAt() > laidOutAt_ ||
                   !(spacing == spacing_) || !size.Equals(size_) || !askedSame;
  laidOut_ = true;
  spacing_ = spacing;
  size_ = size;
  return due;
}

bool LayoutInputs::SameAsked(const Transform& own) {
  // Asked every frame of every group: the elements are looked up again only
  // when the tree below changed (an element added wakes up and marks it) or
  // one of them is gone; else their sizes are read through what was kept.
  bool lookUp = !lookedUp_ || own.subtreeChangedAt() > lookedUpAt_;
  // An element that is gone reads as null and forces a look-up, so the loop at the end can use the
  // kept ones unchecked.
  for (std::size_t i = 0; !lookUp && i < asked_.size(); ++i) lookUp = asked_[i].element.get() == nullptr;
  bool same = true;
  if (lookUp) {
    std::size_t at = 0;
    for (int i = 0; i < own.childCount(); ++i) {
      auto* element = own.GetChild(i).gameObject().GetComponent<LayoutElement>();
      if (element == nullptr) continue;
      const Asked now{Ref<const LayoutElement>(element), element->preferredWidth, element->preferredHeight};
      // Compared by position: kept widths 40 and 20 differ from the lone 20 left once the first
      // element is gone.
      if (at < asked_.size()) {
        same = same && asked_[at].width == now.width && asked_[at].height == now.height;
        asked_[at] = now;
      } else {
        same = false;
        asked_.push_back(now);
      }
      ++at;
    }
    if (at != asked_.size()) same = false;
    asked_.resize(at);
    lookedUp_ = true;
    lookedUpAt_ = Transform::changeClock();
    return same;
  }
  for (Asked& a : asked_) {
    const LayoutElement* element = a.element.get();
    if (a.width == element->preferredWidth && a.height == element->preferredHeight) continue;
    same = false;
    a.width = element->preferredWidth;
    a.height = element->preferredHeight;
  }
  return same;
}

void HorizontalLayoutGroup::Update() {
  if (!inputs_.Due(*this, spacing)) return;
  SetLayoutHorizontal();
  inputs_.Done();
}

void VerticalLayoutGroup::Update() {
  if (!inputs_.Due(*this, spacing)) return;
  SetLayoutVertical();
  inputs_.Done();
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  std::vector<RectTransform*> row;
  const Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    GameObject& child = own.GetChild(i).gameObject();
    if (!child.activeSelf()) continue;
    if (auto* rect = child.GetComponent<RectTransform>()) row.push_back(rect);
  }
  // Also keeps row.size() - 1 below from wrapping round.
  if (row.empty()) return;
  const Vector2 centre{0.5f, 0.5f};
  // Preferred widths go in first, because the total below has to count them.
  for (RectTransform* rect : row) {
    const auto* element = rect->GetComponent<LayoutElement>();
    if (element == nullptr || element->preferredWidth < 0.0f) continue;
    // Anchored at one point, the size delta is the size.
    const float height = rect->rect().height;
    rect->SetAnchorMin(centre);
    rect->SetAnchorMax(centre);
    rect->SetSizeDelta({element->preferredWidth, height});
  }
  float width = spacing * static_cast<float>(row.size() - 1);
  for (const RectTransform* rect : row) width += rect->rect().width;
  // Widths 40 and 20 with spacing 10 total 70: the row runs from -35 to 35 and the second child
  // starts at 15.
  float left = -width * 0.5f;
  for (RectTransform* rect : row) {
    const Rect r = rect->rect();
    rect->SetAnchorMin(centre);
    rect->SetAnchorMax(centre);
    // The pivot stands where its share of the element's size puts it.
    rect->SetAnchoredPosition({left - r.x, -(r.y + r.height * 0.5f)});
    left += r.width + spacing;
  }
}

void VerticalLayoutGroup::SetLayoutVertical() {
  const Transform& own = transform();
  float top = 0.0f;
  for (int i = 0; i < own.childCount(); ++i) {
    GameObject& child = own.GetChild(i).gameObject();
    if (!child.activeSelf()) continue;
    auto* rect = child.GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    const auto* element = child.GetComponent<LayoutElement>();
    // With both anchors on the top edge the size delta is the height, so a child's own height
    // survives repeated passes.
    const float height =
        element != nullptr && element->preferredHeight >= 0.0f ? element->preferredHeight : rect->sizeDelta().y;
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, height});
    rect->SetAnchoredPosition({0.0f, -top});
    top += height + spacing;
  }
}

void LayOutNow(GameObject& object) {
  if (auto* column = object.GetComponent<VerticalLayoutGroup>()) column->SetLayoutVertical();
  if (auto* row = object.GetComponent<HorizontalLayoutGroup>()) row->SetLayoutHorizontal();
}

}  // namespace host::ui
