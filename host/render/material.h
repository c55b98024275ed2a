#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector4.h"
#include "host/render/pixel_shader.h"
#include "host/render/texture.h"

namespace host {

// How the software renderer combines a shaded pixel (src, straight alpha)
// with the image under it (dst):
//   Opaque         dst = src, alpha ignored (written as 1)
//   Alpha          dst = src * a + dst * (1 - a)
//   Premultiplied  dst = src + dst * (1 - a)      (src colour already times a)
//   Additive       dst = dst + src * a
//   Multiply       dst = dst * lerp(1, src, a)
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };

// Which texture a pixel is taken from.
//   MainTexture  "_MainTex" at texture channel 0
//   TwoChannel   "_MainTex" at channel 0 for vertices whose channel 1 has
//                x < 0, else "_SecondTex" at channel 1 (fill plus frame
//                atlas in one mesh)
enum class ShadeMode { MainTexture, TwoChannel };

// A shader is a name for a fixed pipeline: a blend mode and a shade mode.
// The host knows these names from the start:
//   "Host/Sprite"         Alpha,          MainTexture   (the default of renderers)
//   "Host/Opaque"         Opaque,         MainTexture
//   "Host/Premultiplied"  Premultiplied,  MainTexture
//   "Host/Additive"       Additive,       MainTexture
//   "Host/Multiply"       Multiply,       MainTexture
//   "Host/TwoChannel"     Alpha,          TwoChannel
// The game adds its own names with Register. A shader with a pixel program
// shades each pixel by it (pixel_shader.h) instead of the texture times the
// colour; its shade mode is then unused.
class Shader {
 public:
  Shader(std::string name, BlendMode blend, ShadeMode shade = ShadeMode::MainTexture, PixelProgram program = {})
      : name_(std::move(name)), blend_(blend), shade_(shade), program_(std::move(program)) {}

  const std::string& name() const { return name_; }
  BlendMode blendMode() const { return blend_; }
  ShadeMode shadeMode() const { return shade_; }
  // Empty for the plain texture times colour.
  const PixelProgram& pixelProgram() const { return program_; }

  // The shader of this name, or nullptr when no shader has it.
  static const Shader* Find(std::string_view name);
  // Adds a name (or changes all that a name does, its program included).
  // Shaders live as long as the program. Main thread only.
  static const Shader& Register(std::string name, BlendMode blend, ShadeMode shade = ShadeMode::MainTexture,
                                PixelProgram program = {});
  static const Shader& Default();

 private:
  std::string name_;
  BlendMode blend_;
  ShadeMode shade_;
  PixelProgram program_;
};

// Named values a shader reads: floats, colours, vectors and textures.
class MaterialProperties {
 public:
  using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture2D>>;

  void SetFloat(const std::string& name, float value) { values_[name] = value; }
  void SetColor(const std::string& name, const Color& value) { values_[name] = value; }
  void SetVector(const std::string& name, const Vector4& value) { values_[name] = value; }
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> value) { values_[name] = std::move(value); }

  // Missing (or of another kind): 0, clear black, zero, nullptr.
  float GetFloat(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  Vector4 GetVector(const std::string& name) const;
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;

  bool HasProperty(const std::string& name) const { return values_.count(name) != 0; }
  template <class V>
  std::optional<V> Find(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const V* v = std::get_if<V>(&it->second)) return *v;
    return std::nullopt;
  }
  // Takes every value of `other`, replacing values of the same name.
  void Merge(const MaterialProperties& other) {
    for (const auto& [name, value] : other.values_) values_.insert_or_assign(name, value);
  }
  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

// A shader and its property values. A new material has "_Color" white.
class Material : public MaterialProperties {
 public:
  // A null shader is taken as Shader::Default().
  explicit Material(const Shader* shader = nullptr, std::string name = "");
  // Finds the shader by name; an unknown name gives the default shader and a log line.
  static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = "");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Shader& shader() const { return *shader_; }
  void SetShader(const Shader* shader) { shader_ = shader ? shader : &Shader::Default(); }

  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { MaterialProperties::SetColor("_Color", c); }
  using MaterialProperties::SetColor;
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  // How many times the texture of that name repeats across a mesh's uv
  // range (kept as the vector "<name>_ST", scale then offset); (1, 1) unset.
  void SetTextureScale(const std::string& name, const Vector2& scale);
  Vector2 GetTextureScale(const std::string& name) const;

  // The sprites' shared default material.
  static const std::shared_ptr<Material>& DefaultSprite();

 private:
  std::string name_;
  const Shader* shader_;
};

// Per-renderer overrides of material properties: a renderer with a block
// reads each property from the block first, then from its material, so many
// renderers can share one material.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace host
