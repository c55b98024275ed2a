/*
 * Tells the type registry how rendering assets and components are read from XML.
 * RegisterRenderTypes is the entry point: it registers enums, then the readers for textures,
 * sprites and materials, then the components with their fields. Each reader first reports
 * attributes and elements it does not know, and gets its pictures through ReadImage, which asks
 * the cache in LoadShared. Problems become warnings on the ReadContext, and reading goes on where
 * a usable asset can still be made; otherwise the reader returns null.
 */
#include "host/render/render_clip.h"
#include "host/render/render_types.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "host/data/paths.h"
#include "host/render/camera.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/text_anchor.h"
#include "host/render/rich_text_mesh.h"
#include "host/render/text_mesh.h"
#include "host/render/texture.h"

namespace host {

namespace {

// Warns about every attribute and child element the asset form does not know;
// they are skipped, the rest is read.
void WarnUnknownParts(const pugi::xml_node& el, std::initializer_list<std::string_view> attributes,
                      std::initializer_list<std::string_view> children, ReadContext& ctx) {
  // Names are compared exactly, so an attribute spelled "Image" is reported even where "image" is
  // known.
  auto known = [](std::initializer_list<std::string_view> names, std::string_view name) {
    for (std::string_view n : names)
      if (n == name) return true;
    return false;
  };
  for (pugi::xml_attribute a : el.attributes())
    if (!known(attributes, a.name()))
      ctx.Warn(el, "unknown attribute " + std::string(a.name()) + " of <" + el.name() + ">");
  // Only element nodes are checked, so text between the children passes without a warning.
  for (pugi::xml_node child : el.children())
    if (child.type() == pugi::node_element && !known(children, child.name()))
      ctx.Warn(child, "unknown element <" + std::string(child.name()) + "> in <" + el.name() + ">");
}

// A picture named twice, by one file or by several, is loaded once while
// anything still uses it. The wrap mode is part of the texture, so a picture
// read once repeating and once clamped is two textures.
std::shared_ptr<Texture2D> LoadShared(std::string_view contentPath, TextureWrapMode wrap) {
  // The entries are weak pointers, so the cache never keeps a picture alive by itself. The map is
  // shared by all calls and no lock guards it, so calls must not overlap on several threads.
  static std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> loaded;
  // The content directory is part of the key: tests and tools switch it.
  std::string key = Paths::ContentDir().string();
  // A path cannot contain a zero byte, so it marks where the directory ends. The wrap letter after
  // it is always one character, so different combinations of directory, wrap and path cannot run
  // together into the same key: "a.png" read repeating ends in "Ra.png", read clamped in "Ca.png".
  key += '\0';
  key += wrap == TextureWrapMode::Repeat ? 'R' : 'C';
  key += contentPath;
  if (auto it = loaded.find(key); it != loaded.end())
    if (std::shared_ptr<Texture2D> texture = it->second.lock()) return texture;
  // The loader refuses paths that leave the content directory, with its own log line.
  std::shared_ptr<Texture2D> texture = Texture2D::Load(contentPath);
  // A failed load is not remembered, so the next request for the same path tries again.
  if (!texture) return nullptr;
  // The wrap mode is set before the texture enters the cache, so a later hit can return it as it
  // is.
  texture->SetWrapMode(wrap);
  // Dead entries are swept only after a successful load, which keeps the map from growing with
  // every picture ever used. An expired entry under this same key goes too, and the next line puts
  // the new one in.
  std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
  loaded[key] = texture;
  return texture;
}

// wrap="repeat" or wrap="clamp" (the default): how the picture is sampled
// outside 0..1, where a fill laid over many cells in cell units reaches.
TextureWrapMode ReadWrap(const pugi::xml_node& el, ReadContext& ctx) {
  pugi::xml_attribute wrap = el.attribute("wrap");
  // Leaving the attribute out is normal and silent; only a value that is neither word gets a
  // warning.
  if (!wrap) return TextureWrapMode::Clamp;
  const std::string_view value = wrap.value();
  if (value == "repeat") return TextureWrapMode::Repeat;
  if (value != "clamp")
    ctx.Warn(el, "the wrap '" + std::string(value) + "' of <" + el.name() + "> is not repeat or clamp; clamp is used");
  return TextureWrapMode::Clamp;
}

// The picture of image="path" (below the content directory).
std::shared_ptr<Texture2D> ReadImage(const pugi::xml_node& el, ReadContext& ctx,
                                     TextureWrapMode wrap = TextureWrapMode::Clamp) {
  pugi::xml_attribute image = el.attribute("image");
  // Both failures return null but warn differently, so callers need no warning of their own for a
  // missing picture.
  if (!image) {
    ctx.Warn(el, "<" + std::string(el.name()) + "> names its picture with image=\"path\"");
    return nullptr;
  }
  std::shared_ptr<Texture2D> texture = LoadShared(image.value(), wrap);
  if (!texture) ctx.Warn(el, "the image '" + std::string(image.value()) + "' could not be loaded");
  return texture;
}

// <field image="Images/Board/cell.png" wrap="repeat"/>
std::shared_ptr<Texture2D> ReadTexture(const pugi::xml_node& el, ReadContext& ctx) {
  WarnUnknownParts(el, {"image", "wrap"}, {}, ctx);
  // ReadWrap runs first because it is an argument, so a wrong wrap is reported even when the
  // picture then fails to load.
  return ReadImage(el, ctx, ReadWrap(el, ctx));
}

// <field image="Images/Blocks/crate.png" units="0.68"/>: the whole picture,
// pivot at its centre, `units` world units wide (or pixelsPerUnit pixels to a
// unit; neither: 100 pixels to a unit).
std::shared_ptr<Sprite> ReadSprite(const pugi::xml_node& el, ReadContext& ctx) {
  WarnUnknownParts(el, {"image", "units", "pixelsPerUnit", "border"}, {}, ctx);
  pugi::xml_attribute units = el.attribute("units");
  pugi::xml_attribute perUnit = el.attribute("pixelsPerUnit");
  // Either number could set the scale, so giving both is refused before any picture is loaded.
  if (units && perUnit) {
    ctx.Warn(el, "a sprite gives units or pixelsPerUnit, not both");
    return nullptr;
  }
  // Holds whichever number was given: a width in world units for units, a density for
  // pixelsPerUnit. With neither it stays 0 and is not used below.
  float size = 0.0f;
  // When neither attribute exists, this picks the empty perUnit handle, which tests false, and the
  // whole check is skipped.
  if (pugi::xml_attribute given = units ? units : perUnit) {
    if (!reflect::ParseFloat(given.value(), size) || !std::isfinite(size) || size <= 0.0f) {
      ctx.Warn(el, "the " + std::string(given.name()) + " '" + given.value() + "' of <" + el.name() +
                       "> is not a number above 0");
      return nullptr;
    }
  }
  std::shared_ptr<Texture2D> texture = ReadImage(el, ctx);
  if (!texture) return nullptr;
  float pixelsPerUnit = 100.0f;
  // Only the width fixes the scale and the height follows it: a picture 200 pixels wide and 100
  // high with units="2" gets 100 pixels to a unit, so it is 2 units wide and 1 high.
  if (units)
    pixelsPerUnit = static_cast<float>(texture->width()) / size;
  else if (perUnit)
    pixelsPerUnit = size;
  // A valid size can still give an unusable result: 1000 pixels over 1e-37 units exceeds the float
  // range and becomes infinite, and a picture of width 0 gives 0.
  if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) {
    ctx.Warn(el, "the sprite of <" + std::string(el.name()) + "> is too small to draw");
    return nullptr;
  }
  // The texture is moved into the sprite, so its width has to be read before this line.
  std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(texture), pixelsPerUnit);
  if (pugi::xml_attribute border = el.attribute("border")) {
    Vector4 edges;
    // All four numbers must pass together. With "4,4,-1,4" the whole border is dropped, not just
    // the third edge, and the sprite is still returned.
    if (reflect::ParseVector4(border.value(), edges) && std::isfinite(edges.x) && std::isfinite(edges.y) &&
        std::isfinite(edges.z) && std::isfinite(edges.w) && edges.x >= 0.0f && edges.y >= 0.0f &&
        edges.z >= 0.0f && edges.w >= 0.0f)
      sprite->SetBorder(edges);
    else
      ctx.Warn(el, "the border '" + std::string(border.value()) +
                       "' of a sprite is four numbers of 0 or more (left,bottom,right,top); the sprite has none");
  }
  return sprite;
}

// <field shader="Host/TwoChannel" name="Board">
//   <texture name="_MainTex" image="Images/Board/cell.png" wrap="repeat"/>
//   <color name="_Color" value="1,1,1,1"/> <float name="_Cutoff" value="0.5"/>
//   <vector name="_Offset" value="0,0,0,0"/>
// </field>
std::shared_ptr<Material> ReadMaterial(const pugi::xml_node& el, ReadContext& ctx) {
  WarnUnknownParts(el, {"shader", "name"}, {"texture", "color", "float", "vector"}, ctx);
  const Shader* shader = nullptr;
  if (pugi::xml_attribute shaderName = el.attribute("shader")) {
    // The pointer is null both for an unknown name and for no shader attribute, but only the
    // unknown name is worth a warning.
    shader = Shader::Find(shaderName.value());
    if (!shader)
      ctx.Warn(el, "no shader is named '" + std::string(shaderName.value()) + "'; the default shader is used");
  }
  auto material = std::make_shared<Material>(shader, el.attribute("name").value());
  for (pugi::xml_node child : el.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string kind = child.name();
    // Other elements were already reported above, so they are skipped silently. A new kind must be
    // added to both lists and get its own branch below, or it would be parsed as a vector.
    if (kind != "texture" && kind != "color" && kind != "float" && kind != "vector") continue;
    if (kind == "texture")
      WarnUnknownParts(child, {"name", "image", "wrap"}, {}, ctx);
    else
      WarnUnknownParts(child, {"name", "value"}, {}, ctx);
    // A missing attribute reads as an empty string, so one test covers both a missing and an empty
    // name.
    const std::string property = child.attribute("name").value();
    if (property.empty()) {
      ctx.Warn(child, "<" + kind + "> names its property with name=\"...\"");
      continue;
    }
    if (kind == "texture") {
      // ReadImage has already warned when it returns null; the property is then left unset and the
      // remaining children are still read.
      if (std::shared_ptr<Texture2D> texture = ReadImage(child, ctx, ReadWrap(child, ctx)))
        material->SetTexture(property, texture);
      continue;
    }
    const char* text = child.attribute("value").value();
    bool ok = false;
    if (kind == "float") {
      float value = 0.0f;
      // The assignment inside the condition is intended: the property is set only if parsing
      // succeeded, and ok carries the result to the shared warning below.
      if ((ok = reflect::ParseFloat(text, value))) material->SetFloat(property, value);
    } else if (kind == "color") {
      Color value;
      if ((ok = reflect::ParseColor(text, value))) material->SetColor(property, value);
    } else {
      Vector4 value;
      if ((ok = reflect::ParseVector4(text, value))) material->SetVector(property, value);
    }
    if (!ok) {
      const char* expected = kind == "float" ? "a number" : kind == "color" ? "r,g,b[,a]" : "x,y,z,w";
      ctx.Warn(child, "the value '" + std::string(text) + "' of <" + kind + " name=\"" + property + "\"> is not " +
                          expected);
    }
  }
  // The result is never null: a material whose properties all failed to parse still comes back,
  // with just its shader and name.
  return material;
}

}  // namespace

// Stands outside the unnamed namespace, unlike the readers above, so other code can register the
// anchors without the rest of the render types.
void RegisterTextAnchor(TypeRegistry& registry) {
  RegisterEnum<TextAnchor>(registry, "TextAnchor",
                           {{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
}

// Enums and assets are registered ahead of the components whose fields use them, and Renderer
// ahead of the types that name it as their base. Keep to that order when adding a type.
void RegisterRenderTypes(TypeRegistry& registry) {
  RegisterTextAnchor(registry);
  RegisterEnum<CameraClearFlags>(registry, "CameraClearFlags",
                                 {{"SolidColor", CameraClearFlags::SolidColor},
                                  {"Depth", CameraClearFlags::Depth},
                                  {"Nothing", CameraClearFlags::Nothing}});
  registry.Asset<Texture2D>("Texture2D", &ReadTexture);
  registry.Asset<Sprite>("Sprite", &ReadSprite);
  registry.Asset<Material>("Material", &ReadMaterial);
  Reflect<RenderClip>(registry, "RenderClip", "Component");
  // The strings are the registered names and are independent of the C++ members. A member can be
  // renamed freely, but changing a string changes the name that data has to use.
  Reflect<Renderer>(registry, "Renderer", "Component")
      .Field("sortingLayerID", &Renderer::sortingLayerID_)
      .Field("sortingOrder", &Renderer::sortingOrder_)
      .Field("sharedMaterial", &Renderer::sharedMaterial_);
  Reflect<TextMesh>(registry, "TextMesh", "Renderer")
      .Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("color", &TextMesh::color);
  // The two outline fields are bound to members ending in Setting, so the registered name and the
  // member differ here.
  Reflect<RichTextMesh>(registry, "RichTextMesh", "Renderer")
      .Field("text", &RichTextMesh::text)
      .Field("color", &RichTextMesh::color)
      .Field("font", &RichTextMesh::font)
      .Field("fontSize", &RichTextMesh::fontSize)
      .Field("enableAutoSizing", &RichTextMesh::enableAutoSizing)
      .Field("fontSizeMin", &RichTextMesh::fontSizeMin)
      .Field("fontSizeMax", &RichTextMesh::fontSizeMax)
      .Field("alignment", &RichTextMesh::alignment)
      .Field("enableWordWrapping", &RichTextMesh::enableWordWrapping)
      .Field("lineSpacing", &RichTextMesh::lineSpacing)
      .Field("size", &RichTextMesh::size)
      .Field("pixelsPerUnit", &RichTextMesh::pixelsPerUnit)
      .Field("outlineWidth", &RichTextMesh::outlineWidthSetting)
      .Field("outlineColor", &RichTextMesh::outlineColorSetting);
  Reflect<SpriteRenderer>(registry, "SpriteRenderer", "Renderer")
      .Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_);
  // Lists no fields of its own and only names Renderer as its base.
  Reflect<MeshRenderer>(registry, "MeshRenderer", "Renderer");
  Reflect<MeshFilter>(registry, "MeshFilter", "Component").Field("mesh", &MeshFilter::mesh_);
  // Fields are bound to the data members themselves, not to setter functions: "nearClipPlane"
  // refers to near_ and "backgroundColor" to background_.
  Reflect<Camera>(registry, "Camera", "Component")
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("aspect", &Camera::aspect_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("backgroundColor", &Camera::background_)
      .Field("clearFlags", &Camera::clearFlags_)
      .Field("cullingMask", &Camera::cullingMask_)
      .Field("depth", &Camera::depth_)
      .Field("rect", &Camera::rect_);
  // Runs last, when Renderer, Material and the other types above are already registered.
  RegisterParticleTypes(registry);
}

}  // namespace host
