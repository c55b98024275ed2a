/*
 * Keeps the process-wide table of named shaders and the property lookups of materials. Materials
 * hold plain pointers into that table, which stay valid because entries are never removed and the
 * deque does not move them. Typed getters go through Find and turn a missing value into a fixed
 * default.
 */
#include "host/render/material.h"

#include <deque>

#include "host/core/log.h"

namespace host {
namespace {

// A deque keeps addresses stable as names are added.
std::deque<Shader>& Shaders() {
  // Built on first use. The first entry is what Shader::Default returns, so its position matters.
  static std::deque<Shader> shaders = {
      {"Host/Sprite", BlendMode::Alpha},
      {"Host/Opaque", BlendMode::Opaque},
      {"Host/Premultiplied", BlendMode::Premultiplied},
      {"Host/Additive", BlendMode::Additive},
      {"Host/Multiply", BlendMode::Multiply},
      {"Host/TwoChannel", BlendMode::Alpha, ShadeMode::TwoChannel},
  };
  return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : Shaders())
    if (s.name_ == name) return &s;
  return nullptr;
}

const Shader& Shader::Register(std::string name, BlendMode blend, ShadeMode shade, PixelProgram program) {
  for (Shader& s : Shaders()) {
    if (s.name_ == name) {
      // Changed in place, so materials already pointing at this shader take on the new behaviour
      // without being touched.
      s.blend_ = blend;
      s.shade_ = shade;
      s.program_ = std::move(program);
      return s;
    }
  }
  return Shaders().emplace_back(std::move(name), blend, shade, std::move(program));
}

const Shader& Shader::Default() { return Shaders().front(); }

// Find matches the stored kind exactly: a name set as a Color reads as 0 here, not as one of its
// channels.
float MaterialProperties::GetFloat(const std::string& name) const { return Find<float>(name).value_or(0.0f); }
Color MaterialProperties::GetColor(const std::string& name) const { return Find<Color>(name).value_or(Color::Clear()); }
Vector4 MaterialProperties::GetVector(const std::string& name) const {
  return Find<Vector4>(name).value_or(Vector4::Zero());
}
std::shared_ptr<Texture2D> MaterialProperties::GetTexture(const std::string& name) const {
  return Find<std::shared_ptr<Texture2D>>(name).value_or(nullptr);
}

Material::Material(const Shader* shader, std::string name)
    : name_(std::move(name)), shader_(shader ? shader : &Shader::Default()) {
  MaterialProperties::SetColor("_Color", Color::White());
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
  const Shader* shader = Shader::Find(shaderName);
  // Only logged: the null pointer goes on to the constructor, which puts the default shader in its
  // place.
  if (!shader) Log::Warning("Material: Create: no shader named \"" + std::string(shaderName) + "\"");
  return std::make_shared<Material>(shader, std::move(name));
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
  // One instance for all callers, so a property set on it shows wherever it is used.
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(&Shader::Default(), "Sprites-Default");
  return material;
}

void Material::SetTextureScale(const std::string& name, const Vector2& scale) {
  // The offset in z and w survives a change of scale: (1, 1, 0.5, 0) with scale (2, 3) becomes (2,
  // 3, 0.5, 0). Without an earlier vector the offset is 0.
  const std::optional<Vector4> was = Find<Vector4>(name + "_ST");
  SetVector(name + "_ST", Vector4(scale.x, scale.y, was ? was->z : 0.0f, was ? was->w : 0.0f));
}

Vector2 Material::GetTextureScale(const std::string& name) const {
  const std::optional<Vector4> st = Find<Vector4>(name + "_ST");
  return st ? Vector2(st->x, st->y) : Vector2(1.0f, 1.0f);
}

}  // namespace host
