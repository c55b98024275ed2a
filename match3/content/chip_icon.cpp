/*
 * Builds a chip's icon as two nested objects, a container "Icon" and the picture "IconReal" inside
 * it, and clones the pair for effects. The short Load looks up the level's index and hands over to
 * the long one. The container and icon references belong to the caller and are updated in place,
 * so a later load finds the container again.
 */
#include "match3/content/chip_icon.h"

#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "match3/session/level_rule_helper.h"

void ChipIcon::Load(host::Transform& owner, const std::vector<host::Ref<Zelvo::Visuals::AnySprite>>& icons,
                    const host::Vector2& offset, float scale, host::Ref<Zelvo::Visuals::AnySprite>& container,
                    host::Ref<Zelvo::Visuals::AnySprite>& icon) {
  // An empty list changes nothing: a container and icon from an earlier load stay.
  if (icons.empty()) return;
  Load(owner, icons, offset, scale, container, icon, LevelRuleHelper::CurrentIconSetIndex());
}

void ChipIcon::Load(host::Transform& owner, const std::vector<host::Ref<Zelvo::Visuals::AnySprite>>& icons,
                    const host::Vector2& offset, float scale, host::Ref<Zelvo::Visuals::AnySprite>& container,
                    host::Ref<Zelvo::Visuals::AnySprite>& icon, int index) {
  if (icons.empty()) return;
  if (Zelvo::Visuals::AnySprite* existing = container.get()) {
    // Keeps the container and drops the old picture, so repeated loads don't pile up icons.
    Zelvo::Common::Toolkit::DestroyChildren(&existing->transform());
  } else {
    host::GameObject& object = host::GameObject::Create("Icon");
    object.transform().SetParent(&owner, false);
    // A framework sprite of its own, so fading the container fades the icon.
    container = host::Ref<Zelvo::Visuals::AnySprite>(&object.AddComponent<Zelvo::Visuals::PureSprite>());
  }
  // Cleared before the returns below, so the caller keeps no reference to the removed picture.
  icon = {};
  // No icon set chosen: an index below zero would pick before the first.
  if (index < 0) return;
  // Wraps an index past the list: 4 with 3 icons takes icons[1].
  Zelvo::Visuals::AnySprite* source = icons[static_cast<size_t>(index) % icons.size()].get();
  if (source == nullptr) return;
  Zelvo::Visuals::AnySprite* made = Zelvo::Common::Toolkit::Instantiate(source, &container->transform());
  if (made == nullptr) return;
  made->gameObject().SetName("IconReal");
  made->transform().SetLocalPosition(host::Vector3(offset.x, offset.y, 0.0f));
  made->transform().SetLocalScale(host::Vector3(scale, scale, 1.0f));
  icon = host::Ref<Zelvo::Visuals::AnySprite>(made);
}

host::GameObject* ChipIcon::Copy(Zelvo::Visuals::AnySprite* container, host::Transform& parent,
                                 const std::string& sortingLayerName, int sortingOrder, bool opaque) {
  if (container == nullptr) return nullptr;
  host::GameObject* copy = Zelvo::Common::Toolkit::Instantiate(&container->gameObject(), &parent);
  if (copy == nullptr) return nullptr;
  for (host::SpriteRenderer* renderer : copy->GetComponentsInChildren<host::SpriteRenderer>(true)) {
    // Layer and order go together: an empty name or a negative order leaves both as copied.
    if (!sortingLayerName.empty() && sortingOrder >= 0) {
      renderer->SetSortingLayerName(sortingLayerName);
      renderer->SetSortingOrder(sortingOrder);
    }
    host::Color c = renderer->color();
    if (opaque && c.a < 1.0f) {
      c.a = 1.0f;
      renderer->SetColor(c);
    }
  }
  return copy;
}
