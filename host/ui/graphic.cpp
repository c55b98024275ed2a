/*
 * Gives graphics their shared lookups and drawing inputs: rect, canvas, material and vertex
 * colour, with defaults where a graphic sets none of its own.
 */
#include "host/ui/graphic.h"

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  Canvas* top = nullptr;
  // Climbs to the root without stopping at the first match, so nested canvases yield the outermost
  // one.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) top = c;
  return top;
}

const Material& Graphic::materialForRendering() const {
  return material ? *material : *Material::DefaultSprite();
}

bool Graphic::IsRaycastLocationValid(const Vector2& local) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(local);
}

void Graphic::ApplyMaterial(RenderGeometry& out, std::shared_ptr<Texture2D> texture) const {
  const Material& m = materialForRendering();
  out.shader = &m.shader();
  // The caller's texture wins over the material's own.
  out.mainTexture = texture ? std::move(texture) : m.mainTexture();
  out.tint = m.Find<Color>("_Color").value_or(Color::White());
}

Color Graphic::VertexColor(const DrawContext& context) const {
  // Fades by multiplying: a colour alpha of 0.5 under a context alpha of 0.5 gives 0.25.
  return Color(color.r, color.g, color.b, color.a * context.alpha);
}

}  // namespace host::ui
