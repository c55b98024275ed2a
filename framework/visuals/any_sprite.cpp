#include "framework/visuals/any_sprite.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/material.h"
#include "host/render/renderer.h"

namespace Zelvo::Visuals {

void AnySprite::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  AwakeTransparency();
}

void AnySprite::SetColor(const host::Color& color) {
  LoadComponent();
  if (color == mColor) return;
  mColor = color;
  RefreshTransparencyOnChildren();
  OnAnySpriteIsChangedTransparency();
}

void AnySprite::SetLocalTransparency(float localTransparency) {
  const float t = std::clamp(localTransparency, 0.0f, 1.0f);
  if (t == mLocalTransparency) return;
  mLocalTransparency = t;
  RefreshTransparency();
}

float AnySprite::Transparency() {
  if (mTransparency < 0.0f) RefreshTransparency();
  return mTransparency;
}

void AnySprite::SetTransparency(float transparency) {
  const float parent = GetParentTransparency();
  SetLocalTransparency(parent > 0.0f ? transparency / parent : transparency);
}

float AnySprite::GetParentTransparency() {
  AnySprite* parent = Parent();
  if (parent == nullptr) return 1.0f;
  return parent->Transparency() * parent->mColor.a;
}

void AnySprite::RefreshTransparency() { RefreshTransparency(GetParentTransparency()); }

void AnySprite::RefreshTransparency(float parentValue) {
  const float t = std::clamp(mLocalTransparency * parentValue, 0.0f, 1.0f);
  if (t == mTransparency) return;
  LoadComponent();
  mTransparency = t;
  if (IsActiveByTransparency) gameObject().SetActive(t > 0.0f);
  RefreshTransparencyOnChildren();
  OnAnySpriteIsChangedTransparency();
}

void AnySprite::RefreshTransparencyOnChildren() {
  if (mTransparency < 0.0f) return;  // the children compute theirs when asked
  const float value = mTransparency * mColor.a;
  // A hook may change the tree: walk a copy.
  const std::vector<host::Ref<AnySprite>> children = Children();
  for (const host::Ref<AnySprite>& child : children)
    if (AnySprite* c = child.get()) c->RefreshTransparency(value);
}

void AnySprite::AwakeTransparency() {
  mTransparency = -1.0f;
  mLocalTransparency = std::clamp(TransparencyFirst, 0.0f, 1.0f);
}

void AnySprite::ResetTransparency() {
  mTransparency = -1.0f;
  RefreshTransparency();
}

void AnySprite::RefreshPainters() {
  LoadComponent();
  OnAnySpriteIsChangedTransparency();
}

host::Renderer* AnySprite::Renderer() {
  if (!areRenderersLoaded) ReloadRenderers();
  return mDefaultRenderer.get();
}

host::SpriteRenderer* AnySprite::SpriteRenderer() {
  if (!areRenderersLoaded) ReloadRenderers();
  return mSpriteRenderer.get();
}

void AnySprite::ReloadRenderers() {
  areRenderersLoaded = true;
  mDefaultRenderer = host::Ref<host::Renderer>(gameObject().GetComponent<host::Renderer>());
  mSpriteRenderer = host::Ref<host::SpriteRenderer>(gameObject().GetComponent<host::SpriteRenderer>());
}

std::shared_ptr<host::Sprite> AnySprite::Sprite() {
  host::SpriteRenderer* renderer = SpriteRenderer();
  return renderer != nullptr ? renderer->sprite() : nullptr;
}

void AnySprite::SetSprite(std::shared_ptr<host::Sprite> sprite) {
  if (host::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSprite(std::move(sprite));
}

AnySprite* AnySprite::Parent() {
  host::Transform* parentT = transform().parent();
  if (parentT == nullptr) {
    mParentT = {};
    mParent = {};
    return nullptr;
  }
  if (mParentT.get() == &parentT->gameObject()) return mParent.get();
  mParentT = host::Ref<host::GameObject>(&parentT->gameObject());
  mParent = host::Ref<AnySprite>(LoadComponent<AnySprite>(&parentT->gameObject()));
  return mParent.get();
}

const std::vector<host::Ref<AnySprite>>& AnySprite::Children() {
  const host::Transform& own = transform();
  const int count = own.childCount();
  bool same = static_cast<int>(mChildrenT.size()) == count;
  for (int i = 0; same && i < count; ++i)
    same = mChildrenT[static_cast<std::size_t>(i)].get() == &own.GetChild(i).gameObject();
  if (same) return mChildren;
  mChildrenT.clear();
  mChildren.clear();
  for (int i = 0; i < own.childCount(); ++i) {
    host::GameObject& child = own.GetChild(i).gameObject();
    mChildrenT.emplace_back(&child);
    mChildren.emplace_back(LoadComponent<AnySprite>(&child));
  }
  return mChildren;
}

void AnySprite::OnAnySpriteIsChangedTransparency() { RefreshColorAndTransparencyOnPainters(); }

void AnySprite::RefreshColorAndTransparencyOnPainters() {
  LoadComponent();
  if (mTransparency < 0.0f) {
    RefreshTransparency();  // calls back here with the value computed
    return;
  }
  host::Renderer* renderer = Renderer();
  if (renderer == nullptr) return;
  host::Color shown = mColor;
  shown.a *= mTransparency;
  host::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  block.SetColor("_Color", shown);
  renderer->SetPropertyBlock(block);
}

}  // namespace Zelvo::Visuals
