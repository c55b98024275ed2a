#pragma once

// What the drawing benchmarks share: a checkered picture and a camera that
// draws into an offscreen image.
#include <cstdint>
#include <memory>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/render/texture.h"

namespace bench {

// Squares of 8 pixels, white and a translucent orange of this alpha.
inline std::shared_ptr<host::Texture2D> Checker(int size, std::uint8_t alpha = 160) {
  auto t = std::make_shared<host::Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel32(x, y, ((x / 8 + y / 8) % 2) ? host::Color32(255, 255, 255, 255) : host::Color32(200, 120, 40, alpha));
  return t;
}

// A camera 16 units high at z -10 drawing into `image`.
inline host::Camera& OffscreenCamera(const std::shared_ptr<host::Texture2D>& image) {
  host::GameObject& camGo = host::GameObject::Create("Camera");
  camGo.transform().SetPosition({0.0f, 0.0f, -10.0f});
  host::Camera& cam = camGo.AddComponent<host::Camera>();
  cam.SetOrthographicSize(8.0f);
  cam.SetTargetTexture(image);
  return cam;
}

}  // namespace bench
