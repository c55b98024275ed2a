/*
 * Builds sprites from a texture and a pixel rectangle and works out their texture coordinates and
 * mesh data on request. The Create overloads all end in the first one, which refuses a null
 * texture and turns the pivot into pixels. vertices, uv and triangles start from the same stored
 * outline, or from the rect's four corners when there is none, so their entries match by index.
 */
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
  // A pivot of (0.5, 0.5) on a 64 x 32 rect is stored as (32, 16).
  sprite->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  // Moved only now, because the name above is read through this pointer.
  sprite->texture_ = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, unsigned int extrude, SpriteMeshType meshType,
                                       const Vector4& border) {
  std::shared_ptr<Sprite> sprite = Create(std::move(texture), rect, pivot, pixelsPerUnit);
  if (!sprite) return nullptr;
  sprite->extrude_ = extrude;
  // Any value other than FullRect, such as an unknown number cast to the enum, becomes Tight.
  sprite->meshType_ = meshType == SpriteMeshType::FullRect ? SpriteMeshType::FullRect : SpriteMeshType::Tight;
  sprite->SetBorder(border);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  // The size cannot be read from a null texture, so the call is passed on for the log line and the
  // nullptr.
  if (!texture) return Create(nullptr, Rect());
  Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
  // A missing or empty texture divides by 1, which avoids a division by zero.
  const float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
  const float h = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

void Sprite::SetBorder(const Vector4& border) {
  auto edge = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
  border_ = {edge(border.x), edge(border.y), edge(border.z), edge(border.w)};
}

namespace {

// The rect's corners in pixels of the rect, in the order the quad's triangles name them.
std::vector<Vector2> QuadOutline(const Rect& rect) {
  return {{0.0f, 0.0f}, {rect.width, 0.0f}, {rect.width, rect.height}, {0.0f, rect.height}};
}

}  // namespace

std::vector<Vector2> Sprite::vertices() const {
  std::vector<Vector2> points = outline_.empty() ? QuadOutline(rect_) : outline_;
  // With a 64 wide rect, its pivot at 32 and 100 pixels per unit, the left edge lands at -0.32 and
  // the right at 0.32.
  for (Vector2& p : points) p = {(p.x - pivot_.x) / pixelsPerUnit_, (p.y - pivot_.y) / pixelsPerUnit_};
  return points;
}

std::vector<Vector2> Sprite::uv() const {
  std::vector<Vector2> points = outline_.empty() ? QuadOutline(rect_) : outline_;
  const float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
  const float h = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
  // Outline points count from the rect's corner, so the rect's place in the texture is added
  // first: x 8 in a rect starting at 8 on a 16 wide texture gives 1.0.
  for (Vector2& p : points) p = {(rect_.x + p.x) / w, (rect_.y + p.y) / h};
  return points;
}

std::vector<std::uint16_t> Sprite::triangles() const {
  // Both triangles run clockwise with y up and share the diagonal from corner 0 to corner 2.
  if (outline_.empty()) return {0, 3, 2, 2, 1, 0};
  return outlineTriangles_;
}

bool Sprite::OverrideGeometry(const std::vector<Vector2>& vertices, const std::vector<std::uint16_t>& triangles) {
  if (vertices.size() < 3 || triangles.empty() || triangles.size() % 3 != 0) {
    Log::Error("Sprite: OverrideGeometry: " + name_ + ": at least 3 points and whole triangles are needed");
    return false;
  }
  for (const Vector2& p : vertices) {
    // Written as a negated test so that a NaN coordinate, which fails every comparison, is refused
    // too.
    if (!(p.x >= 0.0f && p.y >= 0.0f && p.x <= rect_.width && p.y <= rect_.height)) {
      Log::Error("Sprite: OverrideGeometry: " + name_ + ": a point lies outside the rect");
      return false;
    }
  }
  for (std::uint16_t i : triangles) {
    if (i >= vertices.size()) {
      Log::Error("Sprite: OverrideGeometry: " + name_ + ": index " + std::to_string(i) + " names no point");
      return false;
    }
  }
  // Points and indices are replaced together and only after all checks, so the stored indices
  // always name stored points.
  outline_ = vertices;
  outlineTriangles_ = triangles;
  return true;
}

}  // namespace host
