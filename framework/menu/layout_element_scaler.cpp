/*
 * Writes the size of an enclosing canvas, plus an offset, into the layout element on the same
 * object, once on loading and again whenever RefreshScaling is called. Without an element, a
 * canvas or the canvas's rect nothing changes, and an axis that is not scaled keeps its sizes.
 */
#include "framework/menu/layout_element_scaler.h"

#include "framework/toolkit/toolkit_objects.h"
#include "host/ui/canvas.h"
#include "host/ui/layout_group.h"
#include "host/ui/rect_transform.h"

namespace Zelvo::Menu {

float LayoutElementScaler::Width() const {
  const auto* element = GetComponent<host::ui::LayoutElement>();
  return element != nullptr ? element->minWidth : 0.0f;
}

float LayoutElementScaler::Height() const {
  const auto* element = GetComponent<host::ui::LayoutElement>();
  return element != nullptr ? element->minHeight : 0.0f;
}

void LayoutElementScaler::RefreshScaling() {
  auto* element = GetComponent<host::ui::LayoutElement>();
  const host::ui::Canvas* canvas = Common::Toolkit::GetAnyParent<host::ui::Canvas>(this);
  if (element == nullptr || canvas == nullptr) return;
  const auto* screen = canvas->GetComponent<host::ui::RectTransform>();
  if (screen == nullptr) return;
  const host::Rect area = screen->rect();
  if (IsScalingWidthToScreen) {
    element->preferredWidth = area.width + static_cast<float>(WidthOffset);
    // Width() reports the minimum, so it must follow the preferred size for a group's sum to be
    // right: a canvas of 400 with offset -40 gives 360 for both.
    element->minWidth = element->preferredWidth;
  }
  if (IsScalingHeightToScreen) {
    element->preferredHeight = area.height + static_cast<float>(HeightOffset);
    element->minHeight = element->preferredHeight;
  }
}

void LayoutElementScaler::OnComponentIsLoading() {
  Common::LoadableComponent::OnComponentIsLoading();
  RefreshScaling();
}

}  // namespace Zelvo::Menu
