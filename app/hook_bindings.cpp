#include "app/hook_bindings.h"

#include <memory>
#include <optional>

#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/ui/widgets.h"
#include "match3/field/color_setter_seams.h"
#include "match3/field/item_color.h"

namespace grelm {

namespace {

// ---- the board: the sample art's colour map --------------------------------
// Stands in for the colour setters until the interface kit brings them: a
// coloured content shows the sample picture of its colour on every sprite
// renderer below it, and that picture is what its "setter" shows for the
// colour. A goal counter on the interface shows it on its images.

// The chips' size in world units; a slot is Project::slot_offset (0.7) wide.
constexpr float kChipUnits = 0.62f;
constexpr int kColors = 7;

const char* ChipImage(ItemColor color) {
  switch (color) {
    case ItemColor::Red: return "Images/Chips/red.png";
    case ItemColor::Green: return "Images/Chips/green.png";
    case ItemColor::Blue: return "Images/Chips/blue.png";
    case ItemColor::Yellow: return "Images/Chips/yellow.png";
    case ItemColor::Purple: return "Images/Chips/purple.png";
    case ItemColor::Orange: return "Images/Chips/orange.png";
    case ItemColor::Black: return "Images/Chips/black.png";
    default: return nullptr;
  }
}

// The picture of a real colour, loaded on first use; nullptr for any other
// colour and for a picture that cannot be loaded (the texture layer logs why).
std::shared_ptr<host::Sprite> ChipSprite(ItemColor color) {
  static std::shared_ptr<host::Sprite> sprites[kColors];
  static bool tried[kColors] = {};
  const int index = static_cast<int>(color);
  if (index < 0 || index >= kColors) return nullptr;
  if (!tried[index]) {
    tried[index] = true;
    if (std::shared_ptr<host::Texture2D> texture = host::Texture2D::Load(ChipImage(color)))
      sprites[index] = host::Sprite::Create(texture, static_cast<float>(texture->width()) / kChipUnits);
  }
  return sprites[index];
}

void BindBoardHooks() {
  ColorSetterSeams::paintColorSetters = [](host::GameObject& object, ItemColor color) {
    std::shared_ptr<host::Sprite> sprite = ChipSprite(color);
    if (!sprite) return;
    for (host::SpriteRenderer* r : object.GetComponentsInChildren<host::SpriteRenderer>(true)) r->SetSprite(sprite);
    for (host::ui::Image* image : object.GetComponentsInChildren<host::ui::Image>(true)) image->sprite = sprite;
  };
  ColorSetterSeams::colorSetterSprite = [](host::GameObject& object,
                                           ItemColor color) -> std::optional<std::shared_ptr<host::Sprite>> {
    if (object.GetComponentsInChildren<host::SpriteRenderer>(true).empty()) return std::nullopt;
    return ChipSprite(color);
  };
}

void AddBoardHooks(std::vector<HookState>& hooks) {
  hooks.push_back({"ColorSetterSeams::paintColorSetters", static_cast<bool>(ColorSetterSeams::paintColorSetters)});
  hooks.push_back({"ColorSetterSeams::colorSetterSprite", static_cast<bool>(ColorSetterSeams::colorSetterSprite)});
}

}  // namespace

void BindHooks() { BindBoardHooks(); }

std::vector<HookState> ProductionHooks() {
  std::vector<HookState> hooks;
  AddBoardHooks(hooks);
  return hooks;
}

}  // namespace grelm
