/*
 * Turns an item colour into either a tint or a picture on one component of the object. SetColor
 * with an item colour picks the path by `action` and ends in the plain SetColor or in SetSprite.
 * These and the two readers go through Found, which keeps the component in `_component`, and then
 * cast it to the type that `target` stands for. A failed cast means no effect for a writer, and
 * white or nullptr for a reader.
 */
#include "match3/ui/set_sprite_color.h"

#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/ui/widgets.h"

host::Component* SetSpriteColor::Found() {
  // The search runs only while nothing is held, so `target` has to be set before the first call
  // that reads or paints.
  if (host::Component* found = _component.get()) return found;
  host::Component* found = nullptr;
  switch (target) {
    case Target::Sprite: found = GetComponent<host::SpriteRenderer>(); break;
    case Target::Image: found = GetComponent<host::ui::Image>(); break;
    // The canvas text serves rich-text labels too.
    case Target::Text:
    case Target::TextRichText: found = GetComponent<host::ui::Text>(); break;
    case Target::ParticleSystem: found = GetComponent<host::ParticleSystem>(); break;
    case Target::TrailRenderer: found = GetComponent<host::TrailRenderer>(); break;
  }
  // A failed search stores an empty reference, so the next call searches again and can find a
  // component added in between.
  _component = host::Ref<host::Component>(found);
  return found;
}

host::Color SetSpriteColor::color() {
  host::Component* found = Found();
  switch (target) {
    case Target::Sprite:
      if (auto* r = dynamic_cast<host::SpriteRenderer*>(found)) return r->color();
      break;
    case Target::Image:
      if (auto* image = dynamic_cast<host::ui::Image*>(found)) return image->color;
      break;
    case Target::Text:
    case Target::TextRichText:
      if (auto* text = dynamic_cast<host::ui::Text*>(found)) return text->color;
      break;
    case Target::ParticleSystem:
      if (auto* particles = dynamic_cast<host::ParticleSystem*>(found)) return particles->startColor;
      break;
    case Target::TrailRenderer:
      if (auto* trail = dynamic_cast<host::TrailRenderer*>(found)) return trail->startColor;
      break;
  }
  return host::Color::White();
}

void SetSpriteColor::SetColor(const host::Color& value) {
  host::Component* found = Found();
  switch (target) {
    case Target::Sprite:
      if (auto* r = dynamic_cast<host::SpriteRenderer*>(found)) r->SetColor(value);
      break;
    case Target::Image:
      if (auto* image = dynamic_cast<host::ui::Image*>(found)) image->color = value;
      break;
    case Target::Text:
    case Target::TextRichText:
      if (auto* text = dynamic_cast<host::ui::Text*>(found)) text->color = value;
      break;
    case Target::ParticleSystem:
      if (auto* particles = dynamic_cast<host::ParticleSystem*>(found)) particles->startColor = value;
      break;
    case Target::TrailRenderer:
      // Both ends take the value, so a trail that runs between two colours becomes one plain
      // colour; color() reads back the start.
      if (auto* trail = dynamic_cast<host::TrailRenderer*>(found)) trail->startColor = trail->endColor = value;
      break;
  }
}

std::shared_ptr<host::Sprite> SetSpriteColor::sprite() {
  host::Component* found = Found();
  if (target == Target::Sprite)
    if (auto* r = dynamic_cast<host::SpriteRenderer*>(found)) return r->sprite();
  if (target == Target::Image)
    if (auto* image = dynamic_cast<host::ui::Image*>(found)) return image->sprite;
  return nullptr;
}

void SetSpriteColor::SetSprite(std::shared_ptr<host::Sprite> value) {
  host::Component* found = Found();
  if (target == Target::Sprite)
    if (auto* r = dynamic_cast<host::SpriteRenderer*>(found)) r->SetSprite(std::move(value));
  if (target == Target::Image)
    if (auto* image = dynamic_cast<host::ui::Image*>(found)) image->sprite = std::move(value);
}

void SetSpriteColor::SetColor(ItemColor value, bool changeAlpha) {
  if (action == Action::ChangeSprite) {
    // A table entry may hold an empty pointer, and passing that on would clear the picture shown.
    if (std::shared_ptr<host::Sprite> picture = GetSprite(value)) SetSprite(std::move(picture));
    return;
  }
  host::Color c = RealColors::Get(value);
  // The display colour brings its own alpha, so the current one is put back: half-clear white
  // painted blue gives blue with alpha 0.5.
  if (!changeAlpha) c.a = color().a;
  SetColor(c);
}

std::shared_ptr<host::Sprite> SetSpriteColor::GetSprite(ItemColor value) const {
  if (action != Action::ChangeSprite) return nullptr;
  for (const SpriteInfo& info : sprites)
    if (info.color == value) return info.sprite;
  return nullptr;
}

void SetSpriteColor::SetColorBelow(host::GameObject& object, ItemColor value) {
  // changeAlpha stays false here, so each tinted target keeps its own transparency, and each
  // setter follows its own `action`.
  for (SetSpriteColor* setter : object.GetComponentsInChildren<SetSpriteColor>(true)) setter->SetColor(value);
}
