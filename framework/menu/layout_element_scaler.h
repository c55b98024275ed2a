#pragma once

#include "framework/common/loadable_component.h"

namespace Zelvo::Menu {

// Sizes the layout element on its object to the screen: the enclosing
// canvas's width and height, each with an offset in pixels, become the
// element's preferred and minimum sizes along the axes it scales.
class LayoutElementScaler : public Common::LoadableComponent {
 public:
  bool IsScalingWidthToScreen = false;
  bool IsScalingHeightToScreen = false;
  int WidthOffset = 0;
  int HeightOffset = 0;

  // The layout element's minimum sizes; 0 without one.
  float Width() const;
  float Height() const;

  void RefreshScaling();

 protected:
  void OnComponentIsLoading() override;
};

}  // namespace Zelvo::Menu
