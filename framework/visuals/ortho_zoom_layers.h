#pragma once

#include <vector>

#include "framework/visuals/pure_camera.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/vector3.h"

namespace Zelvo::Visuals {

class AnySprite;

// One layer of a zoom stack: shown from a view height on, faded in over a
// further range.
struct OrthoZoomLayer {
  host::Vector3 LayerOriginalPosition;
  host::Ref<host::GameObject> LayerObject;
  float VisibleHeight = 0.0f;
  // 0 or less: no fading.
  float FadingOnViewHeight = 1.0f;
  // Once fully shown, hides every layer before it.
  bool IsFullCovering = true;
  host::Ref<AnySprite> mLayerSprite;

  // The framework sprite on LayerObject, loaded on first use; null without one.
  AnySprite* LayerSprite();
};

// Shows and hides a stack of layers by the orthographic main camera's view
// height; later layers lie above earlier ones. Hidden layers are parked
// InvisibleOffset to the right (keeping their state), or deactivated when
// it is 0.
class OrthoZoomLayers : public PureCameraComponent {
 public:
  std::vector<OrthoZoomLayer> Layers;
  float InvisibleOffset = 1000.0f;

  void LoadLayers();
  void RefreshLayers();

  void OnCameraIsLateUpdating() override;

 protected:
  void OnCameraIsLoaded() override;

 private:
  void Show(OrthoZoomLayer& layer, bool shown);
  bool mIsWrongCameraLogged = false;
};

}  // namespace Zelvo::Visuals
