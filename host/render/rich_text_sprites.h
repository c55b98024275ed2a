#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/render/texture.h"

namespace host {

// The pictures that rich-text sprite tags name. They come from one sprite
// sheet: the text resource "Text/Sprites" (content/Resources/Text/Sprites.xml)
// names the sheet's image by content path and each sprite's pixel rectangle
// on it, counted from the image's top left:
//
//   <spriteSheet image="Images/Text/sprites.png">
//     <sprite name="Gem" x="0" y="0" width="64" height="64"/>
//   </spriteSheet>
//
// A name the sheet lacks is looked for as its own picture,
// content/Images/Text/<name>.png.
class RichTextSprites {
 public:
  static constexpr std::string_view kSheetResource = "Text/Sprites";
  static constexpr std::string_view kPictureFolder = "Images/Text/";

  struct Picture {
    std::shared_ptr<Texture2D> image;
    // The sprite's pixels on the image, in texture rows (row 0 the bottom).
    int x = 0, y = 0, width = 0, height = 0;
  };

  // The picture named, or nullopt when neither the sheet nor a picture file
  // has it. The sheet is read once per content directory.
  static std::optional<Picture> Find(std::string_view name);
  static void ResetForTests();
};

}  // namespace host
