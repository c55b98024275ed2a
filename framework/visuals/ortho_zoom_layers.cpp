/*
 * Decides by the orthographic camera's view height which layers of a stack are shown and how far
 * each is faded in. LoadLayers notes the original positions and must run before a refresh that
 * parks layers, as Show places them from those positions. RefreshLayers repeats the decision on
 * late camera updates while the object is active.
 */
#include "framework/visuals/ortho_zoom_layers.h"

#include <algorithm>

#include "framework/visuals/any_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/log.h"
#include "host/core/transform.h"

namespace Zelvo::Visuals {

AnySprite* OrthoZoomLayer::LayerSprite() {
  host::GameObject* object = LayerObject.get();
  if (!object) return nullptr;
  if (!mLayerSprite) mLayerSprite = host::Ref<AnySprite>(Common::LoadableComponent::LoadComponent<AnySprite>(object));
  return mLayerSprite.get();
}

void OrthoZoomLayers::OnCameraIsLoaded() {
  PureCameraComponent::OnCameraIsLoaded();
  LoadLayers();
}

void OrthoZoomLayers::OnCameraIsLateUpdating() {
  PureCameraComponent::OnCameraIsLateUpdating();
  if (gameObject().activeInHierarchy()) RefreshLayers();
}

void OrthoZoomLayers::LoadLayers() {
  for (auto it = Layers.rbegin(); it != Layers.rend(); ++it) {
    host::GameObject* object = it->LayerObject.get();
    // With an offset of 0 layers are switched by their active flag and never moved, so no position
    // is needed.
    if (!object || InvisibleOffset == 0.0f) continue;
    it->LayerOriginalPosition = object->transform().position();
    object->SetActive(true);
  }
  RefreshLayers();
}

void OrthoZoomLayers::Show(OrthoZoomLayer& layer, bool shown) {
  host::GameObject* object = layer.LayerObject.get();
  if (InvisibleOffset == 0.0f) {
    object->SetActive(shown);
    return;
  }
  host::Vector3 p = layer.LayerOriginalPosition;
  if (!shown) p.x += InvisibleOffset;
  object->transform().SetPosition(p);
}

void OrthoZoomLayers::RefreshLayers() {
  if (Layers.empty()) return;
  // The layers follow the view height, which only the orthographic camera has.
  auto* camera = dynamic_cast<OrthoCamera*>(MainCamera());
  if (!camera) {
    // Refreshes come frame after frame, so the error is logged only the first time.
    if (!std::exchange(mIsWrongCameraLogged, true))
      host::Log::Error("OrthoZoomLayers: RefreshLayers: the main camera is not an OrthoCamera");
    return;
  }
  const float h = camera->GetViewHeight();
  bool covered = false;
  for (auto it = Layers.rbegin(); it != Layers.rend(); ++it) {
    OrthoZoomLayer& layer = *it;
    if (!layer.LayerObject) continue;
    if (covered || h < layer.VisibleHeight) {
      Show(layer, false);
      continue;
    }
    const float d =
        layer.FadingOnViewHeight <= 0.0f ? 1.0f : std::min(1.0f, (h - layer.VisibleHeight) / layer.FadingOnViewHeight);
    Show(layer, true);
    if (AnySprite* sprite = layer.LayerSprite()) sprite->SetLocalTransparency(d);
    // A layer still fading in must let the lower ones show through. From 10 with a fade of 5,
    // height 12.5 gives d = 0.5 and covers nothing; 15 gives 1.
    covered = d >= 1.0f && layer.IsFullCovering;
  }
}

}  // namespace Zelvo::Visuals
