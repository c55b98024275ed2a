// The view services of the framework sprite: clipping its picture to a
// rectangle of the orthographic camera's view, and following the focus-blur
// camera.
#include <algorithm>
#include <cmath>

#include "framework/visuals/alpha_jpg_manager.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {

void AnySprite::SetClipOnViewRect(const host::Rect& viewRect, bool isFitting, bool isAligning, float alignX,
                                  float alignY) {
  // The align values count only while aligning, so changing them with isAligning false does not
  // rebuild the sprite. A moved picture or camera is not noticed here either; that takes a call to
  // RefreshClipOnView.
  const bool same = viewRect == mClipOnViewRect && isFitting == mIsClipFitting && isAligning == mIsClipAligning &&
                    (!isAligning || (alignX == mClipAlignX && alignY == mClipAlignY));
  if (same) return;
  mClipOnViewRect = viewRect;
  mIsClipFitting = isFitting;
  mIsClipAligning = isAligning;
  mClipAlignX = alignX;
  mClipAlignY = alignY;
  RefreshClipOnView();
}

// The sprite serves as source and target at once. Regions are cut from the whole texture's size,
// so repeated clips do not shrink one another.
void AnySprite::RefreshClipOnView() {
  CopySpriteClippedOnView(this, mClipOnViewRect, false, mIsClipAligning, mClipAlignX, mClipAlignY);
}

void AnySprite::CopySpriteClippedOnView(AnySprite* other, const host::Rect& rect, bool, bool isAligning,
                                        float alignX, float alignY) {
  // Written as !(x > 0) so that NaN is turned away along with zero and negative sizes.
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || other == nullptr) return;
  // Loading runs other code, so other is watched through a Ref and tested again before it is used.
  const host::Ref<AnySprite> keep(other);
  LoadComponent();
  other->LoadComponent();
  if (!keep) return;
  auto* camera = dynamic_cast<OrthoCamera*>(mMainCamera.get() ? mMainCamera.get() : FindMainPureCamera());
  if (camera == nullptr) return;
  // p is in the same view space as rect, which lets the two be compared directly.
  const host::Vector2 p = camera->WorldToViewPoint(other->transform().position());
  const std::shared_ptr<host::Sprite> source = other->Sprite();
  host::SpriteRenderer* target = SpriteRenderer();
  if (!source || !source->texture() || target == nullptr) return;
  const std::shared_ptr<host::Texture2D> texture = source->texture();
  host::Vector2 S(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // A JPEG-plus-alpha picture may fill only part of its texture.
  if (const auto* jpg = other->gameObject().GetComponent<AlphaJPGSprite>();
      jpg != nullptr && jpg->Texture == texture && jpg->LoadedWidth >= 1 && jpg->LoadedHeight >= 1)
    S = host::Vector2(static_cast<float>(jpg->LoadedWidth), static_cast<float>(jpg->LoadedHeight));
  const float u = source->pixelsPerUnit();
  // An empty picture has no region to show.
  if (!(S.x > 0.0f) || !(S.y > 0.0f) || !(u > 0.0f)) {
    target->SetSprite(nullptr);
    return;
  }

  host::Vector2 scale;
  // Fitting takes the farther edge on each axis and divides it by the picture's half size. A 200 x
  // 100 picture at 100 pixels a unit, centred in a 6 x 2 rectangle, needs 3 / 1 = 3 across and 1 /
  // 0.5 = 2 up; the larger, 3, is used for both so that the proportions hold. It never goes below
  // 1.
  if (mIsClipFitting) {
    const host::Vector2 dMin(p.x - rect.XMin(), p.y - rect.YMin());
    const host::Vector2 dMax(rect.XMax() - p.x, rect.YMax() - p.y);
    const float kx = std::max(1.0f, std::max(dMin.x, dMax.x) / (S.x * 0.5f / u));
    const float ky = std::max(1.0f, std::max(dMin.y, dMax.y) / (S.y * 0.5f / u));
    const float k = std::max(kx, ky);
    transform().SetLocalScale(host::Vector3(k, k, 1.0f));
    scale = host::Vector2(k, k);
  } else {
    const host::Vector3 s = other->transform().localScale();
    scale = host::Vector2(s.x, s.y);
  }
  const host::Vector2 W(scale.x * S.x / u, scale.y * S.y / u);
  // W is a divisor further down, so a zero scale has to stop here.
  if (!(std::abs(W.x) > 0.0f) || !(std::abs(W.y) > 0.0f)) return;
  const host::Vector2 lo(p.x - W.x * 0.5f, p.y - W.y * 0.5f);
  const host::Vector2 hi(lo.x + W.x, lo.y + W.y);
  const host::Vector2 cLo(std::max(lo.x, rect.XMin()), std::max(lo.y, rect.YMin()));
  const host::Vector2 cHi(std::min(hi.x, rect.XMax()), std::min(hi.y, rect.YMax()));
  const host::Vector2 span(cHi.x - cLo.x, cHi.y - cLo.y);
  // A rectangle that misses the picture leaves nothing to show.
  if (!(span.x > 0.0f) || !(span.y > 0.0f)) {
    target->SetSprite(nullptr);
    return;
  }
  // Turns the overlap from view units into texture pixels. A picture 2 units wide starting at -1,
  // clipped to -0.5..0.5, gives x = 0.5 / 2 x 200 = 50 and width 100.
  host::Rect R((cLo.x - lo.x) / W.x * S.x, (cLo.y - lo.y) / W.y * S.y, span.x / W.x * S.x, span.y / W.y * S.y);
  // Slides the region without resizing it. With 50 pixels hidden on either side, alignX 1 moves x
  // from 50 to 0 and -1 moves it to 100; fractions go part of the way.
  if (isAligning) {
    const host::Vector2 left(R.x, R.y);
    const host::Vector2 right(S.x - (R.x + R.width), S.y - (R.y + R.height));
    if (alignX > 0.0f) R.x -= left.x * alignX;
    if (alignX < 0.0f) R.x -= right.x * alignX;
    if (alignY > 0.0f) R.y -= left.y * alignY;
    if (alignY < 0.0f) R.y -= right.y * alignY;
  }
  // When the sprite clips itself, the pivot is its own position measured within the visible part,
  // so that part stays where it was on screen. A copy of another sprite is centred instead.
  const host::Vector2 pivot = other == this
                                  ? host::Vector2((p.x - cLo.x) / span.x, (p.y - cLo.y) / span.y)
                                  : host::Vector2(0.5f, 0.5f);
  target->SetSprite(host::Sprite::Create(texture, R, pivot, 100.0f));
}

void AnySprite::SetBluring(bool enabled) {
  if (enabled == IsBluring) return;
  IsBluring = enabled;
  // ResetCamera may switch IsBluring off again, so callers should read the flag afterwards.
  if (enabled) ResetCamera();
}

void AnySprite::SetBluringOffset(const host::Vector3& newOffset) {
  if (newOffset == blurOffset) return;
  blurOffset = newOffset;
  if (IsBluring) ResetCamera();
}

void AnySprite::ResetCamera() {
  if (!IsBluring) return;
  LoadComponent();
  // Tested again because loading can change the flag.
  if (!IsBluring) return;
  auto* blur = dynamic_cast<FocusBlurCamera*>(mMainCamera.get());
  // Without a focus-blur camera the request is withdrawn rather than kept pending.
  if (blur == nullptr) {
    IsBluring = false;
    return;
  }
  mBlurCamera = host::Ref<FocusBlurCamera>(blur);
  RefreshOnLateUpdate();
}

// Hands the blur ratio at the offset position to the subclass hook, then clears the moved mark and
// leaves the late-update queue, whether or not the sprite is blurring.
void AnySprite::UpdateCamera() {
  if (IsBluring)
    if (FocusBlurCamera* blur = mBlurCamera.get())
      OnAnySpriteIsFadingToBlur(blur->GetBlurRatioAt(transform().position() + blurOffset));
  transform().SetHasChanged(false);
  RemoveFromOnLateUpdate();
}

// A blurring sprite is queued once its camera has loaded, after the base class has done its part.
void AnySprite::OnCameraIsLoaded() {
  PureCameraComponent::OnCameraIsLoaded();
  if (IsBluring) RefreshOnLateUpdate();
}

void AnySprite::OnCameraIsLateUpdating() {
  // A blurring sprite stays queued: it is evaluated where its subclass asks.
  if (IsBluring) RefreshOnLateUpdate();
}

}  // namespace Zelvo::Visuals
