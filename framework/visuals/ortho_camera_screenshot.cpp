/*
 * Captures the scene to a PNG as a coroutine of the camera, if asked with one object alone and a
 * view framed on it. MakeScreenshotAsynch waits for a running capture, changes the scene, lets a
 * frame finish and then either calls WriteCapture or takes an enlarged screen capture. What it
 * changed is noted in a ScreenshotRestore held in the coroutine's frame, whose destructor gives it
 * back however the routine ends. IsMakingScreenshot is the shared state that keeps two captures on
 * one camera from overlapping.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "framework/visuals/any_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/scene_manager.h"
#include "host/render/camera.h"
#include "host/render/display.h"
#include "host/render/render_texture.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"

namespace Zelvo::Visuals {

// Everything a capture changed, given back when the routine ends, stopped or
// not; objects destroyed meanwhile are skipped.
struct ScreenshotRestore {
  // A checked reference, since the camera can be destroyed while the routine is suspended.
  host::Ref<OrthoCamera> camera;
  bool wasNoControl = false;
  // Set together with parent and the local values, and only when the object had a parent; for a
  // root object there is nothing to put back.
  host::Ref<host::GameObject> exclusive;
  host::Ref<host::Transform> parent;
  host::Vector3 localPosition;
  host::Quaternion localRotation;
  host::Vector3 localScale;
  // Holds only roots that this capture switched off, so objects that were inactive before stay
  // inactive.
  std::vector<host::Ref<host::GameObject>> hidden;
  // Filled in only when the view was moved; a rect without an area tells the destructor to leave
  // the view alone.
  host::Rect lastView;

  // A copy would give the scene back a second time, possibly in the middle of another capture.
  ScreenshotRestore(const ScreenshotRestore&) = delete;
  ScreenshotRestore& operator=(const ScreenshotRestore&) = delete;
  explicit ScreenshotRestore(OrthoCamera& c) : camera(&c), wasNoControl(c.xNoControl) {
    c.xNoControl = true;
    c.mIsMakingScreenshot = true;
  }
  ~ScreenshotRestore() {
    for (const auto& object : hidden)
      if (host::GameObject* o = object.get()) o->SetActive(true);
    host::GameObject* shown = exclusive.get();
    host::Transform* formerParent = parent.get();
    if (shown && formerParent) {
      host::Transform& t = shown->transform();
      t.SetParent(formerParent, false);
      // The saved local values are written after reparenting, because they are relative to the
      // former parent.
      t.SetLocalPosition(localPosition);
      t.SetLocalRotation(localRotation);
      t.SetLocalScale(localScale);
    }
    if (OrthoCamera* c = camera.get()) {
      if (lastView.width > 0.0f && lastView.height > 0.0f) c->SetViewTo(lastView);
      c->xNoControl = wasNoControl;
      c->mIsMakingScreenshot = false;
    }
  }
};

void OrthoCamera::MakeScreenshot(const std::string& filePath, bool isRenderingOnAllCameras,
                                 host::GameObject* exclusiveObject, bool isFittingAllExclusiveSprites, int superSize,
                                 const host::Rect& viewRect) {
  if (filePath.empty()) return;
  StartRoutine(MakeScreenshotAsynch(filePath, isRenderingOnAllCameras, host::Ref<host::GameObject>(exclusiveObject),
                                    isFittingAllExclusiveSprites, superSize, viewRect));
}

// The arguments are taken by value or as a checked reference because the coroutine outlives the
// call that started it.
host::Routine OrthoCamera::MakeScreenshotAsynch(std::string filePath, bool isRenderingOnAllCameras,
                                                host::Ref<host::GameObject> exclusiveObject,
                                                bool isFittingAllExclusiveSprites, int superSize,
                                                host::Rect viewRect) {
  if (filePath.empty()) co_return;
  host::Ref<OrthoCamera> self(this);
  // A capture that is still running has hidden the scene: taking that for the
  // normal one would leave it hidden, so wait for it to give the scene back.
  while (self && self->mIsMakingScreenshot) co_await host::NextFrame{};
  if (!self) co_return;
  // From here on, leaving in any way runs the destructor, so later exits need no cleanup of their
  // own.
  ScreenshotRestore restore(*this);

  if (host::GameObject* shown = exclusiveObject.get()) {
    if (isFittingAllExclusiveSprites) {
      // The view rect is in the view's own space, centred where the view is:
      // view-local corners move by the view's centre.
      const host::Vector2 centre = GetViewPosition();
      // The limits start inverted, so the first corner replaces them. If no sprite has a renderer,
      // the test x0 < x1 fails and the caller's viewRect stays in use.
      float x0 = std::numeric_limits<float>::max(), y0 = x0;
      float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
      for (AnySprite* sprite : shown->GetComponentsInChildren<AnySprite>(true)) {
        host::Renderer* renderer = sprite->Renderer();
        if (!renderer) continue;
        const host::Bounds bounds = renderer->bounds();
        for (const host::Vector3& corner : {bounds.Min(), bounds.Max()}) {
          const host::Vector2 p = WorldToViewPoint(corner);
          x0 = std::min(x0, p.x + centre.x);
          y0 = std::min(y0, p.y + centre.y);
          x1 = std::max(x1, p.x + centre.x);
          y1 = std::max(y1, p.y + centre.y);
        }
      }
      if (x0 < x1 && y0 < y1) viewRect = host::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    if (viewRect.width > 0.0f && viewRect.height > 0.0f) {
      // Must be read before SetViewTo, which overwrites the centre and height it is built from.
      restore.lastView = GetViewRectOfFullScreen();
      SetViewTo(viewRect);
      const host::Vector2 c = viewRect.Center();
      host::Log::Info("Screen shot:" + host::text::ToString(c.x) + "," + host::text::ToString(c.y) + " - " +
                      host::text::ToString(viewRect.width) + "," + host::text::ToString(viewRect.height) + " : " +
                      filePath);
    }
    host::Transform& t = shown->transform();
    if (host::Transform* parent = t.parent()) {
      restore.exclusive = exclusiveObject;
      restore.parent = host::Ref<host::Transform>(parent);
      restore.localPosition = t.localPosition();
      restore.localRotation = t.localRotation();
      restore.localScale = t.localScale();
      // The object becomes a root while keeping its place in the world. This has to come before
      // the loop below: as a child it would vanish when its own root was switched off.
      t.SetParent(nullptr, true);
    }
    const host::GameObject* cameraRoot = nullptr;
    if (host::Camera* engineCamera = Camera()) cameraRoot = &engineCamera->transform().root().gameObject();
    for (host::GameObject* root : host::SceneManager::GetRootObjects()) {
      // The camera's root stays active, because the camera still has to draw the picture.
      if (root == shown || root == cameraRoot || !root->activeSelf()) continue;
      root->SetActive(false);
      restore.hidden.emplace_back(root);
    }
    shown->SetActive(true);
  }
  // Lets the frame run to its end with the changed scene and view. The camera may be destroyed
  // during the wait, so self is tested before any member is used again.
  co_await host::EndOfFrame{};
  if (!self) co_return;

  if (superSize < 2) {
    WriteCapture(filePath, isRenderingOnAllCameras);
    // The scene stays changed during these waits, since it is given back only when the routine
    // ends.
    co_await host::NextFrame{};
    co_await host::NextFrame{};
  } else {
    host::Screenshot::Capture(filePath, superSize);
    co_await host::NextFrame{};
  }
}

// Renders the chosen cameras one after another into a single target, reads that back and writes it
// as a PNG. It works without waiting, so the cameras' targets are back in place on return.
bool OrthoCamera::WriteCapture(const std::string& filePath, bool isRenderingOnAllCameras) {
  // The camera's own pixels, whatever the screen's size.
  const int width = PixelWidth(), height = PixelHeight();
  if (width <= 0 || height <= 0) {
    host::Log::Error("OrthoCamera: MakeScreenshot: the camera has no pixels to capture for " + filePath);
    return false;
  }
  auto target = std::make_shared<host::RenderTexture>(width, height, 24);
  host::Texture2D image(width, height);
  std::vector<host::Camera*> cameras;
  if (isRenderingOnAllCameras)
    cameras = host::Camera::allCameras();
  else if (host::Camera* own = Camera())
    cameras.push_back(own);
  for (host::Camera* camera : cameras) {
    // The former target is put back after rendering; in render texture mode that is the texture
    // the quad shows, and losing it would cut the camera off from the display.
    std::shared_ptr<host::Texture2D> before = camera->targetTexture();
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(std::move(before));
  }
  // Everything on screen, the interface that covers the screen included.
  if (isRenderingOnAllCameras) host::Display::RenderScreenOverlays(*target);
  host::RenderTexture::SetActive(target);
  const bool read = host::RenderTexture::ReadPixels(
      image, host::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  // Reset before the result is tested, so a failed read does not leave the capture's target
  // active.
  host::RenderTexture::SetActive(nullptr);
  if (!read) return false;
  if (!host::Texture2D::WriteFile(filePath, image.EncodeToPNG())) {
    host::Log::Error("OrthoCamera: MakeScreenshot: the screenshot could not be written to " + filePath);
    return false;
  }
  return true;
}

}  // namespace Zelvo::Visuals
