#pragma once

namespace ActionEnums {
// Which properties a framework sprite link carries over, and how. The
// story's sprite actions choose them too; the framework owns them.
struct FSMSpriteInfosEnum {
  enum class InfoSelector : int {
    Position = 2,
    Rotation = 4,
    Scale = 8,
    Transparency = 16,
    Colors = 32,
    MoveAndRotate = 6,
    Transform = 14,
    ColorsAndTransparency = 48,
    All = 62,
    TransformAndTransparency = 30
  };
  enum class ModifierSelector : int { Set = 0, Add = 1, Sub = 2, Multiply = 3, Divide = 4, Transform = 5, TransformBack = 6 };
};
}  // namespace ActionEnums
