/*
 * Refreshes the active element scalers below a layout group, sums their minimum sizes along the
 * group's direction and resizes the group to that sum. The anchored position is then rescaled from
 * the old size to the new one, so both are read before either is written.
 */
#include "framework/menu/layout_group_scaler.h"

#include "framework/menu/layout_element_scaler.h"
#include "host/core/game_object.h"
#include "host/ui/layout_group.h"
#include "host/ui/rect_transform.h"

namespace Zelvo::Menu {

namespace {

// The position along one axis at the new size, in the same proportion to
// it as to the old size.
float Proportional(float position, float oldSize, float newSize) {
  // 100 at size 400 becomes 200 at size 800. At a new size of 0 the bare ratio, 0.25, is kept as
  // the position, and growing from 0 to 800 later turns it back into 200.
  return (oldSize > 0.0f ? position / oldSize : position) * (newSize > 0.0f ? newSize : 1.0f);
}

}  // namespace

void LayoutGroupScaler::RefreshScaling() {
  const bool horizontal = GetComponent<host::ui::HorizontalLayoutGroup>() != nullptr;
  const bool vertical = !horizontal && GetComponent<host::ui::VerticalLayoutGroup>() != nullptr;
  if (!horizontal && !vertical) return;
  float width = 0.0f;
  float height = 0.0f;
  for (LayoutElementScaler* scaler : gameObject().GetComponentsInChildren<LayoutElementScaler>(false)) {
    scaler->RefreshScaling();
    if (horizontal) width += scaler->Width();
    if (vertical) height += scaler->Height();
  }
  auto* rect = GetComponent<host::ui::RectTransform>();
  if (rect == nullptr) return;
  const host::Vector2 oldSize = rect->sizeDelta();
  const host::Vector2 newSize{horizontal ? width : oldSize.x, vertical ? height : oldSize.y};
  const host::Vector2 at = rect->anchoredPosition();
  rect->SetSizeDelta(newSize);
  rect->SetAnchoredPosition({Proportional(at.x, oldSize.x, newSize.x), Proportional(at.y, oldSize.y, newSize.y)});
}

void LayoutGroupScaler::OnComponentIsLoading() {
  Common::LoadableComponent::OnComponentIsLoading();
  RefreshScaling();
}

}  // namespace Zelvo::Menu
