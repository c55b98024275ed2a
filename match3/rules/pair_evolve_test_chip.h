#pragma once
// Evolve chips made by hand the way the chip templates make them, for the
// pair-evolve tests and benchmarks.

#include <memory>

#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "match3/rules/evolve_chip.h"

namespace pair_evolve_testing {

// The template's own shadow alpha, which every fade scales.
constexpr float kShadowAlpha = 0.4f;

// An opaque square picture of `pixels` a side (100 pixels a unit).
inline std::shared_ptr<host::Sprite> Square(int pixels) {
  auto texture = std::make_shared<host::Texture2D>(pixels, pixels);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) texture->SetPixel(x, y, host::Color(1, 1, 1, 1));
  return host::Sprite::Create(texture);
}

// A chip of the colour with an icon holding a body and a shadow, and
// `steps` steps showing `picture` (halves on each when asked).
inline EvolveChip& MakeEvolveChip(ItemColor color, const std::shared_ptr<host::Sprite>& picture, int steps = 1,
                                  bool coin = false, bool halves = false) {
  host::GameObject& object = host::GameObject::Create("Chip");
  EvolveChip& chip = object.AddComponent<EvolveChip>();
  host::GameObject& icon = host::GameObject::Create("Icon");
  icon.transform().SetParent(&object.transform(), false);
  chip.IconContainer = host::Ref<host::SpriteRenderer>(&icon.AddComponent<host::SpriteRenderer>());
  for (const char* name : {"Base", "Shadow"}) {
    host::GameObject& part = host::GameObject::Create(name);
    part.transform().SetParent(&icon.transform(), false);
    (name[0] == 'B' ? chip.BaseSprite : chip.ShadowSprite) =
        host::Ref<host::SpriteRenderer>(&part.AddComponent<host::SpriteRenderer>());
  }
  chip.ShadowSprite->SetColor(host::Color(0, 0, 0, kShadowAlpha));
  chip.IsCoin = coin;
  EvolveChipColor record;
  record.Color = color;
  for (int i = 0; i < steps; ++i) {
    EvolveChipStep step;
    step.BaseSprite = picture;
    step.ShadowSprite = picture;
    if (halves) step.Halves.push_back({picture, nullptr, picture, nullptr, {}, {}});
    record.Steps.push_back(step);
  }
  chip.Colors = {record};
  chip.SetColor(color);
  return chip;
}

}  // namespace pair_evolve_testing
