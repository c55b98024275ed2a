#pragma once

#include "framework/common/loadable_component.h"

namespace Zelvo::Menu {

// Resizes the horizontal or vertical layout group on its object to the sum
// of its screen-scaled elements (the layout element scalers on its object
// and its active children) along the group's direction; the anchored
// position keeps its proportion to the size. Other groups stay as they are.
class LayoutGroupScaler : public Common::LoadableComponent {
 public:
  void RefreshScaling();

 protected:
  void OnComponentIsLoading() override;
};

}  // namespace Zelvo::Menu
