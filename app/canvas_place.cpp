#include "app/canvas_place.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/data/type_registry.h"
#include "host/ui/rect_transform.h"
#include "match3/session/game_camera.h"

void CanvasPlace::LateUpdate() {
  const GameCamera* camera = GameCamera::main();
  const host::ui::RectTransform* band = place.get();
  const float screenHeight = static_cast<float>(host::Screen::Height());
  // Before a level has framed its board there is nowhere to stand.
  if (camera == nullptr || band == nullptr || !(camera->targetSize > 0.0f) || !(screenHeight > 0.0f) ||
      !(size.x > 0.0f) || !(size.y > 0.0f))
    return;
  // The rectangle's canvas is drawn over the screen: its corners are pixels.
  const auto corners = band->GetWorldCorners();
  const host::Vector2 low = corners[0].XY(), high = corners[2].XY();
  const float worldPerPixel = camera->targetSize * 2.0f / screenHeight;
  const host::Vector2 screenCentre(static_cast<float>(host::Screen::Width()) * 0.5f, screenHeight * 0.5f);
  const host::Vector2 offset = ((low + high) * 0.5f - screenCentre) * worldPerPixel;
  transform().SetPosition(host::Vector3(camera->targetPosition.x + offset.x, camera->targetPosition.y + offset.y,
                                        transform().position().z));
  const float scale =
      std::min((high.x - low.x) * worldPerPixel / size.x, (high.y - low.y) * worldPerPixel / size.y);
  if (scale <= 0.0f) return;
  // The scale asked for is the world's: a parent's own scale is taken out.
  const host::Transform* parent = transform().parent();
  const host::Vector3 above = parent != nullptr ? parent->lossyScale() : host::Vector3(1.0f, 1.0f, 1.0f);
  if (above.x != 0.0f && above.y != 0.0f)
    transform().SetLocalScale(host::Vector3(scale / above.x, scale / above.y, transform().localScale().z));
}

void RegisterCanvasPlaceTypes(host::TypeRegistry& registry) {
  host::Reflect<CanvasPlace>(registry, "CanvasPlace", "Component")
      .Field("place", &CanvasPlace::place)
      .Field("size", &CanvasPlace::size);
}
