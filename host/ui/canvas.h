#pragma once

#include <cstdint>
#include <vector>

#include "host/core/ref.h"
#include "host/math/matrix4x4.h"
#include "host/math/vector2.h"
#include "host/render/camera.h"
#include "host/render/overlay_renderer.h"

namespace host::ui {

class Graphic;
class RectTransform;

// A hit of the pointer on a graphic, valid for the current call.
struct RaycastResult {
  Graphic* graphic = nullptr;
  class Canvas* canvas = nullptr;
  Vector2 screenPosition;
  GameObject& gameObject() const;
};

// The root of an interface: it lays out the rectangles below it and draws
// their graphics over the game.
//
//   ScreenSpaceOverlay  the canvas covers the screen and is drawn over
//     everything, after every camera. Its world space is the screen's
//     pixels (0, 0 the bottom left): the canvas stands at the screen's
//     centre, scaled by its scale factor.
//   ScreenSpaceCamera  the canvas covers worldCamera's view on a plane
//     planeDistance in front of it, turned with it, and is drawn right after
//     that camera's picture. Without an enabled camera on an active object
//     it is drawn as an overlay.
//
// Its RectTransform (added when the object has none) is the screen's (or the
// camera's) size in pixels divided by the scale factor of the CanvasScaler
// on the same object (1 without one), with its pivot at the centre. A screen
// of no size (a minimised window) keeps the last layout.
//
// Graphics are drawn in hierarchy order, depth first: an object before its
// children, children in sibling order, the graphics of one object in
// component order; a later one is drawn over an earlier one. Canvases of one
// camera, and the screen's overlay canvases, are drawn in increasing
// sortingOrder, creation order among equals. A canvas below another canvas
// is part of that canvas's drawing. The pointer hits graphics in reverse
// drawing order (raycasts).
class Canvas : public OverlayRenderer {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

  // One graphic in the canvas's drawing, in order.
  struct Entry {
    Graphic* graphic = nullptr;
    // The graphic's local units to the canvas's world space.
    Matrix4x4 localToWorld;
    // The canvas groups above it.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
  };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit, as last laid out.
  float scaleFactor() const { return scaleFactor_; }
  // Not below another canvas.
  bool isRootCanvas() const;
  // The topmost canvas above (itself when it is a root).
  Canvas* rootCanvas();
  // The camera it is drawn with; nullptr for an overlay.
  Camera* renderCamera() const;
  // Pixels of a sprite that make one canvas unit (its scaler's; else 100).
  float referencePixelsPerUnit() const;

  // Places the root canvas on the screen and lays out every rectangle below
  // it; a screen or camera of no size keeps the last layout.
  void UpdateLayout();
  // UpdateLayout on every root canvas of an active object.
  static void ForceUpdateCanvases();

  // Lays out, then lists what it draws, in drawing order.
  std::vector<Entry> CollectGraphics();
  // The canvas's world space to pixels of a target of that size with `scale`
  // pixels per screen pixel.
  Matrix4x4 WorldToPixels(int width, int height, int scale) const;
  // How many screen pixels one local unit of an object below it spans
  // (a text's size on screen before it is drawn).
  float ScreenPixelsPerUnit(const Transform& below) const;
  // The graphics under the screen point, topmost first, appended to `hits`.
  void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& hits);
  // The root canvases drawn on the screen, in drawing order (the last on top).
  static std::vector<Canvas*> ScreenCanvases();

  const Camera* overlayCamera() const override;
  int overlayOrder() const override { return sortingOrder; }
  void RenderOverlay(Texture2D& target, int scale) override;
  // How many of its leading draws the image kept of its last drawing holds.
  std::size_t KeptDraws() const;

  void Awake() override;
  void OnEnable() override;
  // Follows the screen before the frame's game code reads the layout; the
  // rectangles below are laid out again only when the canvas's rectangle or
  // something below it changed since the last layout.
  void Update() override;
  void OnDisable() override;

 private:
  // The screen (or the camera's view) in pixels; false when it has no size.
  bool ScreenSize(Vector2& size, Rect& pixels) const;
  void SetDriven(bool driven);
  // Placement as UpdateLayout; without force the rectangles below are laid
  // out only when something they depend on changed.
  void Place(bool force);
  void LayOutBelow(RectTransform& rt);

  // What the rasterizer keeps of the last drawing, to start the next from.
  CameraFrameSlot lastFrame_;
  float scaleFactor_ = 1.0f;
  bool laidOut_ = false;
  std::uint64_t laidOutAt_ = 0;
  // A canvas below another: the rectangle it last laid out in.
  Rect parentRect_;
};

// The screen point in the local x, y plane of an object below a canvas (the
// units its RectTransform's rect() uses); false when it lies below no canvas
// or its plane is seen edge on.
bool ScreenPointToLocalPoint(const Transform& below, const Vector2& screenPoint, Vector2& local);

}  // namespace host::ui
