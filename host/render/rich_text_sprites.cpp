/*
 * Finds the picture for a sprite tag's name, first in the sprite sheet and then as an image of its
 * own in the picture folder. The sheet is read at the first request and kept in one static object;
 * a changed content directory makes Find read it again.
 */
#include "host/render/rich_text_sprites.h"

#include <pugixml.hpp>

#include <map>

#include "host/core/log.h"
#include "host/data/paths.h"
#include "host/data/resources.h"

namespace host {

namespace {

struct Sheet {
  std::filesystem::path contentDir;
  bool read = false;
  std::shared_ptr<Texture2D> image;
  std::map<std::string, RichTextSprites::Picture, std::less<>> sprites;
};

Sheet& Loaded() {
  static Sheet sheet;
  return sheet;
}

void Read(Sheet& sheet) {
  sheet = Sheet{};
  sheet.contentDir = Paths::ContentDir();
  // Set before anything can fail, so a missing or broken sheet is not read again for each name.
  sheet.read = true;
  const std::optional<TextAsset> asset = Resources::LoadText(RichTextSprites::kSheetResource);
  if (!asset) return;
  pugi::xml_document doc;
  if (!doc.load_string(asset->text.c_str())) {
    Log::Error("RichTextSprites: Find: the sprite sheet \"" + std::string(RichTextSprites::kSheetResource) +
               "\" is not XML");
    return;
  }
  const pugi::xml_node root = doc.child("spriteSheet");
  sheet.image = Texture2D::Load(root.attribute("image").as_string());
  if (!sheet.image) return;
  for (const pugi::xml_node node : root.children("sprite")) {
    const std::string name = node.attribute("name").as_string();
    RichTextSprites::Picture p;
    p.image = sheet.image;
    p.x = node.attribute("x").as_int(-1);
    p.width = node.attribute("width").as_int(0);
    p.height = node.attribute("height").as_int(0);
    const int top = node.attribute("y").as_int(-1);
    // The sheet counts y from the top, the texture from the bottom: in an image 128 high, y 0 and
    // height 32 give row 96. A missing y reads as -1 and is refused below.
    p.y = sheet.image->height() - top - p.height;
    if (name.empty() || p.x < 0 || top < 0 || p.width <= 0 || p.height <= 0 ||
        p.x + p.width > sheet.image->width() || p.y < 0) {
      Log::Warning("RichTextSprites: Find: sprite \"" + name + "\" of the sprite sheet lies outside its image; skipped");
      continue;
    }
    // A repeated name keeps the later sprite.
    sheet.sprites[name] = p;
  }
}

}  // namespace

std::optional<RichTextSprites::Picture> RichTextSprites::Find(std::string_view name) {
  Sheet& sheet = Loaded();
  if (!sheet.read || sheet.contentDir != Paths::ContentDir()) Read(sheet);
  if (const auto it = sheet.sprites.find(name); it != sheet.sprites.end()) return it->second;
  std::shared_ptr<Texture2D> own = Texture2D::Load(std::string(kPictureFolder) + std::string(name));
  if (!own) return std::nullopt;
  Picture p;
  // The size is read before own is moved away.
  p.width = own->width();
  p.height = own->height();
  p.image = std::move(own);
  return p;
}

void RichTextSprites::ResetForTests() { Loaded() = Sheet{}; }

}  // namespace host
