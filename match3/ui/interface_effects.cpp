/*
 * Implements visual helpers for interface elements. The gradient and the outline take an element's
 * triangles as a flat vertex list, change it and write it back, each working in a static buffer
 * shared by its instances. The particle graphic builds its own mesh from a particle system, and
 * its Update asks for a redraw while that system is alive. The remaining components keep an
 * animated graphic refreshed or set material values once, and the property setters report whether
 * a value changed so that callers redraw only when needed.
 */
#include "match3/ui/interface_effects.h"

#include <cmath>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/math/mathf.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/ui/rect_transform.h"
#include "match3/ui/c_panel.h"

using host::ui::UIVertex;

// Finds the extent of the vertices along one axis and colours each vertex by its place in it. The
// old vertex colour is replaced, alpha included.
void UIGradient::ModifyMesh(host::ui::VertexHelper& vh) {
  if (!IsActive()) return;
  vh.GetUIVertexStream(list);
  if (list.empty()) return;
  const bool horizontal = GradientType == Type::Horizontal;
  auto along = [horizontal](const UIVertex& v) { return horizontal ? v.position.x : v.position.y; };
  float lo = along(list[0]);
  float hi = lo;
  for (const UIVertex& v : list) {
    lo = host::Mathf::Min(lo, along(v));
    hi = host::Mathf::Max(hi, along(v));
  }
  // Positions grow upwards, so a vertical gradient starts from EndColor at the bottom and reaches
  // StartColor at the top.
  const host::Color32 from(horizontal ? StartColor : EndColor);
  const host::Color32 to(horizontal ? EndColor : StartColor);
  // Vertices all on one line across the gradient have no spread: they take
  // the first colour instead of dividing by zero.
  const float spread = hi - lo;
  for (UIVertex& v : list) {
    // Offset moves the blend along the axis: with 0.5, a vertex in the middle gets 0 and one at
    // the far end gets 0.5.
    const float t = spread > 0.0f ? (along(v) - lo) / spread - Offset : 0.0f;
    v.color = host::Color32::Lerp(from, to, t);
  }
  vh.AddUIVertexTriangleStream(list);
}

// One buffer serves all outlines and is never freed. It holds its contents for the length of one
// ModifyMesh call.
std::vector<UIVertex>& UIOutline2::List() {
  static std::vector<UIVertex>* list = [] {
    auto* l = new std::vector<UIVertex>();
    l->reserve(1000);
    return l;
  }();
  return *list;
}

// Unit vectors evenly spread round the circle, worked out once per count and kept. For 4 they are
// right, up, left and down. The returned reference stays valid when other counts are added,
// because a std::map does not move its entries.
const std::vector<host::Vector2>& UIOutline2::Directions(int count) {
  auto it = angles.find(count);
  if (it != angles.end()) return it->second;
  std::vector<host::Vector2> directions;
  for (int i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * 2.0f * host::Mathf::PI / static_cast<float>(count);
    directions.emplace_back(host::Mathf::Cos(a), host::Mathf::Sin(a));
  }
  return angles.emplace(count, std::move(directions)).first->second;
}

void UIOutline2::ModifyMesh(host::ui::VertexHelper& vh) {
  if (!IsActive() || sides <= 0) return;
  const std::vector<host::Vector2>& directions = Directions(sides);
  std::vector<UIVertex>& list = List();
  vh.GetUIVertexStream(list);
  const int n = static_cast<int>(list.size());
  if (list.capacity() < static_cast<size_t>(sides) * static_cast<size_t>(n))
    list.reserve(static_cast<size_t>(sides) * static_cast<size_t>(n));
  const host::Color32 color(effectColor);
  for (int i = 0; i < sides; ++i) {
    const host::Vector2 shift = effectDistance + directions[static_cast<size_t>(i)] * outlineSize;
    // Each pass turns the current last n vertices into a shifted, coloured copy and appends the
    // untouched ones after them. The next pass therefore starts n further on, and the element
    // itself ends up last, drawn over its outline.
    ApplyShadow(list, color, i * n, (i + 1) * n, shift.x, shift.y);
  }
  vh.AddUIVertexTriangleStream(list);
}

void UIParticleSystem::SetOverrideSprite(std::shared_ptr<host::Sprite> sprite) {
  if (SetPropertyUtility::SetClass(m_OverrideSprite, sprite)) SetAllDirty();
}

void UIParticleSystem::SetSprite(std::shared_ptr<host::Sprite> sprite) {
  if (SetPropertyUtility::SetClass(m_Sprite, sprite)) SetAllDirty();
}

// The sprite's texture comes first, then the material's main texture, then plain white, so there
// is always something to draw with.
std::shared_ptr<host::Texture2D> UIParticleSystem::mainTexture() const {
  if (const std::shared_ptr<host::Sprite>& s = overrideSprite()) return s->texture();
  if (material) {
    if (std::shared_ptr<host::Texture2D> t = material->GetTexture("_MainTex")) return t;
  }
  return host::Texture2D::White();
}

void UIParticleSystem::Awake() { pSystem = GetComponent<host::ParticleSystem>(); }

void UIParticleSystem::OnEnable() {
  if (!clearOnEnable) return;
  for (host::ParticleSystem* p : GetComponentsInChildren<host::ParticleSystem>(true)) p->Clear();
}

void UIParticleSystem::Update() {
  if (host::ParticleSystem* p = pSystem.get(); p != nullptr && p->IsAlive()) SetVerticesDirty();
}

// Rebuilds the whole mesh from the current particles. Positions and sizes are fractions of the
// rectangle: in one 100 wide, a particle at x 0.5 is drawn 50 from the origin.
void UIParticleSystem::GenerateMesh(host::ui::VertexHelper& vh) {
  vh.Clear();
  host::ParticleSystem* p = pSystem.get();
  if (p == nullptr) return;
  host::Vector2 extent(1.0f, 1.0f);
  if (const host::ui::RectTransform* rect = rectTransform()) extent = {rect->rect().width, rect->rect().height};
  int k = 0;
  for (const host::ParticleSystem::Particle& particle : p->particles()) {
    const host::Color32 color(particle.color);
    const float r = particle.rotation * host::Mathf::PI / 180.0f;
    const float c = host::Mathf::Cos(r);
    const float s = host::Mathf::Sin(r);
    for (size_t j = 0; j < quad.size(); ++j) {
      const host::Vector2 q = quad[j];
      // Turns the corner counter-clockwise about the particle's centre. This has to happen before
      // the size and position are applied, or the particle would swing round the origin.
      host::Vector2 at(q.x * c - q.y * s, q.x * s + q.y * c);
      at = at * particle.size + host::Vector2(particle.position.x, particle.position.y);
      vh.AddVert({at.x * extent.x, at.y * extent.y, 0.0f}, color, uv[j]);
    }
    // Four vertices were added per particle, so particle k owns indices 4k to 4k+3. The two
    // triangles share the diagonal from its first to its third corner.
    vh.AddTriangle(4 * k, 4 * k + 1, 4 * k + 2);
    vh.AddTriangle(4 * k, 4 * k + 2, 4 * k + 3);
    ++k;
  }
}

void UIAnimationIssue::Awake() {
  anim = GetComponentInParent<host::Animation>();
  panel = GetComponentInParent<CPanel>();
  graphic = GetComponent<host::ui::Graphic>();
}

void UIAnimationIssue::Update() {
  // Either source may be absent; one that is playing is enough.
  const bool playing = (anim && anim->isPlaying()) || (panel && panel->isPlaying());
  host::ui::Graphic* g = graphic.get();
  if (!playing || g == nullptr) return;
  if (vertices) g->SetVerticesDirty();
  if (layout) g->SetLayoutDirty();
  if (material) g->SetMaterialDirty();
}

void HSVSprite::Awake() {
  if (auto* renderer = GetComponent<host::Renderer>()) {
    const std::shared_ptr<host::Material>& m = renderer->material();
    if (m) {
      m->SetFloat("_Hue", hue);
      m->SetFloat("_Saturation", saturation);
      m->SetFloat("_Value", value);
    }
  }
  // Runs whether or not a material was found, so the component never outlives its one use.
  host::Object::Destroy(this);
}

// Compares the channels exactly, without a tolerance.
bool SetPropertyUtility::SetColor(host::Color& current, const host::Color& next) {
  if (current.r == next.r && current.g == next.g && current.b == next.b && current.a == next.a) return false;
  current = next;
  return true;
}
