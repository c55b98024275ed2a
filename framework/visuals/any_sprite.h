#pragma once

#include <memory>
#include <vector>

#include "framework/common/loadable_component.h"
#include "host/core/ref.h"
#include "host/math/color.h"

namespace host {
class Renderer;
class Sprite;
class SpriteRenderer;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

// The framework's visual element beside whatever renderer its object has:
// a tint and a transparency that multiplies down the tree of sprites, so
// fading a parent fades everything drawn under it.
class AnySprite : public Zelvo::Common::LoadableComponent {
 public:
  // The local transparency given at creation.
  float TransparencyFirst = 1.0f;
  // Switch the object on exactly while its effective transparency is above 0.
  bool IsActiveByTransparency = false;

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

  // The sprite on the direct parent object (an object without one breaks the chain).
  AnySprite* Parent();
  // The sprites of the direct children, none for a child without one.
  const std::vector<host::Ref<AnySprite>>& Children();

 protected:
  void OnComponentIsAwaking() override;
  // Writes the tint with its alpha times the effective transparency to the renderer.
  virtual void OnAnySpriteIsChangedTransparency();
  void RefreshColorAndTransparencyOnPainters();

 private:
  friend void RegisterVisualsTypes(host::TypeRegistry&);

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

}  // namespace Zelvo::Visuals
