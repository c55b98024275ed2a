/*
 * Keeps an orthographic view (centre, height, angle, scale to the screen) in step with the pixel
 * size it is shown at, and converts points and sizes between world, view, relative, screen and
 * touch space. Loading sets up the optional render texture before the projection, because both the
 * pixel size and the orthographic size depend on it. UpdateScreen then does the fitting: on a
 * changed size it recomputes aspect and scale, places the two borders and moves CameraUpdateIndex
 * on. AutoScreenFitter polls that index to lay its object over part of the view, while
 * ClearFlagsImageEffect works apart from this, on the camera's finished image.
 */
#include "framework/visuals/ortho_camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/fader_sprite.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/render/blit.h"
#include "host/render/camera.h"

namespace Zelvo::Visuals {

namespace {

// Scale and rotation of a transform on a vector, and back.
host::Vector3 VectorTo(const host::Transform& t, const host::Vector3& v) {
  // Subtracting the transformed origin cancels the translation, so a size or direction is not
  // shifted by where the transform stands.
  return t.TransformPoint(v) - t.TransformPoint(host::Vector3());
}
host::Vector3 VectorFrom(const host::Transform& t, const host::Vector3& v) {
  return t.InverseTransformPoint(v) - t.InverseTransformPoint(host::Vector3());
}

// A zero divisor gives 0 instead of infinity or NaN, so a view or screen without a size yields
// zero coordinates in the conversions below.
float Divided(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

// ---- loading and screen ----

void OrthoCamera::OnComponentIsLoading() {
  PureCamera::OnComponentIsLoading();
  LoadClearFlagsImageEffect();
  LoadRenderTexture();
  LoadProjecting();
  if (Zelvo::Visuals::FaderSprite* fader = FaderSprite.get()) fader->LoadComponent();
}

void OrthoCamera::Update() {
  if (Camera() == nullptr) return;
  UpdateCamera();
  // Unforced, so a frame in which the pixel size has not changed costs one comparison.
  UpdateScreen(false);
}

// In render texture mode the camera that shows the quad decides the size, since the main camera
// then draws into the texture. Without any camera the size of the whole screen is used.
int OrthoCamera::PixelWidth() {
  if (mIsRenderTexture)
    if (host::Camera* shown = RenderTextureCamera.get()) return shown->pixelWidth();
  if (host::Camera* camera = Camera()) return camera->pixelWidth();
  return host::Screen::Width();
}

int OrthoCamera::PixelHeight() {
  if (mIsRenderTexture)
    if (host::Camera* shown = RenderTextureCamera.get()) return shown->pixelHeight();
  if (host::Camera* camera = Camera()) return camera->pixelHeight();
  return host::Screen::Height();
}

float OrthoCamera::TouchScreenRatio() { return static_cast<float>(PixelHeight()); }

// Touch positions are measured in screen heights on both axes, so x runs up to width / height:
// 1920 by 1080 gives about 1.78, while y runs up to 1.
float OrthoCamera::TouchXRatio() { return Divided(static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())); }

host::Vector3 OrthoCamera::TouchToWorldPoint(const host::Vector2& touchPos) {
  if (!mIsRenderTexture) return PureCamera::TouchToWorldPoint(touchPos);
  host::Camera* camera = Camera();
  if (camera == nullptr || !RenderTexture) return host::Vector3();
  const host::Rect& v = camera->rect();
  const float tw = static_cast<float>(RenderTexture->width()), th = static_cast<float>(RenderTexture->height());
  const host::Rect px(v.x * tw, v.y * th, v.width * tw, v.height * th);
  // Both axes are multiplied by the height because touch units are heights. With a full rect on an
  // 800 by 600 texture, touch (0.5, 0.5) becomes pixel (300, 300).
  return camera->ScreenToWorldPoint(host::Vector3(px.x + touchPos.x * px.height, px.y + touchPos.y * px.height, 0.0f));
}

OrthoCamera::Orientations OrthoCamera::CurrentOrientation() {
  // The pixel size decides as long as there is a camera to ask; a square counts as Portrait. The
  // device orientation is the fallback.
  if (Camera() != nullptr || mIsRenderTexture)
    return PixelHeight() < PixelWidth() ? Orientations::Landscape : Orientations::Portrait;
  const host::ScreenOrientation o = host::Screen::Orientation();
  return o == host::ScreenOrientation::LandscapeLeft || o == host::ScreenOrientation::LandscapeRight
             ? Orientations::Landscape
             : Orientations::Portrait;
}

// Refits the view to the current pixel size and returns true when it did so. With isForced an
// unchanged size is fitted again, but a size of zero still returns false.
bool OrthoCamera::UpdateScreen(bool isForced) {
  const int w = PixelWidth(), h = PixelHeight();
  if (w == mScreenWidth && h == mScreenHeight && !isForced) return false;
  // The size has to be stored before the fitting starts: the setters and border fitting below can
  // call UpdateScreen(false) again, through SetViewHeightByRenderTexture or AspectRatio, and that
  // inner call must find nothing changed or the recursion would not end. A zero size is stored
  // too, so coming back to the former size counts as a change.
  mScreenWidth = w;
  mScreenHeight = h;
  // A minimised window: fitted again once it has a size.
  if (w <= 0 || h <= 0) return false;
  const float a = static_cast<float>(w) / static_cast<float>(h);
  mAspectRatio = a;
  // Without a positive core height the core takes the screen's own aspect, so no branch below
  // applies, the scale stays 1 and the borders are switched off.
  const float c = ViewCoreSize.y > 0.0f ? ViewCoreSize.x / ViewCoreSize.y : a;
  float s = 1.0f;
  bool sideBands = false;
  if (c >= 1.0f) {
    // A landscape core on a narrower screen keeps its full width by showing more height. Core 2:1
    // on a 1:1 screen gives s = 2: twice the view height is visible, and at aspect 1 that is also
    // two view heights of width, just what the core needs.
    if (a < c) {
      mAspectRatio = c;
      s = c / a;
    }
  } else if (a > c) {
    // A portrait core on a wider screen: the view keeps the core's aspect
    // and the borders cover the sides.
    mAspectRatio = c;
    s = a / c;
    sideBands = true;
  }
  // mAspectRatio must be set by now, because in render texture mode this call goes on to
  // SetViewHeightByRenderTexture, which reads it.
  SetViewScaleToScreen(s);
  // Half of the extra extent goes to either side. With s = 2, b is 0.5, so the areas (0, -0.5, 1,
  // 0.5) and (0, 1, 1, 0.5) lie directly below and above the view, in fractions of its size.
  const float b = (s - 1.0f) / 2.0f;
  const bool bands = s > 1.0f;
  FitBorder(ViewBlackoutBorderN.get(), sideBands ? host::Rect(-b, 0, b, 1) : host::Rect(0, -b, 1, b), bands);
  FitBorder(ViewBlackoutBorderP.get(), sideBands ? host::Rect(1, 0, b, 1) : host::Rect(0, 1, 1, b), bands);
  // Fitters compare this with the index they last saw, so it must move on for them to follow the
  // new size.
  ++CameraUpdateIndex;
  return true;
}

// Fits the border at once instead of leaving it to the border's own Update. A hidden border keeps
// its old area, which is replaced when it is next shown.
void OrthoCamera::FitBorder(AutoScreenFitter* border, const host::Rect& area, bool active) {
  if (border == nullptr) return;
  border->gameObject().SetActive(active);
  if (!active) return;
  border->ScreenArea = area;
  border->RefreshFitting();
}

// Not a plain getter: it may refit the view first, so callers get the aspect of the current pixel
// size even before Update has run in this frame.
float OrthoCamera::AspectRatio() {
  UpdateScreen(false);
  return mAspectRatio;
}

void OrthoCamera::LoadClearFlagsImageEffect() {
  mClearFlagsImageEffect = host::Ref<ClearFlagsImageEffect>(gameObject().GetComponent<ClearFlagsImageEffect>());
  // The public flag is the starting value; later switches through SetClearFlagsImageEffect change
  // the private copy and leave the public one alone.
  mIsClearFlagsImageEffectOn = IsClearFlagsImageEffectOn;
  if (ClearFlagsImageEffect* effect = mClearFlagsImageEffect.get()) effect->SetIsOn(mIsClearFlagsImageEffectOn);
}

void OrthoCamera::SetClearFlagsImageEffect(bool enabled) {
  // Recorded even when the object has no effect component, so ClearFlagsImageEffectIsOn reports
  // the request and not whether an effect is running.
  mIsClearFlagsImageEffectOn = enabled;
  if (ClearFlagsImageEffect* effect = mClearFlagsImageEffect.get()) effect->SetIsOn(enabled);
}

void OrthoCamera::LoadRenderTexture() {
  // Cleared first, so that leaving early below means normal mode and PixelWidth and PixelHeight
  // ask the main camera.
  mIsRenderTexture = false;
  host::Camera* camera = Camera();
  // All of the parts are needed. If one is missing or the option is off, the camera's target is
  // reset and the display camera and its quad are destroyed and their references dropped, so
  // turning the option on later needs both references assigned again before the next load.
  if (!IsRenderTextureOn || !RenderTexture || !RenderTextureCamera || !RenderTextureRenderer || camera == nullptr) {
    if (camera != nullptr) camera->SetTargetTexture(nullptr);
    if (host::Camera* shown = RenderTextureCamera.get()) {
      shown->gameObject().SetActive(false);
      Zelvo::Common::Toolkit::Destroy(&shown->gameObject());
    }
    if (host::Renderer* quad = RenderTextureRenderer.get()) {
      quad->gameObject().SetActive(false);
      Zelvo::Common::Toolkit::Destroy(&quad->gameObject());
    }
    RenderTextureCamera.reset();
    RenderTextureRenderer.reset();
    return;
  }
  host::Camera* shown = RenderTextureCamera.get();
  host::Renderer* quad = RenderTextureRenderer.get();
  shown->gameObject().SetActive(true);
  quad->gameObject().SetActive(true);
  camera->SetTargetTexture(RenderTexture);
  mRenderTextureSize = host::Vector2(static_cast<float>(RenderTexture->width()),
                                     static_cast<float>(RenderTexture->height()));
  const float t = Divided(mRenderTextureSize.x, mRenderTextureSize.y);
  // A texture without a usable size counts as square, which keeps the divisions by this ratio
  // valid.
  mRenderTextureAspectRatio = t > 0.0f ? t : 1.0f;
  shown->transform().SetPosition(RenderTextureRendererPos);
  // The quad must lie beyond the near clip plane to be drawn; RenderTextureRendererSize.z is the
  // extra distance behind that plane.
  quad->transform().SetPosition(shown->transform().position() +
                                host::Vector3(0.0f, 0.0f, shown->nearClipPlane() + RenderTextureRendererSize.z));
  const float r = mRenderTextureAspectRatio;
  if (r < 1.0f) {
    quad->transform().SetLocalScale(host::Vector3(1.0f / r, 1.0f, 1.0f));
    RenderTextureRendererSize.x /= r;
  } else {
    quad->transform().SetLocalScale(host::Vector3(1.0f, 1.0f / r, 1.0f / r));
    RenderTextureRendererSize.y /= r;
  }
  // Set last, so the size and touch methods switch to the texture only once camera, texture and
  // quad are connected.
  mIsRenderTexture = true;
}

void OrthoCamera::SetViewHeightByRenderTexture() {
  // Brings the aspect and the scale up to date; both are read only after this call, because it can
  // change them.
  UpdateScreen(false);
  host::Camera* camera = Camera();
  host::Camera* shown = RenderTextureCamera.get();
  if (camera == nullptr) return;
  const float a = mAspectRatio, t = mRenderTextureAspectRatio, s = mViewScaleToScreen;
  if (a < t) {
    camera->SetOrthographicSize(s * mViewHeight / 2.0f);
    // A view narrower than the texture gets a centred column of it. With a = 1 and t = 2 the rect
    // is (0.25, 0, 0.5, 1), and half the width of a 2:1 texture is again 1:1, so the picture is
    // not stretched.
    camera->SetRect(host::Rect((1.0f - a / t) / 2.0f, 0.0f, a / t, 1.0f));
    if (shown != nullptr) shown->SetOrthographicSize(RenderTextureRendererSize.y / 2.0f);
  } else {
    camera->SetOrthographicSize(s * mViewHeight * a / (2.0f * t));
    camera->SetRect(host::Rect((1.0f - t / a) / 2.0f, 0.0f, t / a, 1.0f));
    if (shown != nullptr) shown->SetOrthographicSize(RenderTextureRendererSize.y / (2.0f * a));
  }
}

// Sets the starting view from the transform's position and the design height. It throws on a
// design size that is not positive, before any state is touched.
void OrthoCamera::LoadProjecting() {
  if (ViewDesignSize.x <= 0.0f) throw std::invalid_argument("Wrong parameter:ViewDesignSize.x");
  if (ViewDesignSize.y <= 0.0f) throw std::invalid_argument("Wrong parameter:ViewDesignSize.y");
  for (AutoScreenFitter* border : {ViewBlackoutBorderN.get(), ViewBlackoutBorderP.get()}) {
    if (border == nullptr) continue;
    // The borders have to be loaded before UpdateScreen reaches them, because RefreshFitting does
    // nothing until the fitter has found its camera. They start hidden, and FitBorder shows them
    // when bands are needed.
    Zelvo::Common::LoadableComponent::LoadAllComponents(&border->gameObject());
    border->gameObject().SetActive(false);
  }
  const host::Vector3 p = transform().position();
  SetViewPosition(host::Vector2(p.x, p.y));
  SetViewHeight(ViewDesignSize.y);
  SetViewAngle(0.0f);
  SetViewScaleToScreen(1.0f);
  // Forced, because the scale was just reset to 1 and the pixel size may be unchanged since an
  // earlier fit; an unforced call would then leave the scale and the borders unfitted.
  UpdateScreen(true);
}

// ---- view ----

void OrthoCamera::SetOrthographicSize() {
  // In render texture mode the viewport rect depends on the aspect as well, so the size is set
  // together with it there.
  if (mIsRenderTexture) {
    SetViewHeightByRenderTexture();
    return;
  }
  // The orthographic size is half the visible height: view height 10 at scale 1.5 gives 7.5.
  if (host::Camera* camera = Camera()) camera->SetOrthographicSize(mViewScaleToScreen * mViewHeight / 2.0f);
}

void OrthoCamera::SetViewPosition(const host::Vector2& viewPos) {
  mViewCenter = viewPos;
  // The depth is kept, so moving the view does not change the camera's distance to the scene.
  const float z = transform().position().z;
  transform().SetPosition(host::Vector3(viewPos.x, viewPos.y, z));
}

void OrthoCamera::SetViewHeight(float viewHeight) {
  mViewHeight = viewHeight;
  SetOrthographicSize();
}

void OrthoCamera::SetViewScaleToScreen(float viewScaleToScreen) {
  mViewScaleToScreen = viewScaleToScreen;
  SetOrthographicSize();
}

void OrthoCamera::SetViewAngle(float viewAngle) {
  mViewAngle = viewAngle;
  if (host::Camera* camera = Camera()) camera->transform().SetLocalRotation(GetViewRotation());
}

host::Quaternion OrthoCamera::GetViewRotation() const {
  // Zero takes the exact identity, free of rounding from the Euler conversion.
  return mViewAngle == 0.0f ? host::Quaternion::Identity() : host::Quaternion::Euler(0.0f, 0.0f, mViewAngle);
}

host::Quaternion OrthoCamera::GetViewInverseRotation() const { return host::Quaternion::Euler(0.0f, 0.0f, -mViewAngle); }

// The rect's width is not used: the view's width follows from its height and the current aspect.
void OrthoCamera::SetViewTo(const host::Rect& viewRect) { SetViewTo(viewRect.Center(), viewRect.height); }

void OrthoCamera::SetViewTo(const host::Vector2& center, float height) {
  SetViewPosition(center);
  SetViewHeight(height);
}

float OrthoCamera::GetViewWidth() { return mViewHeight * AspectRatio(); }
float OrthoCamera::GetViewWidth(float viewHeight) { return viewHeight * AspectRatio(); }

host::Rect OrthoCamera::GetViewRect(const host::Vector2& viewPos, float viewHeight) {
  // Height 10 at aspect 2 around (0, 0) gives (-10, -5, 20, 10).
  const float w = viewHeight * AspectRatio();
  return host::Rect(viewPos.x - w / 2.0f, viewPos.y - viewHeight / 2.0f, w, viewHeight);
}

host::Rect OrthoCamera::GetViewRectOfFullScreen() { return GetViewRect(mViewCenter, mViewHeight); }

host::Rect OrthoCamera::GetViewRectOfSafeArea() {
  const host::Rect safe = host::Screen::SafeArea();
  // Centre and size are converted separately, because a point is measured from the middle of the
  // screen and a size must not be.
  const host::Vector2 c = ScreenToViewPoint(safe.Center());
  const host::Vector2 size = ScreenToViewSize(host::Vector3(safe.width, safe.height, 0.0f));
  return host::Rect(c.x - size.x / 2.0f, c.y - size.y / 2.0f, size.x, size.y);
}

// ---- conversions ----

host::Vector2 OrthoCamera::WorldToViewPoint(const host::Vector3& worldPos) {
  const host::Vector3 p = transform().InverseTransformPoint(worldPos);
  return host::Vector2(p.x, p.y);
}

host::Vector2 OrthoCamera::WorldToViewSize(const host::Vector3& worldSize) {
  const host::Vector3 v = VectorFrom(transform(), worldSize);
  return host::Vector2(v.x, v.y);
}

host::Vector3 OrthoCamera::ViewToWorldPoint(const host::Vector2& viewPos) {
  return transform().TransformPoint(host::Vector3(viewPos.x, viewPos.y, 0.0f));
}

host::Vector3 OrthoCamera::ViewToWorldSize(const host::Vector2& viewSize) {
  return VectorTo(transform(), host::Vector3(viewSize.x, viewSize.y, 0.0f));
}

host::Vector2 OrthoCamera::RelativeToViewPoint(const host::Vector2& relativePos) {
  // Relative points are fractions of the view measured from its centre, so its edges are at -0.5
  // and 0.5. The transform is undone before the scaling by view size; ViewToRelativePoint takes
  // the same two steps in reverse order, and the pair must be changed together.
  const host::Vector3 v = VectorFrom(transform(), host::Vector3(relativePos.x, relativePos.y, 0.0f));
  return host::Vector2(v.x * GetViewWidth(), v.y * mViewHeight);
}

host::Vector2 OrthoCamera::ViewToRelativePoint(const host::Vector2& viewPos) {
  const host::Vector2 r(Divided(viewPos.x, GetViewWidth()), Divided(viewPos.y, mViewHeight));
  const host::Vector3 v = VectorTo(transform(), host::Vector3(r.x, r.y, 0.0f));
  return host::Vector2(v.x, v.y);
}

host::Vector2 OrthoCamera::RelativeToViewSize(const host::Vector2& relativeSize) {
  return host::Vector2(relativeSize.x * GetViewWidth(), relativeSize.y * mViewHeight);
}

host::Vector2 OrthoCamera::ViewToRelativeSize(const host::Vector2& viewSize) {
  return host::Vector2(Divided(viewSize.x, GetViewWidth()), Divided(viewSize.y, mViewHeight));
}

host::Vector2 OrthoCamera::ScreenToViewPoint(const host::Vector2& screenPos) {
  const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
  // Pixels count from a corner and relative points from the centre, hence the half size. On 1000
  // by 500 pixels, (750, 250) becomes (0.25, 0), and with view height 10, aspect 2 and an
  // unrotated, unscaled transform that is view point (5, 0).
  return RelativeToViewPoint(host::Vector2(Divided(screenPos.x - w / 2.0f, w), Divided(screenPos.y - h / 2.0f, h)));
}

host::Vector2 OrthoCamera::ScreenToViewPoint(const host::Vector3& screenPos) {
  return ScreenToViewPoint(host::Vector2(screenPos.x, screenPos.y));
}

host::Vector3 OrthoCamera::ViewToScreenPoint(const host::Vector2& viewPos) {
  const host::Vector2 r = ViewToRelativePoint(viewPos);
  const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
  return host::Vector3(r.x * w + w / 2.0f, r.y * h + h / 2.0f, transform().position().z);
}

host::Vector2 OrthoCamera::ScreenToViewSize(const host::Vector3& screenSize) {
  // One factor serves both axes, since pixels are taken as square: view height 10 on 500 pixels
  // gives 0.02, so 100 pixels are 2 units.
  const float k = Divided(mViewHeight, static_cast<float>(PixelHeight()));
  return host::Vector2(screenSize.x * k, screenSize.y * k);
}

host::Vector2 OrthoCamera::ViewToScreenSize(const host::Vector2& viewSize) {
  const float k = Divided(mViewHeight, static_cast<float>(PixelHeight()));
  return host::Vector2(Divided(viewSize.x, k), Divided(viewSize.y, k));
}

host::Vector2 OrthoCamera::TouchToViewPoint(const host::Vector2& touchPos) {
  return ScreenToViewPoint(TouchToScreenPoint(touchPos));
}

host::Vector2 OrthoCamera::TouchToViewSize(const host::Vector2& touchSize) {
  const host::Vector2 s = TouchToScreenSize(touchSize);
  return ScreenToViewSize(host::Vector3(s.x, s.y, 0.0f));
}

// Expresses a rect as fractions of basicRect. View x 15 and width 5 in a basic rect with x 10 and
// width 20 become 0.25 and 0.25. An axis where either extent is not positive is passed through
// unchanged, which also avoids a division by zero.
host::Rect OrthoCamera::ConvertViewRectToRelative(const host::Rect& viewRect, const host::Rect& basicRect) {
  host::Rect r = viewRect;
  if (basicRect.width > 0.0f && viewRect.width > 0.0f) {
    r.x = (viewRect.x - basicRect.x) / basicRect.width;
    r.width = viewRect.width / basicRect.width;
  }
  if (basicRect.height > 0.0f && viewRect.height > 0.0f) {
    r.y = (viewRect.y - basicRect.y) / basicRect.height;
    r.height = viewRect.height / basicRect.height;
  }
  return r;
}

// Undoes ConvertViewRectToRelative with the same conditions per axis: x 0.25 and width 0.25 in a
// basic rect with x 10 and width 20 give 15 and 5 again.
host::Rect OrthoCamera::ConvertRelativeRectToView(const host::Rect& relativeRect, const host::Rect& basicRect) {
  host::Rect r = relativeRect;
  if (basicRect.width > 0.0f && relativeRect.width > 0.0f) {
    r.x = relativeRect.x * basicRect.width + basicRect.x;
    r.width = relativeRect.width * basicRect.width;
  }
  if (basicRect.height > 0.0f && relativeRect.height > 0.0f) {
    r.y = relativeRect.y * basicRect.height + basicRect.y;
    r.height = relativeRect.height * basicRect.height;
  }
  return r;
}

host::Rect OrthoCamera::ChangeRectFullyOrSizeOnly(const host::Rect& originalRect, const host::Rect& newRect,
                                                  bool isSizeOnly) {
  // Size-only needs an original with a real area to centre on; otherwise the new rect is taken
  // whole. Original (0, 0, 10, 10) with new (50, 50, 4, 4) gives (3, 3, 4, 4).
  if (!isSizeOnly || !(originalRect.width > 0.0f && originalRect.height > 0.0f)) return newRect;
  host::Rect r = newRect;
  const host::Vector2 c = originalRect.Center();
  if (newRect.width > 0.0f) r.x = c.x - newRect.width / 2.0f;
  if (newRect.height > 0.0f) r.y = c.y - newRect.height / 2.0f;
  return r;
}

// ---- AutoScreenFitter ----

void AutoScreenFitter::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  mMainCamera = host::Ref<OrthoCamera>(LoadMainCameraAs<OrthoCamera>());
  RefreshFitting();
}

void AutoScreenFitter::Update() {
  OrthoCamera* camera = mMainCamera.get();
  if (camera == nullptr || camera->CameraUpdateIndex == pureCameraUpdateIndex) return;
  // Stored before the fitting, which may itself run UpdateScreen through GetViewRect and move the
  // index on; the next Update then notices that and fits once more.
  pureCameraUpdateIndex = camera->CameraUpdateIndex;
  RefreshFitting();
}

void AutoScreenFitter::RefreshFitting() {
  OrthoCamera* camera = mMainCamera.get();
  if (camera == nullptr) return;
  // In the camera's own space, centred on it: the camera's transform then
  // takes the fitted place to the world once (a world rectangle taken
  // through it would land the camera's offset too far).
  host::Rect rect = camera->GetViewRect(host::Vector2(), camera->GetViewHeight());
  // The area is in fractions of the view, counted from the rect's minimum corner, and may lie
  // outside 0 to 1. In a view of (-10, -5, 20, 10) the area (0, 1, 1, 0.25) becomes (-10, 5, 20,
  // 2.5), a strip just above the view.
  const host::Rect& area = ScreenArea;
  if (!(area.x == 0.0f && area.y == 0.0f && area.width == 1.0f && area.height == 1.0f))
    rect = host::Rect(area.x * rect.width + rect.x, area.y * rect.height + rect.y, area.width * rect.width,
                      area.height * rect.height);
  float fx = Divided(rect.width, UnitSize.x), fy = Divided(rect.height, UnitSize.y);
  // The larger factor on both axes keeps the source's proportions and still covers the area: 20 by
  // 10 with a unit size of 1 by 1 scales both axes by 20 and overshoots in height.
  if (IsConstrainSource) fx = fy = std::max(fx, fy);
  const host::Vector3 centre = camera->ViewToWorldPoint(rect.Center());
  const float z = transform().position().z;
  transform().SetPosition(host::Vector3(centre.x, centre.y, z));
  transform().SetLocalScale(host::Vector3(Scale.x * fx, Scale.y * fy, Scale.z));
}

// ---- ClearFlagsImageEffect ----

void ClearFlagsImageEffect::SetIsOn(bool value) {
  // The default changes as well, because Start applies IsOnDefault and would otherwise undo a
  // switch made before it runs.
  IsOnDefault = value;
  SetEnabled(value);
  if (!value) _pastFrame.reset();
}

void ClearFlagsImageEffect::UpdateRenderImage(int width, int height) {
  if (!enabled()) {
    _pastFrame.reset();
    return;
  }
  if (width <= 0 || height <= 0) return;
  // A frame of the right size must be kept, since a new one would lose what earlier images have
  // left in it.
  if (_pastFrame && _pastFrame->width() == width && _pastFrame->height() == height) return;
  _pastFrame = std::make_unique<host::Texture2D>(width, height);
}

void ClearFlagsImageEffect::Start() {
  SetEnabled(IsOnDefault);
  if (!IsOnDefault) _pastFrame.reset();
}

void ClearFlagsImageEffect::OnEnable() {
  if (host::Camera* camera = GetComponent<host::Camera>()) {
    const host::Ref<ClearFlagsImageEffect> self(this);
    // The handler holds a reference that it checks on each call, not a bare pointer, because the
    // camera can keep the handler longer than this component lives. Disabling does not remove it;
    // OnRenderImage then returns without drawing.
    camera->onPostRender = [self](host::Texture2D& image) {
      if (ClearFlagsImageEffect* effect = self.get()) effect->OnRenderImage(image);
    };
  }
}

void ClearFlagsImageEffect::OnDestroy() {
  if (host::Camera* camera = GetComponent<host::Camera>()) camera->onPostRender = nullptr;
}

void ClearFlagsImageEffect::OnRenderImage(host::Texture2D& image) {
  // The kept frame takes the size of the image it keeps.
  UpdateRenderImage(image.width(), image.height());
  if (!enabled() || !_pastFrame) return;
  const host::Material* toPast = BlitToPastMaterial.get();
  const host::Material* toScreen = BlitToScreenMaterial.get();
  if (toPast == nullptr && toScreen == nullptr) return;  // the image is its own copy
  // Without a blend material the kept frame is overwritten by the new image, so nothing builds up,
  // and the image is just passed through toScreen.
  if (toPast == nullptr) {
    host::Graphics::Blit(image, *_pastFrame);
    host::Graphics::Blit(*_pastFrame, image, toScreen);
    return;
  }
  // The new image goes into the kept frame before that frame is drawn back, so what is shown
  // already includes the current image.
  host::Graphics::Blit(image, *_pastFrame, toPast);
  host::Graphics::Blit(*_pastFrame, image, toScreen);
}

}  // namespace Zelvo::Visuals
