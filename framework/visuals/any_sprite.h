#pragma once

#include <memory>
#include <vector>

#include <string>
#include <string_view>

#include "framework/visuals/pure_camera.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"
#include "host/render/material.h"
#include "host/render/rich_text.h"

namespace host {
class Renderer;
class Shader;
class Sprite;
class SpriteRenderer;
class Texture2D;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

class FocusBlurCamera;
class LODSprite;

// The framework's visual element beside whatever renderer its object has:
// a tint and a transparency that multiplies down the tree of sprites, so
// fading a parent fades everything drawn under it; a shader family told by
// the material's shader name, whose properties the sprite writes through
// one property block, so many sprites share one material.
class AnySprite : public PureCameraComponent {
 public:
  enum class ShaderTypes {
    Basic = 0, ColorDodge = 1, ClipOverlay = 2, Desaturator = 3, Combine2 = 4, Mask = 5, Skew = 6, RichText = 7,
    HSB = 8, HSBShadow = 9, GaussianBlur = 10, TransparentUnlitMesh = 11, BlobMesh = 12,
  };
  enum class ShaderProps {
    MainTex = 0, Color = 1, ColorOverlay = 2, ClipRect = 3, BlendTex = 4, BlendAlpha = 5, MaskTex = 6, MainClip = 7,
    HorizontalSkew = 8, VerticalSkew = 9, RC = 10, GC = 11, BC = 12, SC = 13, TintColor = 14, BlurSpacing = 15,
    BlurVibrancy = 16, GradentColor = 17, BlobLayer = 18, BlobColorEffects = 19, BlobMoveEffects = 20,
    BlobLerpColor = 21,
  };
  static std::string_view ToString(ShaderProps prop);
  // How the offline tools resize a sprite's texture (AnySpriteTools).
  enum class _TextureResizingType { ResizeFromFull = 0, CopyToFull = 1, BackToFull = 2, LODSprite = 3, LODSpriteForced = 4 };
  // File-name parts of the offline texture resizing; the game never reads them.
  static constexpr std::string_view _textureResizingOriginalImageSuffix = ".xfull";
  static constexpr std::string_view _textureResizingMetaExt = ".meta";
  static constexpr std::string_view _textureResizingJPGExt = ".jpg";
  static constexpr std::string_view _textureResizingPNGExt = ".png";
  static constexpr std::string_view _textureResizingLODImageSuffix = ".xlod";

  // The shader names of the families (rich text: every name with this prefix).
  static constexpr std::string_view kRichTextShaderPrefix = host::kRichTextShaderPrefix;

  // Follow the focus-blur camera.
  bool IsBluring = false;
  // The local transparency given at creation and at every reuse from a pool.
  float TransparencyFirst = 1.0f;
  // Switch the object on exactly while its effective transparency is above 0.
  bool IsActiveByTransparency = false;
  // The level-of-detail sprite that stands in for this one; told when this loads.
  host::Ref<Zelvo::Visuals::LODSprite> LODSprite;
  // Reported and kept as the material when the object has no renderer.
  std::shared_ptr<host::Material> DefaultMaterial;
  static constexpr std::string_view DefaultLayerName = "Default";

  const host::Color& Color() const { return mColor; }
  void SetColor(const host::Color& color);

  float LocalTransparency() const { return mLocalTransparency; }
  // Clamped to 0..1.
  void SetLocalTransparency(float localTransparency);
  // Own transparency times the parent sprites', computed on first use.
  float Transparency();
  // Sets the local value so that the effective one comes out as given.
  void SetTransparency(float transparency);
  // The stored effective value as it stands; negative: not computed yet.
  float GetTransparencyValue() const { return mTransparency; }
  // 1 without a parent sprite, else its effective transparency times its colour alpha.
  float GetParentTransparency();
  void RefreshTransparency();
  void RefreshTransparency(float parentValue);
  void RefreshTransparencyOnChildren();
  void AwakeTransparency();
  void ResetTransparency();
  void RefreshPainters();

  host::Renderer* Renderer();
  host::SpriteRenderer* SpriteRenderer();
  void ReloadRenderers();
  // The sprite renderer's sprite; none without a sprite renderer.
  std::shared_ptr<host::Sprite> Sprite();
  // Assigns the sprite renderer's sprite; nothing without one.
  void SetSprite(std::shared_ptr<host::Sprite> sprite);

  // The texture of Sprite(); none without a sprite.
  std::shared_ptr<host::Texture2D> SpriteTexture();
  // The renderer's shared material, else DefaultMaterial.
  std::shared_ptr<host::Material> Material();
  void SetMaterial(std::shared_ptr<host::Material> material);
  // Takes the renderer as the object's (and as its sprite renderer when it is one).
  void SetRenderer(host::Renderer* renderer);

  // The sprite on the direct parent object (an object without one breaks the chain).
  AnySprite* Parent();
  // The sprites of the direct children, none for a child without one.
  const std::vector<host::Ref<AnySprite>>& Children();

  // ---- shader family and properties ----
  const host::Shader* Shader() const { return currentShader; }
  void SetShader(const host::Shader* shader);
  ShaderTypes ShaderType();
  ShaderTypes xShaderType() const { return currentShaderType; }
  void CheckShaderUpdatingForNewMaterial(bool isForcedRebuilding);
  void LoadShader() { CheckShaderUpdatingForNewMaterial(true); }
  void xCheckShaderUpdatingForNewMaterial();
  void RebuildShader(bool isEditing);
  void ClearShader();
  void RefreshShader();
  bool IsUsingPropertiesBlock();
  const host::MaterialPropertyBlock& PropertiesBlock() const { return properties; }
  static ShaderTypes GetShaderTypeOfShader(const host::Shader* shader);
  static const host::Shader* GetShaderOfShaderType(ShaderTypes shaderType);

  void SetShaderTex(ShaderProps propType, std::shared_ptr<host::Texture2D> tex);
  void SetShaderTex(ShaderProps propType, std::shared_ptr<host::Texture2D> tex, const host::Vector2& texUVOffset,
                    const host::Vector2& texUVScale);
  std::shared_ptr<host::Texture2D> GetShaderTex(ShaderProps propType) const;
  void RefreshShaderTex(ShaderProps propType, bool isUpdatingPropertiesBlock);
  void SetShaderColor(ShaderProps propType, const host::Color& color);
  host::Color GetShaderColor(ShaderProps propType) const;
  void RefreshShaderColor(ShaderProps propType, bool isUpdatingPropertiesBlock);
  void SetShaderVector4(ShaderProps propType, const host::Vector4& vector);
  void SetShaderVector4(ShaderProps propType, const host::Vector2& pos, const host::Vector2& size);
  host::Vector4 GetShaderVector4(ShaderProps propType) const;
  void RefreshShaderVector4(ShaderProps propType, bool isUpdatingPropertiesBlock);
  void SetShaderFloat(ShaderProps propType, float value);
  float GetShaderFloat(ShaderProps propType) const;
  void RefreshShaderFloat(ShaderProps propType, bool isUpdatingPropertiesBlock);
  void SetShaderTexUV(ShaderProps propType, const host::Vector2& texUVOffset, const host::Vector2& texUVScale);
  host::Vector2 GetShaderTexUVOffset(ShaderProps propType) const;
  host::Vector2 GetShaderTexUVScale(ShaderProps propType) const;
  void RefreshShaderTexUV(ShaderProps propType, bool isUpdatingPropertiesBlock);

  // The colour matrix rows of the HSB families applied to a colour.
  host::Color GetHSBSpritePixel(const host::Color& color) const;
  static host::Color ConvertHSBSpriteColorToShader(const host::Color& color, ShaderProps propType);
  static host::Color ConvertShaderToHSBSpriteColor(const host::Color& color, ShaderProps propType);
  static float ConvertSignedAlphaToShader(float a);
  static float ConvertShaderToSignedAlpha(float a);

  // ---- life cycle ----
  // Drops run-time state (the clip on view).
  void Flush();
  void AwakePainters();
  void LoadPainters() {}
  // Reached by name from the object pool.
  virtual void OnRecyclerIsCreated() {}
  virtual void OnRecyclerIsReused();
  virtual void OnRecyclerIsRecycled() {}

  // ---- clip on view and blur following ----
  const host::Rect& ClipOnViewRect() const { return mClipOnViewRect; }
  void SetClipOnViewRect(const host::Rect& viewRect, bool isFitting, bool isAligning, float alignX, float alignY);
  void RefreshClipOnView();
  // Shows on this sprite the part of other's picture inside the view rectangle.
  void CopySpriteClippedOnView(AnySprite* other, const host::Rect& clipOnViewRect, bool isFitting, bool isAligning,
                               float alignX, float alignY);
  void SetBluring(bool enabled);
  void SetBluringOffset(const host::Vector3& newOffset);
  void ResetCamera();
  void UpdateCamera();

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  void OnCameraIsLoaded() override;

 public:
  void OnCameraIsLateUpdating() override;

 protected:
  virtual void OnAnySpriteIsFlushing();
  virtual void OnAnySpriteIsBillboarding() {}
  virtual void OnAnySpriteIsFadingToBlur(float fadeValue) { (void)fadeValue; }
  // Writes the tint with its alpha times the effective transparency to the renderer.
  virtual void OnAnySpriteIsChangedTransparency();
  void RefreshColorAndTransparencyOnPainters();
  // Takes a tint without telling anyone: for kinds whose tint comes from the
  // component they sit beside, while they load.
  void StoreColor(const host::Color& color) { mColor = color; }

 private:
  friend void RegisterVisualsTypes(host::TypeRegistry&);
  // Writes the block to the renderer, when there is one.
  void SetBlock();
  void RefreshFamilyProperties();

  host::Rect mClipOnViewRect;
  bool mIsClipAligning = false;
  float mClipAlignX = 0.0f;
  float mClipAlignY = 0.0f;
  bool mIsClipFitting = false;
  host::Ref<FocusBlurCamera> mBlurCamera;
  host::Vector3 blurOffset;

  const host::Shader* currentShader = nullptr;
  ShaderTypes currentShaderType = ShaderTypes::Basic;
  std::shared_ptr<host::Texture2D> shaderText1;
  std::shared_ptr<host::Texture2D> shaderText2;
  host::Color shaderColor1 = host::Color::White();
  host::Color shaderColor2 = host::Color::White();
  host::Color shaderColor3 = host::Color::White();
  host::Color shaderColor4 = host::Color::White();
  host::Color shaderColor5 = host::Color::White();
  host::Vector4 shaderVector1{-10000.0f, -10000.0f, 10000.0f, 10000.0f};
  host::Vector4 shaderVector2{-10000.0f, -10000.0f, 10000.0f, 10000.0f};
  host::Vector4 shaderVector3{-10000.0f, -10000.0f, 10000.0f, 10000.0f};
  host::Vector4 shaderVector4{-10000.0f, -10000.0f, 10000.0f, 10000.0f};
  host::MaterialPropertyBlock properties;

  host::Color mColor = host::Color::White();
  bool areRenderersLoaded = false;
  host::Ref<host::SpriteRenderer> mSpriteRenderer;
  host::Ref<host::Renderer> mDefaultRenderer;
  float mLocalTransparency = 1.0f;
  float mTransparency = -1.0f;
  host::Ref<host::GameObject> mParentT;
  host::Ref<AnySprite> mParent;
  std::vector<host::Ref<host::GameObject>> mChildrenT;
  std::vector<host::Ref<AnySprite>> mChildren;
};

// A sprite that adds nothing, for templates that carry a plain one.
class PureSprite : public AnySprite {};

// Makes the family shader names known to the host, each with the software
// renderer's shading of its family, so that materials and scene files can
// name them. Main thread only; called with the visuals types.
void RegisterSpriteShaders();

}  // namespace Zelvo::Visuals
