/*
 * Gives a flying icon the picture of a collected slot content. SetItem looks through the content's
 * child objects for a sprite and passes the first match to one of two SetIcon overloads: one fits
 * the sprite to the box of the previous one, the other sets a given scale.
 */
#include "match3/field/collection_effect.h"

#include "core/utils.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "match3/field/i_slot_content.h"
#include "match3/ui/set_sprite_color.h"

// Tries the colour setter's sprite for a physical colour, then the IconReal child with its world
// scale, then the renderer of Icon itself. A missing component falls through to the next source;
// if none fits, the icon stays as it was.
void CollectionEffect::SetItem(ISlotContent* item, ItemColor color) {
  if (item == nullptr) return;
  host::Transform* iconObject = Kestav::GameCore::Utils::GetChildByPath(&item->transform(), "Icon");
  if (iconObject == nullptr) return;
  if (ItemColorUtils::IsPhysicalColor(color)) {
    if (auto* setter = iconObject->gameObject().GetComponent<SetSpriteColor>()) {
      SetIcon(setter->GetSprite(color));
      return;
    }
  }
  if (host::Transform* real = Kestav::GameCore::Utils::GetChildByPath(iconObject, "IconReal")) {
    if (auto* r = real->gameObject().GetComponent<host::SpriteRenderer>()) {
      SetIcon(r->sprite(), real->lossyScale().x);
      return;
    }
  }
  if (auto* r = iconObject->gameObject().GetComponent<host::SpriteRenderer>()) SetIcon(r->sprite());
}

void CollectionEffect::SetIcon(std::shared_ptr<host::Sprite> sprite) {
  host::SpriteRenderer* renderer = targetRenderer();
  if (renderer == nullptr) return;
  // Must be measured before SetSprite, which replaces the sprite being measured.
  const auto before = GetSpriteSize(renderer->sprite().get());
  const auto after = GetSpriteSize(sprite.get());
  renderer->SetSprite(std::move(sprite));
  // A sprite without area cannot be fitted; it keeps the scale.
  if (before && after && after->x > 0.0f && after->y > 0.0f) {
    // The smaller ratio keeps the proportions and stays inside the old box: from 2x2 to 4x1 the
    // ratios are 0.5 and 2, so the scale is halved.
    const float fit = std::min(before->x / after->x, before->y / after->y);
    host::Transform& t = renderer->transform();
    t.SetLocalScale(t.localScale() * fit);
  }
}

void CollectionEffect::SetIcon(std::shared_ptr<host::Sprite> sprite, float scale) {
  host::SpriteRenderer* renderer = targetRenderer();
  if (renderer == nullptr) return;
  renderer->SetSprite(std::move(sprite));
  // Replaces the scale outright, whereas the fitting overload multiplies the one already there.
  renderer->transform().SetLocalScale(host::Vector3(scale, scale, 1.0f));
}

void CollectionEffect::SetOrder(int v) {
  if (host::SpriteRenderer* r = icon.get()) r->SetSortingOrder(r->sortingOrder() + v);
}

std::optional<host::Vector2> CollectionEffect::GetSpriteSize(const host::Sprite* s) {
  // Without a texture there is no width or height to divide by; SetIcon then skips the fitting.
  if (s == nullptr || !s->texture()) return std::nullopt;
  const host::Vector2 bounds = s->boundsMax() - s->boundsMin();
  const float textureWidth = static_cast<float>(s->texture()->width());
  const float textureHeight = static_cast<float>(s->texture()->height());
  return host::Vector2(bounds.x * s->rect().width / textureWidth, bounds.y * s->rect().height / textureHeight);
}
