#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/ui/mesh_effect.h"

namespace host {
class Animation;
class ParticleSystem;
class Sprite;
class Texture2D;
}  // namespace host
class CPanel;

// A two-colour gradient over an interface element, replacing its vertex colours.
class UIGradient : public host::ui::BaseMeshEffect {
 public:
  enum class Type : int { Vertical = 0, Horizontal = 1 };

  Type GradientType = Type::Vertical;
  float Offset = 0.0f;
  host::Color StartColor = host::Color::White();
  host::Color EndColor = host::Color::Black();

  void ModifyMesh(host::ui::VertexHelper& vh) override;

 private:
  static inline std::vector<host::ui::UIVertex> list;
};

// An outline made of shifted copies of the element in every direction of a
// regular polygon, drawn behind it.
class UIOutline2 : public host::ui::Shadow {
 public:
  float outlineSize = 0.1f;
  int sides = 9;

  void ModifyMesh(host::ui::VertexHelper& vh) override;
  static const std::vector<host::Vector2>& Directions(int sides);

 private:
  static std::vector<host::ui::UIVertex>& List();
  static inline std::map<int, std::vector<host::Vector2>> angles;
};

// Draws the particles of the particle system on its object inside the
// interface, one quad each.
class UIParticleSystem : public host::ui::MaskableGraphic {
 public:
  bool clearOnEnable = true;

  const std::shared_ptr<host::Sprite>& overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
  void SetOverrideSprite(std::shared_ptr<host::Sprite> sprite);
  const std::shared_ptr<host::Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<host::Sprite> sprite);
  std::shared_ptr<host::Texture2D> mainTexture() const override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  void OnPopulateMesh(host::ui::VertexHelper& vh) override { GenerateMesh(vh); }

 private:
  void GenerateMesh(host::ui::VertexHelper& vh);

  host::Ref<host::ParticleSystem> pSystem;
  std::shared_ptr<host::Sprite> m_OverrideSprite;
  std::shared_ptr<host::Sprite> m_Sprite;
  std::array<host::Vector2, 4> quad{host::Vector2(-0.5f, 0.5f), host::Vector2(-0.5f, -0.5f),
                                    host::Vector2(0.5f, -0.5f), host::Vector2(0.5f, 0.5f)};
  std::array<host::Vector2, 4> uv{host::Vector2(0, 1), host::Vector2(0, 0), host::Vector2(1, 0), host::Vector2(1, 1)};
};

// Keeps an element redrawing while its clip or its panel's clip plays.
class UIAnimationIssue : public host::Component {
 public:
  bool vertices = true;
  bool layout = false;
  bool material = false;

  void Awake() override;
  void Update() override;

 private:
  host::Ref<host::Animation> anim;
  host::Ref<CPanel> panel;
  host::Ref<host::ui::Graphic> graphic;
};

// Sets hue, saturation and value on the renderer's material once, then goes.
class HSVSprite : public host::Component {
 public:
  float hue = 0.0f;
  float saturation = 1.0f;
  float value = 1.0f;

  void Awake() override;
};

class SetPropertyUtility {
 public:
  // False (nothing stored) for an equal colour.
  static bool SetColor(host::Color& current, const host::Color& next);
  // False for two empties or an equal value.
  template <class T>
  static bool SetClass(std::shared_ptr<T>& current, const std::shared_ptr<T>& next) {
    if ((!current && !next) || (current && current == next)) return false;
    current = next;
    return true;
  }
};
