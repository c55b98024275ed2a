#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector3.h"
#include "host/render/texture.h"

namespace host {

class TypeRegistry;
struct CameraFrame;

// What the rasterizer keeps of a camera's last frame (rasterizer.cpp). A
// copy of a camera starts without one: the two draw different frames.
class CameraFrameSlot {
 public:
  CameraFrameSlot() = default;
  CameraFrameSlot(const CameraFrameSlot&) {}
  CameraFrameSlot& operator=(const CameraFrameSlot&) {
    frame.reset();
    return *this;
  }
  std::shared_ptr<CameraFrame> frame;
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera. It looks along its transform's forward (+z); the
// view is 2 * orthographicSize world units high and aspect times that wide,
// centred on the camera, and holds what lies between the near and far
// planes in front of it. Screen points are pixels of the camera's target
// (its target texture, else the screen) from the bottom left, z the
// distance in front of the camera; viewport points are 0..1 over the
// camera's own rectangle.
class Camera : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width / height: the set value, else that of the camera's pixel rectangle.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.0f; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  // Bit n set: objects on layer n are drawn. -1 draws every layer.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // Cameras draw in increasing depth, later ones over earlier ones.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // The normalised viewport rectangle (0, 0, 1, 1: the whole target).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  const std::shared_ptr<Texture2D>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<Texture2D> texture) { target_ = std::move(texture); }

  // The viewport in pixels of the target.
  Rect pixelRect() const;
  // The viewport in pixels of an image of this size, and the aspect the
  // camera has there.
  Rect PixelRectIn(int width, int height) const;
  float AspectIn(const Rect& pixelRect) const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // Draws once into the target texture now, the interface drawn over this
  // camera's image included; without a target, logged and nothing.
  void Render();
  // The same into any image with `scale` pixels per screen pixel.
  // `moreFollow`: the caller draws more overlays over it next and then calls
  // Rasterizer::FinishOverlays (the screen's own overlays).
  void RenderWithOverlays(Texture2D& target, int scale, bool moreFollow = false) const;
  // Called after every drawing of this camera with the image it drew into;
  // the place for full-screen copies and effects.
  std::function<void(Texture2D& image)> onPostRender;

  // The first enabled camera tagged "MainCamera" on an active object, else nullptr.
  static Camera* main();
  // Enabled cameras of active objects, by depth (creation order among equals).
  static std::vector<Camera*> allCameras();

 private:
  friend void RegisterRenderTypes(TypeRegistry&);
  friend class Rasterizer;
  // Target size in pixels (texture, else screen).
  void TargetSize(int& width, int& height) const;

  float orthographicSize_ = 5.0f;
  float aspect_ = 0.0f;  // 0: follow the pixel rectangle
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color background_ = Color(0.0f, 0.0f, 0.0f, 1.0f);
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  int cullingMask_ = -1;
  float depth_ = 0.0f;
  Rect rect_ = Rect(0.0f, 0.0f, 1.0f, 1.0f);
  std::shared_ptr<Texture2D> target_;
  mutable CameraFrameSlot lastFrame_;
};

}  // namespace host
