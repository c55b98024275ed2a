#pragma once

#include <memory>
#include <string>

#include "framework/common/loadable_component.h"
#include "framework/visuals/pure_camera.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/quaternion.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {

class AutoScreenFitter;
class ClearFlagsImageEffect;
class FaderSprite;

// The framework's 2D camera: a view centre, a view height, an angle and a
// scale to the screen over the host camera; a core whose aspect always
// stays fully visible, the extra bands covered by two border objects.
class OrthoCamera : public PureCamera {
 public:
  enum class Orientations { NotSelected = 0, Portrait = 1, Landscape = 2 };

  host::Vector2 ViewDesignSize{1.0f, 1.0f};
  host::Vector2 ViewCoreSize{1.0f, 1.0f};
  host::Ref<AutoScreenFitter> ViewBlackoutBorderP;
  host::Ref<AutoScreenFitter> ViewBlackoutBorderN;
  bool IsRenderTextureOn = false;
  host::Ref<host::Camera> RenderTextureCamera;
  host::Ref<host::Renderer> RenderTextureRenderer;
  host::Vector3 RenderTextureRendererPos;
  host::Vector3 RenderTextureRendererSize;
  std::shared_ptr<host::Texture2D> RenderTexture;
  bool IsClearFlagsImageEffectOn = false;
  bool xNoLimits = false;
  bool xNoControl = false;
  // The full-screen fader over the view; play scenes cover and clear it.
  host::Ref<Zelvo::Visuals::FaderSprite> FaderSprite;

  bool UpdateScreen(bool isForced);
  float AspectRatio();
  int PixelWidth();
  int PixelHeight();
  float TouchScreenRatio() override;
  float TouchXRatio() override;
  float TouchYRatio() override { return 1.0f; }
  host::Vector3 TouchToWorldPoint(const host::Vector2& touchPos) override;
  bool IsRenderTexture() const { return mIsRenderTexture; }
  virtual Orientations CurrentOrientation();

  void LoadClearFlagsImageEffect();
  void SetClearFlagsImageEffect(bool enabled);
  bool ClearFlagsImageEffectIsOn() const { return mIsClearFlagsImageEffectOn; }
  void LoadRenderTexture();
  void SetViewHeightByRenderTexture();
  void LoadProjecting();

  void SetViewPosition(const host::Vector2& viewPos);
  host::Vector2 GetViewPosition() const { return mViewCenter; }
  void SetViewHeight(float viewHeight);
  float GetViewHeight() const { return mViewHeight; }
  void SetViewScaleToScreen(float viewScaleToScreen);
  float GetViewScaleToScreen() const { return mViewScaleToScreen; }
  void SetViewAngle(float viewAngle);
  float GetViewAngle() const { return mViewAngle; }
  host::Quaternion GetViewRotation() const;
  host::Quaternion GetViewInverseRotation() const;
  void SetViewTo(const host::Rect& viewRect);
  void SetViewTo(const host::Vector2& center, float height);
  float GetViewWidth();
  float GetViewWidth(float viewHeight);
  host::Rect GetViewRect(const host::Vector2& viewPos, float viewHeight);
  host::Rect GetViewRectOfFullScreen();
  host::Rect GetViewRectOfSafeArea();

  host::Vector2 WorldToViewPoint(const host::Vector3& worldPos);
  host::Vector2 WorldToViewSize(const host::Vector3& worldSize);
  host::Vector3 ViewToWorldPoint(const host::Vector2& viewPos);
  host::Vector3 ViewToWorldSize(const host::Vector2& viewSize);
  host::Vector2 RelativeToViewPoint(const host::Vector2& relativePos);
  host::Vector2 ViewToRelativePoint(const host::Vector2& viewPos);
  host::Vector2 RelativeToViewSize(const host::Vector2& relativeSize);
  host::Vector2 ViewToRelativeSize(const host::Vector2& viewSize);
  host::Vector2 ScreenToViewPoint(const host::Vector2& screenPos);
  host::Vector2 ScreenToViewPoint(const host::Vector3& screenPos);
  host::Vector3 ViewToScreenPoint(const host::Vector2& viewPos);
  host::Vector2 ScreenToViewSize(const host::Vector3& screenSize);
  host::Vector2 ViewToScreenSize(const host::Vector2& viewSize);
  host::Vector2 TouchToViewPoint(const host::Vector2& touchPos);
  host::Vector2 TouchToViewSize(const host::Vector2& touchSize);

  static host::Rect ConvertViewRectToRelative(const host::Rect& viewRect, const host::Rect& basicRect);
  static host::Rect ConvertRelativeRectToView(const host::Rect& relativeRect, const host::Rect& basicRect);
  static host::Rect ChangeRectFullyOrSizeOnly(const host::Rect& originalRect, const host::Rect& newRect,
                                              bool isSizeOnly);

  // Writes a PNG of the scene to filePath as a routine of the camera
  // (nothing for an empty path). With exclusiveObject only that object is
  // shown, framed on viewRect or, with isFittingAllExclusiveSprites, on the
  // bounds of its framework sprites; superSize 2 or more captures the
  // screen at that multiple. The scene, the view and xNoControl come back
  // however the routine ends.
  void MakeScreenshot(const std::string& filePath, bool isRenderingOnAllCameras = true,
                      host::GameObject* exclusiveObject = nullptr, bool isFittingAllExclusiveSprites = false,
                      int superSize = 1, const host::Rect& viewRect = host::Rect());
  // The routine itself, for a caller that waits for it.
  host::Routine MakeScreenshotAsynch(std::string filePath, bool isRenderingOnAllCameras,
                                     host::Ref<host::GameObject> exclusiveObject, bool isFittingAllExclusiveSprites,
                                     int superSize, host::Rect viewRect);
  // A capture has started and not yet restored the scene.
  bool IsMakingScreenshot() const { return mIsMakingScreenshot; }

  void Update() override;

 protected:
  void OnComponentIsLoading() override;

 private:
  friend void RegisterVisualsTypes(host::TypeRegistry&);
  friend struct ScreenshotRestore;
  // The plain capture at the camera's pixel size; false when it was not written.
  bool WriteCapture(const std::string& filePath, bool isRenderingOnAllCameras);
  bool mIsMakingScreenshot = false;
  void SetOrthographicSize();
  void FitBorder(AutoScreenFitter* border, const host::Rect& area, bool active);

  bool mIsClearFlagsImageEffectOn = false;
  host::Ref<ClearFlagsImageEffect> mClearFlagsImageEffect;
  bool mIsRenderTexture = false;
  host::Vector2 mRenderTextureSize;
  float mRenderTextureAspectRatio = 1.0f;
  int mScreenWidth = -1;
  int mScreenHeight = -1;
  float mAspectRatio = 1.0f;
  host::Vector2 mViewCenter;
  float mViewHeight = 1.0f;
  float mViewAngle = 0.0f;
  float mViewScaleToScreen = 1.0f;
};

// An orthographic camera that framework sprites ask for a blur ratio.
class FocusBlurCamera : public OrthoCamera {
 public:
  // From 0 (sharp) to 1; sharp everywhere.
  float GetBlurRatioAt(const host::Vector3& pos) const {
    (void)pos;
    return 0.0f;
  }
};

// Places and scales its object over a part of the camera's full view.
class AutoScreenFitter : public Zelvo::Common::LoadableComponent {
 public:
  host::Vector2 UnitSize{1.0f, 1.0f};
  host::Vector3 Scale{1.0f, 1.0f, 1.0f};
  bool IsConstrainSource = true;
  host::Rect ScreenArea{0.0f, 0.0f, 1.0f, 1.0f};

  void RefreshFitting();
  void Update() override;

 protected:
  void OnComponentIsLoading() override;

 private:
  host::Ref<OrthoCamera> mMainCamera;
  int pureCameraUpdateIndex = -1;
};

// Keeps a frame that each new frame is blended into, on the camera's image.
class ClearFlagsImageEffect : public host::Component {
 public:
  std::shared_ptr<host::Material> BlitToPastMaterial;
  std::shared_ptr<host::Material> BlitToScreenMaterial;
  bool IsOnDefault = false;

  bool IsOn() const { return enabled(); }
  void SetIsOn(bool value);
  // Sizes the kept frame to `size` when on; drops it when off.
  void UpdateRenderImage(int width, int height);
  const host::Texture2D* PastFrame() const { return _pastFrame.get(); }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  // The camera's drawn image, changed in place.
  void OnRenderImage(host::Texture2D& image);

 private:
  std::unique_ptr<host::Texture2D> _pastFrame;
};

}  // namespace Zelvo::Visuals
