/*
 * Converts points between world, viewport and screen space for an orthographic camera, and draws
 * its image with the overlays on top. The conversions all rest on the pixel rectangle, which
 * follows the target texture or, without one, the screen, so the same point can map differently
 * once the target changes.
 */
#include "host/render/camera.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/data/device.h"
#include "host/render/overlay_renderer.h"
#include "host/render/rasterizer.h"

namespace host {

void Camera::TargetSize(int& width, int& height) const {
  if (target_) {
    width = target_->width();
    height = target_->height();
  } else {
    width = Screen::Width();
    height = Screen::Height();
  }
}

Rect Camera::PixelRectIn(int width, int height) const {
  const float fw = static_cast<float>(width), fh = static_cast<float>(height);
  return {rect_.x * fw, rect_.y * fh, rect_.width * fw, rect_.height * fh};
}

Rect Camera::pixelRect() const {
  int w = 0, h = 0;
  TargetSize(w, h);
  return PixelRectIn(w, h);
}

// Zero or less means no set aspect. A rectangle without height gives 1 rather than a division by
// zero.
float Camera::AspectIn(const Rect& r) const {
  if (aspect_ > 0.0f) return aspect_;
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const { return AspectIn(pixelRect()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  // Undoes position and rotation only; the transform's scale has no effect on the view.
  Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  const float halfH = orthographicSize_;
  const float halfW = orthographicSize_ * aspect();
  // With size 5 the view is 10 units high, so a local y of 2.5 lands at 0.75. A view without
  // extent puts every point at the middle.
  return {halfW != 0.0f ? local.x / (2.0f * halfW) + 0.5f : 0.5f,
          halfH != 0.0f ? local.y / (2.0f * halfH) + 0.5f : 0.5f, local.z};
}

// Reverses WorldToViewportPoint while the view has a width and height; viewport z is taken as the
// distance along the camera's forward.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = transform();
  const float halfH = orthographicSize_;
  const float halfW = orthographicSize_ * aspect();
  Vector3 local((viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z);
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// An empty pixel rectangle gives 0 on that axis instead of dividing by zero.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::Render() {
  if (!target_) {
    Log::Error("Camera: Render: the camera " + name() + " has no target texture");
    return;
  }
  RenderWithOverlays(*target_, 1);
}

void Camera::RenderWithOverlays(Texture2D& target, int scale, bool moreFollow) const {
  Rasterizer::RenderCamera(*this, target, true);
  // Overlays come after the camera's own image because they are drawn over it.
  for (OverlayRenderer* overlay : OverlayRenderer::ForCamera(this)) overlay->RenderOverlay(target, scale);
  if (!moreFollow) Rasterizer::FinishOverlays(target);
}

Camera* Camera::main() {
  for (Camera* c : Object::FindObjectsOfType<Camera>())
    if (c->enabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams;
  for (Camera* c : Object::FindObjectsOfType<Camera>())
    if (c->enabled()) cams.push_back(c);
  // The sort must be stable: cameras of equal depth keep the order they were found in, and so
  // their drawing order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return cams;
}

}  // namespace host
