#include "host/render/sprite.h"

#include <cmath>

#include "host/core/log.h"

namespace host {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite: Create: no texture");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name_ = texture->name();
  sprite->rect_ = rect;
  sprite->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  sprite->texture_ = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, unsigned int extrude, SpriteMeshType meshType,
                                       const Vector4& border) {
  std::shared_ptr<Sprite> sprite = Create(std::move(texture), rect, pivot, pixelsPerUnit);
  if (!sprite) return nullptr;
  sprite->extrude_ = extrude;
  sprite->meshType_ = meshType == SpriteMeshType::FullRect ? SpriteMeshType::FullRect : SpriteMeshType::Tight;
  sprite->SetBorder(border);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  if (!texture) return Create(nullptr, Rect());
  Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
  const float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
  const float h = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

void Sprite::SetBorder(const Vector4& border) {
  auto edge = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
  border_ = {edge(border.x), edge(border.y), edge(border.z), edge(border.w)};
}

}  // namespace host
