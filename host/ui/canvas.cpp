/*
 * Sizes and places canvases, gathers the graphics below them, and uses that one list for both
 * drawing and hit tests. A root canvas fits itself to the screen or to its camera's rectangle; a
 * nested one keeps its own rectangle and only lays out what is below it. CollectGraphics brings
 * the layout up to date, then walks the tree into entries with their matrix and group state.
 * RenderOverlay draws the entries in order and Raycast tests them in reverse, both through
 * WorldToPixels, so what is hit matches what is seen.
 */
#include "host/ui/canvas.h"

#include <cmath>
#include <utility>

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/render/rasterizer.h"
#include "host/ui/canvas_group.h"
#include "host/ui/canvas_scaler.h"
#include "host/ui/mesh_effect.h"
#include "host/ui/graphic.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

namespace {

// Passed by value down the tree, so a group affects its own subtree and not its siblings.
struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

void ApplyGroups(const GameObject& object, GroupState& state) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    // Alphas multiply: a group of 0.5 inside another of 0.5 leaves 0.25. Blocking, once off,
    // cannot be turned on again further down.
    state.alpha *= group->alpha;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
}

// Visits a parent before its children and children by index, so later entries lie on top of
// earlier ones. An inactive object drops its whole subtree. The matrix is built up on the way
// down, one local transform per level.
void Collect(const Transform& t, const Matrix4x4& toWorld, GroupState state, std::vector<Canvas::Entry>& out) {
  const GameObject& object = t.gameObject();
  if (!object.activeInHierarchy()) return;
  ApplyGroups(object, state);
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->enabled()) out.push_back({g, toWorld, state.alpha, state.blocksRaycasts});
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform& child = t.GetChild(i);
    Collect(child, toWorld * Matrix4x4::TRS(child.localPosition(), child.localRotation(), child.localScale()), state,
            out);
  }
}

// The local units of a graphic to pixels, and the pixels one unit spans.
float PixelsPerUnit(const Matrix4x4& m) { return std::sqrt(std::fabs(m.m00 * m.m11 - m.m01 * m.m10)); }

// The point in the plane of local units that `m` maps to pixels, by its
// 2 x 2 part and translation; false for a plane seen edge on.
bool PixelsToLocal(const Matrix4x4& m, const Vector2& pixels, Vector2& local) {
  const float det = m.m00 * m.m11 - m.m01 * m.m10;
  if (!std::isfinite(det) || det == 0.0f) return false;
  const float dx = pixels.x - m.m03, dy = pixels.y - m.m13;
  // Inverts the 2 x 2 part. With a scale of 2 and a translation of 10 in x, pixel 30 gives dx = 20
  // and det = 4, so the local x is 2 * 20 / 4 = 10.
  local = Vector2((m.m11 * dx - m.m01 * dy) / det, (m.m00 * dy - m.m10 * dx) / det);
  return true;
}

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

GameObject& RaycastResult::gameObject() const { return graphic->gameObject(); }

// Any canvas on an ancestor makes this one nested, whether that canvas is enabled or not.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  // Overwritten at each canvas met on the way up, so the outermost one remains, or this one if
  // there is none.
  Canvas* top = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) top = c;
  return top;
}

// Null also when the camera is missing or inactive; the canvas then behaves as one laid straight
// over the screen.
Camera* Canvas::renderCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* camera = worldCamera.get();
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

const Camera* Canvas::overlayCamera() const { return renderCamera(); }

float Canvas::referencePixelsPerUnit() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float value = scaler ? scaler->referencePixelsPerUnit : 100.0f;
  // A scaler's zero, negative or non-finite value falls back to 100, so callers can divide by the
  // result.
  return std::isfinite(value) && value > 0.0f ? value : 100.0f;
}

// Returns false for an empty or non-finite area; Place then keeps the previous layout.
bool Canvas::ScreenSize(Vector2& size, Rect& pixels) const {
  if (const Camera* camera = renderCamera()) {
    pixels = camera->pixelRect();
  } else {
    pixels = Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  }
  size = pixels.Size();
  return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f;
}

void Canvas::SetDriven(bool driven) {
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->drivenByCanvas_ = driven;
}

void Canvas::UpdateLayout() { Place(true); }

void Canvas::Update() { Place(false); }

// Does the work of both Update and UpdateLayout. Without force, the layout below is redone only
// when something it depends on has changed.
void Canvas::Place(bool force) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  if (!isRootCanvas()) {
    SetDriven(false);
    const Rect parent = rt->ParentRect();
    // The parent's rectangle is compared as well, because it can change without a change inside
    // this subtree.
    if (force || !laidOut_ || transform().subtreeChangedAt() > laidOutAt_ || parent != parentRect_)
      LayOutBelow(*rt);
    parentRect_ = parent;
    return;
  }
  Vector2 size;
  Rect pixels;
  if (!ScreenSize(size, pixels)) return;
  CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float scale = scaler ? scaler->ScaleFor(size) : 1.0f;
  if (!std::isfinite(scale) || scale <= 0.0f) return;
  scaleFactor_ = scale;

  const Vector2 centre(0.5f, 0.5f);
  // Size in canvas units: 1920 x 1080 pixels at a scale of 2 make 960 x 540 units.
  const Vector2 own = size / scale;
  // The canvas's own rectangle is all the layout below depends on from here.
  const bool resized = !rt->drivenByCanvas_ || !rt->anchorMin_.Equals(centre) || !rt->anchorMax_.Equals(centre) ||
                       !rt->pivot_.Equals(centre) || !rt->anchoredPosition_.Equals(Vector2()) ||
                       !rt->sizeDelta_.Equals(own);
  rt->drivenByCanvas_ = true;
  rt->anchorMin_ = rt->anchorMax_ = rt->pivot_ = centre;
  rt->anchoredPosition_ = Vector2();
  rt->sizeDelta_ = own;
  // Written past the element's setters: what keeps rectangles of the tree
  // learns of it as of a setter's change.
  if (resized) rt->transform().MarkSubtreeChanged();

  // Without a camera, world units are screen pixels, so the canvas sits at the centre of the pixel
  // rectangle.
  Vector3 position(pixels.Center().x, pixels.Center().y, 0.0f);
  Quaternion rotation = Quaternion::Identity();
  float worldPerUnit = scale;
  if (const Camera* camera = renderCamera()) {
    const Transform& ct = camera->transform();
    rotation = ct.rotation();
    position = ct.position() + rotation * Vector3(0.0f, 0.0f, planeDistance);
    // The camera shows twice its orthographic size over the height in pixels. With size 5, height
    // 1000 and scale 2 a unit is 2 * 2 * 5 / 1000 = 0.02, and the 500 units of canvas height fill
    // the 10 world units in view.
    worldPerUnit = scale * 2.0f * camera->orthographicSize() / pixels.height;
  }
  Transform& t = transform();
  // Position, rotation and scale are written only if they differ, so a canvas at rest leaves its
  // transform alone.
  if (!Same(t.position(), position)) t.SetPosition(position);
  if (!t.rotation().Equals(rotation)) t.SetRotation(rotation);
  Vector3 local = Vector3::One() * worldPerUnit;
  if (const Transform* parent = t.parent()) {
    const Vector3 p = parent->lossyScale();
    // Divides out the parent's scale so that the world scale comes out as intended: 0.02 under a
    // parent of scale 2 becomes 0.01. An axis with a parent scale of zero is left undivided.
    local = {p.x != 0.0f ? local.x / p.x : local.x, p.y != 0.0f ? local.y / p.y : local.y,
             p.z != 0.0f ? local.z / p.z : local.z};
  }
  if (!Same(t.localScale(), local)) t.SetLocalScale(local);
  if (force || resized || !laidOut_ || t.subtreeChangedAt() > laidOutAt_) LayOutBelow(*rt);
}

void Canvas::LayOutBelow(RectTransform& rt) {
  rt.ForceUpdateRectTransforms();
  laidOut_ = true;
  // Read after the update, so that changes stamped while laying out do not count as newer and
  // cause another layout next time.
  laidOutAt_ = Transform::changeClock();
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* canvas : Object::FindObjectsOfType<Canvas>())
    if (canvas->enabled() && canvas->isRootCanvas()) canvas->UpdateLayout();
}

std::vector<Canvas::Entry> Canvas::CollectGraphics() {
  // Comes first because the matrices taken below depend on the canvas's current place and size.
  Place(false);
  std::vector<Entry> entries;
  GroupState state;
  // Groups above the canvas count too; Collect starts at the canvas itself and would miss them.
  for (const Transform* t = transform().parent(); t; t = t->parent()) ApplyGroups(t->gameObject(), state);
  Collect(transform(), transform().localToWorldMatrix(), state, entries);
  return entries;
}

Matrix4x4 Canvas::WorldToPixels(int width, int height, int scale) const {
  const Camera* camera = renderCamera();
  if (!camera) {
    const float s = static_cast<float>(scale);
    // World units are already pixels here, so only the scale of the target remains to be applied.
    return Matrix4x4::Scale(Vector3(s, s, 1.0f));
  }
  // The camera's orthographic view of a target of that size, as the
  // rasteriser projects it.
  const Rect view = camera->PixelRectIn(width, height);
  const float halfH = camera->orthographicSize();
  const float halfW = halfH * camera->AspectIn(view);
  const Transform& ct = camera->transform();
  const Vector3 centre(view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0.0f);
  // Pixels per world unit on each axis: a view 600 high with a half height of 5 gives 60. A zero
  // extent gives 0, which PixelsToLocal later refuses as a plane it cannot invert.
  const Vector3 stretch(halfW != 0.0f ? view.width / (2.0f * halfW) : 0.0f,
                        halfH != 0.0f ? view.height / (2.0f * halfH) : 0.0f, 1.0f);
  // Read from right to left: move the camera to the origin, undo its rotation, stretch to pixels,
  // then shift to the centre of the view.
  return Matrix4x4::Translate(centre) * Matrix4x4::Scale(stretch) *
         Matrix4x4::Rotate(Quaternion::Inverse(ct.rotation())) * Matrix4x4::Translate(-ct.position());
}

void Canvas::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& hits) {
  // A nested canvas adds no hits, since the walk from its root already covers its graphics.
  if (!isRootCanvas()) return;
  const std::vector<Entry> entries = CollectGraphics();
  const Matrix4x4 toPixels = WorldToPixels(Screen::Width(), Screen::Height(), 1);
  // Backwards through the drawing order, so the topmost graphic comes first in hits.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    // The point back in the graphic's plane: its local x, y map to pixels
    // by the 2 x 2 part of the matrix and its translation.
    Vector2 local;
    if (!PixelsToLocal(toPixels * it->localToWorld, screenPoint, local)) continue;
    if (it->graphic->IsRaycastLocationValid(local)) hits.push_back({it->graphic, this, screenPoint});
  }
}

float Canvas::ScreenPixelsPerUnit(const Transform& below) const {
  return PixelsPerUnit(WorldToPixels(Screen::Width(), Screen::Height(), 1) * below.localToWorldMatrix());
}

// Finds the nearest canvas from the element itself upwards, then uses its root, whose camera
// decides the projection. False if there is no canvas above or the plane is seen edge on; local is
// then not written.
bool ScreenPointToLocalPoint(const Transform& below, const Vector2& screenPoint, Vector2& local) {
  Canvas* canvas = nullptr;
  for (const Transform* t = &below; t && canvas == nullptr; t = t->parent()) canvas = t->gameObject().GetComponent<Canvas>();
  if (canvas == nullptr) return false;
  const Matrix4x4 toPixels = canvas->rootCanvas()->WorldToPixels(Screen::Width(), Screen::Height(), 1);
  return PixelsToLocal(toPixels * below.localToWorldMatrix(), screenPoint, local);
}

// Lists canvases camera by camera and then those without a camera. Cameras that draw into a
// texture are left out, as are overlays that are not root canvases.
std::vector<Canvas*> Canvas::ScreenCanvases() {
  std::vector<Canvas*> found;
  auto add = [&](const Camera* camera) {
    for (OverlayRenderer* overlay : OverlayRenderer::ForCamera(camera)) {
      Canvas* canvas = dynamic_cast<Canvas*>(overlay);
      if (canvas && canvas->isRootCanvas()) found.push_back(canvas);
    }
  };
  for (const Camera* camera : Camera::allCameras())
    if (!camera->targetTexture()) add(camera);
  add(nullptr);
  return found;
}

void Canvas::RenderOverlay(Texture2D& target, int scale) {
  if (!isRootCanvas()) return;
  const std::vector<Entry> entries = CollectGraphics();
  const Matrix4x4 toPixels = WorldToPixels(target.width(), target.height(), scale);
  const float reference = referencePixelsPerUnit();
  std::vector<RenderGeometry> geometry;
  geometry.reserve(entries.size());
  for (const Entry& e : entries) {
    Graphic::DrawContext context;
    context.localToPixels = toPixels * e.localToWorld;
    context.pixelsPerUnit = PixelsPerUnit(context.localToPixels);
    context.alpha = e.alpha;
    context.referencePixelsPerUnit = reference;
    RenderGeometry g;
    // A graphic that reports no geometry is skipped before the effects run.
    if (!e.graphic->BuildGeometry(g, context)) continue;
    ApplyMeshEffects(*e.graphic, g, context.localToPixels);
    geometry.push_back(std::move(g));
  }
  const Camera* camera = renderCamera();
  const Rect clip = camera ? camera->PixelRectIn(target.width(), target.height())
                           : Rect(0.0f, 0.0f, static_cast<float>(target.width()), static_cast<float>(target.height()));
  // Takes over the geometry; lastFrame_ is handed along and is also what KeptDraws reads.
  Rasterizer::DrawPixels(std::move(geometry), target, clip, lastFrame_);
}

std::size_t Canvas::KeptDraws() const { return Rasterizer::KeptDraws(lastFrame_); }

void Canvas::Awake() {
  // Place returns at once without a RectTransform, so one is added if the object has none.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// Forces a layout, whatever the change stamps from an earlier enabled period say.
void Canvas::OnEnable() { UpdateLayout(); }

// Releases the rectangle. The cleared flag also makes a root canvas count as resized at its next
// Place.
void Canvas::OnDisable() { SetDriven(false); }

}  // namespace host::ui
