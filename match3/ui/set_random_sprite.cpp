/*
 * Draws one entry of the list and puts it on the sprite renderer or canvas image, which is looked
 * up on the first draw and kept for later ones.
 */
#include "match3/ui/set_random_sprite.h"

#include "core/utils.h"
#include "host/render/renderer.h"
#include "host/ui/widgets.h"

void SetRandomSprite::Set() {
  if (sprites.empty()) return;
  if (_component.get() == nullptr)
    _component = host::Ref<host::Component>(target == Target::Sprite
                                                ? static_cast<host::Component*>(GetComponent<host::SpriteRenderer>())
                                                : GetComponent<host::ui::Image>());
  std::shared_ptr<host::Sprite> drawn = Kestav::GameCore::Utils::GetRandom(sprites);
  // A cast of a null component gives null, so an object without the wanted component is left
  // unchanged.
  if (auto* r = dynamic_cast<host::SpriteRenderer*>(_component.get())) r->SetSprite(std::move(drawn));
  else if (auto* image = dynamic_cast<host::ui::Image*>(_component.get())) image->sprite = std::move(drawn);
}
