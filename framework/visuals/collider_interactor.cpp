/*
 * Gives touch targets their 2D colliders and routes touches, hovering and keys to them. A target
 * builds its colliders on loading and flags the holders above it, which rebuild their target lists
 * on next use. Per camera call a holder collects the targets under the pointer, reports hovering,
 * then offers keys and touches until one target accepts. A target that accepts a press or key
 * becomes exclusive and is asked first from then on. Both sides store that link, so it has to be
 * set and cleared through the holder's methods or the destroy callbacks.
 */
#include "framework/visuals/collider_interactor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/toolkit/rect_surface.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics2d/collider2d.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/ui/rect_transform.h"

namespace Zelvo::Visuals {

namespace {

std::string Describe(const host::Component* c, const char* type) {
  return c != nullptr ? "'" + c->gameObject().name() + "' (" + type + ")" : std::string("none");
}

// Starts from the first point, not from zero, so the points (5, 5) and (7, 6) give a 2 by 1
// rectangle that does not reach back to the origin. An empty list gives an empty rectangle.
host::Rect BoundsOf(const std::vector<host::Vector2>& points) {
  if (points.empty()) return host::Rect();
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const host::Vector2& p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return host::Rect::MinMaxRect(x0, y0, x1, y1);
}

// The radius of the circle through the corners: 2.5 for a 3 by 4 rectangle.
float HalfDiagonal(const host::Rect& r) { return 0.5f * std::sqrt(r.width * r.width + r.height * r.height); }

}  // namespace

// ---- ColliderInteractor ----

void ColliderInteractor::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  StartColliders(false);
  // Only flags the holders; each one searches again when its list is next asked for.
  RefreshHolders();
}

void ColliderInteractor::OnComponentIsDestroying() {
  LoadableComponent::OnComponentIsDestroying();
  // Ends the exclusive link first, so that no holder goes on addressing this target.
  DestroyHolder();
  RefreshHolders();
}

// Walks from this object up to the root, because a holder lists targets on its own object as well
// as below it. Only active and enabled holders are flagged.
void ColliderInteractor::RefreshHolders() {
  for (host::Transform* t = &transform(); t != nullptr; t = t->parent())
    for (ColliderInteractorHolder* holder : t->gameObject().GetComponents<ColliderInteractorHolder>())
      if (holder->isActiveAndEnabled()) holder->RefreshInteractors();
}

void ColliderInteractor::DestroyHolder() {
  // The holder just forgets this target; unlike a cancel, this does not call
  // OnColliderInteractorIsCancelledOn.
  if (ColliderInteractorHolder* holder = exclusiveHolder.get()) holder->OnColliderInteractorIsDestroyed(this);
  exclusiveHolder.reset();
}

void ColliderInteractor::OnColliderInteractorHolderIsSettingOfExclusivity(ColliderInteractorHolder* holder) {
  // Taking the same holder again is accepted; a second holder throws while the first one still has
  // the target.
  if (ColliderInteractorHolder* last = exclusiveHolder.get(); last != nullptr && last != holder)
    throw std::logic_error("This interactor has already got an exclusivity in an other holder:" +
                           Describe(this, "ColliderInteractor") + ", last holder:" +
                           Describe(last, "ColliderInteractorHolder") + ", new holder:" +
                           Describe(holder, "ColliderInteractorHolder"));
  exclusiveHolder = host::Ref<ColliderInteractorHolder>(holder);
}

void ColliderInteractor::OnColliderInteractorHolderIsClearingOfExclusivity(ColliderInteractorHolder* holder) {
  // A holder that is not the current one cannot clear another's claim.
  if (exclusiveHolder.get() == holder) exclusiveHolder.reset();
}

bool ColliderInteractor::IsShapeAndPolyCollider() const {
  // Static objects do not count as a pair even with both colliders, so their outline is neither
  // switched off on loading nor probed in the precise test.
  return mShapeCollider && mPolyCollider && !gameObject().isStatic();
}

// Reuses the colliders already on the object, measures ShapeSource and adds what the chosen kind
// still lacks. With isMeasuringSizeOnPoly a polygon is added before measuring, to be measured when
// ShapeSource is this object, and removed again if the kind has no use for it.
void ColliderInteractor::StartColliders(bool isMeasuringSizeOnPoly) {
  if (!ShapeSource) ShapeSource = host::Ref<host::GameObject>(&gameObject());
  host::GameObject& own = gameObject();
  mPolyCollider = host::Ref<host::PolygonCollider2D>(own.GetComponent<host::PolygonCollider2D>());
  // A circle wins over a box when the object has both.
  host::Collider2D* shape = own.GetComponent<host::CircleCollider2D>();
  if (shape == nullptr) shape = own.GetComponent<host::BoxCollider2D>();
  mShapeCollider = host::Ref<host::Collider2D>(shape);
  const bool polyKind =
      Collider == Colliders::Poly || Collider == Colliders::PolyAndCircle || Collider == Colliders::PolyAndBox;
  if (isMeasuringSizeOnPoly || (polyKind && !mPolyCollider))
    mPolyCollider = host::Ref<host::PolygonCollider2D>(&own.AddComponent<host::PolygonCollider2D>());

  host::Rect rect;
  float radius = 0.0f;
  SeekWorldRectAndRadiusOf(ShapeSource.get(), rect, radius);
  const host::Transform& t = transform();
  // Brings the world rectangle into local space, where collider offsets and sizes are given. Sizes
  // are differences of two transformed points, so the position cancels out: at x = 10 with scale
  // 2, a world width of 4 gives (4 - 10) / 2 - (0 - 10) / 2 = 2.
  const host::Vector3 corner = t.InverseTransformPoint(host::Vector3(rect.x, rect.y, 0.0f));
  const host::Vector3 size = t.InverseTransformPoint(host::Vector3(rect.width, rect.height, 0.0f)) -
                             t.InverseTransformPoint(host::Vector3());
  const host::Vector3 r = t.InverseTransformPoint(host::Vector3(radius, 0.0f, 0.0f)) -
                          t.InverseTransformPoint(host::Vector3());
  // The length is taken because a rotated object turns the radius vector away from the x axis.
  const float localRadius = r.Magnitude();
  const host::Vector2 centre(corner.x + size.x * 0.5f, corner.y + size.y * 0.5f);

  // A circle or box that was already there keeps its own size and offset; Size affects only the
  // ones added here.
  if (!mShapeCollider) {
    const bool isStatic = own.isStatic();
    // A moving Poly target gets a circle as well, as the quick shape for overlap queries. A static
    // one has just its polygon, and the kind None adds nothing.
    if (Collider == Colliders::Circle ||
        ((Collider == Colliders::Poly || Collider == Colliders::PolyAndCircle) && !isStatic)) {
      host::CircleCollider2D& circle = own.AddComponent<host::CircleCollider2D>();
      circle.offset = centre;
      // Without a measured radius half a unit is assumed: with Size 1.5 a local radius of 2 gives
      // 3, and none gives 0.75.
      circle.radius = localRadius > 0.0f ? localRadius * Size : 0.5f * Size;
      mShapeCollider = host::Ref<host::Collider2D>(&circle);
    } else if (Collider == Colliders::Box || (Collider == Colliders::PolyAndBox && !isStatic)) {
      host::BoxCollider2D& box = own.AddComponent<host::BoxCollider2D>();
      box.offset = centre;
      // A mirrored or turned object can yield negative local sizes, which a box must not get; the
      // offset above keeps the sign so that the centre is right.
      box.size = host::Vector2(std::fabs(size.x) * Size, std::fabs(size.y) * Size);
      mShapeCollider = host::Ref<host::Collider2D>(&box);
    }
  }
  if (isMeasuringSizeOnPoly && !polyKind && mPolyCollider) {
    // The reference is reset along with the collider, so IsShapeAndPolyCollider below no longer
    // counts the polygon.
    host::Object::DestroyImmediate(mPolyCollider.get());
    mPolyCollider.reset();
  }
  // Only the quick shape takes part in overlap queries; the outline is
  // switched on for the precise tests.
  if (IsShapeAndPolyCollider() && !AreCollidersAlwaysEnabled) mPolyCollider->SetEnabled(false);
}

// The first fitting component decides, in this order: rect surface, polygon, sprite, other
// renderer, rect transform. A null source or one with none of them gives an empty rectangle and
// radius 0.
void ColliderInteractor::SeekWorldRectAndRadiusOf(host::GameObject* source, host::Rect& rect, float& radius) {
  rect = host::Rect();
  radius = 0.0f;
  if (source == nullptr) return;
  if (auto* surface = source->GetComponent<Zelvo::Common::RectSurface>()) {
    const host::Rect r = surface->WorldRect();
    // A surface without area is passed over, and the next kind of component is tried.
    if (r.width > 0.0f && r.height > 0.0f) {
      rect = r;
      radius = HalfDiagonal(r);
      return;
    }
  }
  if (auto* poly = source->GetComponent<host::PolygonCollider2D>()) {
    const bool wasEnabled = poly->enabled();
    std::vector<host::Vector2> points;
    // Points of every path go into one list, so separate parts and holes share one rectangle.
    for (const auto& path : poly->WorldPaths()) points.insert(points.end(), path.begin(), path.end());
    rect = BoundsOf(points);
    // Unlike the other cases, this radius is the farthest reach along a single axis: a 4 by 2
    // outline gives 2, not the half diagonal of about 2.24.
    const host::Vector2 c = rect.Center();
    for (const host::Vector2& p : points)
      radius = std::max({radius, std::fabs(p.x - c.x), std::fabs(p.y - c.y)});
    poly->SetEnabled(wasEnabled);
    return;
  }
  host::Renderer* renderer = source->GetComponent<host::Renderer>();
  if (auto* spriteRenderer = dynamic_cast<host::SpriteRenderer*>(renderer)) {
    // A sprite renderer with no sprite falls through to the plain renderer bounds below.
    if (const std::shared_ptr<host::Sprite>& sprite = spriteRenderer->sprite()) {
      const float ppu = sprite->pixelsPerUnit();
      const host::Vector2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
      (void)ppu;
      std::vector<host::Vector2> corners;
      const host::Transform& t = source->transform();
      // All four corners are transformed before boxing, since a rotated sprite needs more than
      // two: a unit square turned by 45 degrees gives a box about 1.41 wide.
      for (const host::Vector2& c : {lo, host::Vector2(hi.x, lo.y), hi, host::Vector2(lo.x, hi.y)}) {
        const host::Vector3 w = t.TransformPoint(host::Vector3(c.x, c.y, 0.0f));
        corners.emplace_back(w.x, w.y);
      }
      rect = BoundsOf(corners);
      radius = HalfDiagonal(rect);
      return;
    }
  }
  if (renderer != nullptr) {
    const host::Bounds b = renderer->bounds();
    rect = host::Rect(b.Min().x, b.Min().y, b.Size().x, b.Size().y);
    radius = HalfDiagonal(rect);
    return;
  }
  if (auto* rt = source->GetComponent<host::ui::RectTransform>()) {
    const host::Rect local = rt->rect();
    const host::Transform& t = source->transform();
    const host::Vector3 corner = t.TransformPoint(host::Vector3(local.x, local.y, 0.0f));
    // The transformed origin is subtracted so that the size carries no position.
    const host::Vector3 size = t.TransformPoint(host::Vector3(local.width, local.height, 0.0f)) -
                               t.TransformPoint(host::Vector3());
    rect = host::Rect(corner.x, corner.y, size.x, size.y);
    radius = HalfDiagonal(rect);
  }
}

// ---- ColliderInteractorHolder ----

void ColliderInteractorHolder::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  isRefreshingInteractors = true;
}

void ColliderInteractorHolder::OnComponentIsDestroying() {
  LoadableComponent::OnComponentIsDestroying();
  // Tells the exclusive target that it is cancelled, so it does not stay tied to a holder that is
  // going.
  CancelExclusivityOnInteractor();
}

// Rebuilds the list only after a refresh was flagged. The result refers to the member, so a later
// rebuild changes it under a caller who keeps the reference.
const std::vector<host::Ref<ColliderInteractor>>& ColliderInteractorHolder::GetInteractors() {
  if (isRefreshingInteractors) {
    isRefreshingInteractors = false;
    // The search also takes inactive targets, so activating one later needs no refresh. A target
    // on layer 5 is listed only if the mask has bit 1 << 5 = 32.
    interactors.clear();
    for (ColliderInteractor* i : gameObject().GetComponentsInChildren<ColliderInteractor>(true))
      if ((InteractiveLayerMask & (1 << i->gameObject().layer())) != 0) interactors.emplace_back(i);
  }
  return interactors;
}

void ColliderInteractorHolder::SetExclusivityOnInteractor(ColliderInteractor* interactor) {
  // The former target is cancelled first, even when it is the same one; passing null just leaves
  // no target exclusive.
  CancelExclusivityOnInteractor();
  exclusiveInteractor = host::Ref<ColliderInteractor>(interactor);
  if (interactor != nullptr) interactor->OnColliderInteractorHolderIsSettingOfExclusivity(this);
}

void ColliderInteractorHolder::CancelExclusivityOnInteractor() {
  ColliderInteractor* last = exclusiveInteractor.get();
  if (last == nullptr) return;
  // Cleared before the callbacks, so a callback that cancels again finds nothing and returns
  // instead of recursing.
  exclusiveInteractor.reset();
  last->OnColliderInteractorHolderIsClearingOfExclusivity(this);
  last->OnColliderInteractorIsCancelledOn();
}

void ColliderInteractorHolder::OnColliderInteractorIsDestroyed(ColliderInteractor* interactor) {
  if (exclusiveInteractor.get() == interactor) exclusiveInteractor.reset();
}

std::vector<ColliderInteractor*>& ColliderInteractorHolder::CollectInteractorsAround(
    const host::Vector3& pos, std::vector<ColliderInteractor*>& list) {
  const host::Vector2 p(pos.x, pos.y);
  // Finds only what touches a circle around the point on the masked layers. Results are appended
  // to the list, so a caller who wants a fresh one clears it.
  std::vector<host::Collider2D*> hits = host::Physics2D::OverlapCircleAll(p, InteractivePointSize, InteractiveLayerMask);
  if (hits.empty()) return list;
  Zelvo::Common::Toolkit::OrderComponentsInZ(hits, true);
  std::vector<ColliderInteractor*> primary, secondary;
  // The outline is probed at the point and at four neighbours; a point size of 0.1 puts them 0.01
  // away, which forgives a touch just beside the edge.
  const float d = InteractivePointSize * 0.1f;
  for (host::Collider2D* collider : hits) {
    if (!collider->gameObject().activeInHierarchy()) continue;
    ColliderInteractor* target = LoadComponent<ColliderInteractor>(&collider->gameObject());
    if (target == nullptr) continue;
    host::PolygonCollider2D* poly = target->PolyCollider();
    if (target->IsShapeAndPolyCollider() && poly != nullptr && !poly->enabled()) {
      // The outline is enabled just for these probes and disabled again, so that later overlap
      // queries still meet only the quick shape.
      poly->SetEnabled(true);
      bool hit = false;
      for (const host::Vector2& q : {p, host::Vector2(p.x - d, p.y), host::Vector2(p.x + d, p.y),
                                     host::Vector2(p.x, p.y - d), host::Vector2(p.x, p.y + d)})
        hit = hit || poly->OverlapPoint(q);
      poly->SetEnabled(false);
      // The quick shape was hit in any case. If the outline is missed, a Poly target drops out,
      // while PolyAndCircle and PolyAndBox targets stay as second choice.
      if (hit)
        primary.push_back(target);
      else if (target->Collider != ColliderInteractor::Colliders::Poly)
        secondary.push_back(target);
    } else if (target->IsShapeAndPolyCollider()) {
      if (target->Collider != ColliderInteractor::Colliders::Poly) secondary.push_back(target);
    } else if (target->IsShapeOnlyInteractive()) {
      primary.push_back(target);
    } else {
      // What remains has no usable pair, such as a static polygon target.
      secondary.push_back(target);
    }
  }
  // Both groups were filled in the sorted order, so each keeps it.
  list.insert(list.end(), primary.begin(), primary.end());
  list.insert(list.end(), secondary.begin(), secondary.end());
  return list;
}

// Runs in fixed stages: decide whether the input matters, notify and hover, then keys, then the
// exclusive target, then the others under the pointer. The first target to accept ends the call,
// and the result tells the chain whether it was touched and whether it is now exclusive.
InteractorProcessingResult ColliderInteractorHolder::OnInteractorIsProcessing(PureCameraInteractor& source) {
  using R = InteractorProcessingResult;
  PureCamera* camera = source.MainCamera();
  if (camera == nullptr) return R::NotHandled;
  // A held touch counts for dragging, and also when both press and release are wanted: otherwise
  // the frames between the two would look idle and cancel the pressed target.
  bool relevant = (IsTouch1Pressed && camera->Touch1DownIsHappened()) ||
                  (IsTouch1Released && camera->Touch1UpIsHappened()) ||
                  ((IsTouch1Dragged || (IsTouch1Released && IsTouch1Pressed)) && camera->Touch1IsDown());
  const bool hover = IsTouch1Over && !PureCamera::IsTouch();
  // With both press and release switched on, hovering alone does not keep a frame relevant, so
  // exclusivity still ends on it.
  if (hover && !(IsTouch1Pressed && IsTouch1Released)) relevant = true;
  bool keyDown = false;
  // One of the holder's own keys must go down before the keys of the targets are looked at; with
  // an empty list here no key reaches them.
  for (host::KeyCode key : KeyCodes) keyDown = keyDown || host::Input::GetKeyDown(key);

  const host::Vector3 pos = camera->TouchToWorldPoint(camera->Touch1Pos());
  nearby.clear();
  CollectInteractorsAround(pos, nearby);
  // Callbacks may destroy targets: each is held by Ref.
  const std::vector<host::Ref<ColliderInteractor>> all = GetInteractors();
  const std::vector<host::Ref<ColliderInteractor>> near(nearby.begin(), nearby.end());
  // Also false for a target that an earlier callback has destroyed.
  auto active = [](ColliderInteractor* i) { return i != nullptr && i->gameObject().activeInHierarchy(); };
  for (const auto& ref : all)
    if (active(ref.get())) ref->OnColliderInteractorIsPreparingToNextInteraction();

  if (hover) {
    for (const auto& ref : all)
      if (active(ref.get())) ref->OnColliderInteractorIsBeforeOverChecking();
    // The level rises only when a target accepts the hover. If the first and third of three
    // accept, they are called with levels 0, 1 and 1. A key press in this frame passes isOver as
    // false to them all.
    int level = 0;
    for (const auto& ref : near)
      if (ColliderInteractor* i = ref.get(); i != nullptr && i->OnColliderInteractorIsOverOn(pos, !keyDown, level))
        ++level;
    for (const auto& ref : all) {
      ColliderInteractor* i = ref.get();
      if (i == nullptr) continue;
      // Targets not under the pointer get false and level -1, inactive ones too, so they can drop
      // a hover state.
      const bool isNear = std::any_of(near.begin(), near.end(), [i](const auto& n) { return n.get() == i; });
      if (!isNear) i->OnColliderInteractorIsOverOn(pos, false, -1);
    }
    for (const auto& ref : all)
      if (active(ref.get())) ref->OnColliderInteractorIsAfterOverChecking();
  }

  if (!keyDown && !relevant) {
    // An idle frame ends any exclusive hold.
    CancelExclusivityOnInteractor();
    return R::Untouched;
  }
  if (keyDown) {
    for (const auto& ref : all) {
      ColliderInteractor* i = ref.get();
      if (i == nullptr) continue;
      for (host::KeyCode key : i->KeyCodes) {
        // The key must be in the target's own list and go down in this very frame; the first
        // active target to accept it takes over exclusivity.
        if (host::Input::GetKeyDown(key) && active(i) && i->OnColliderInteractorIsKeyDown(key)) {
          SetExclusivityOnInteractor(i);
          return R::KeyExclusive;
        }
      }
    }
  }
  // Read once, so that every target below is judged by the same touch state.
  const bool down = camera->Touch1DownIsHappened(), up = camera->Touch1UpIsHappened(), held = camera->Touch1IsDown();
  // The exclusive target is asked before the others. If it declines here, the call goes on to the
  // list of targets under the pointer.
  if (ColliderInteractor* exclusive = exclusiveInteractor.get()) {
    const bool inside = std::any_of(near.begin(), near.end(), [exclusive](const auto& n) { return n.get() == exclusive; });
    if (inside) {
      if (IsTouch1Pressed && down && exclusive->OnColliderInteractorIsPressedOn(pos)) return R::TouchedExclusive;
      if (IsTouch1Released && up && exclusive->OnColliderInteractorIsReleasedOn(pos, true)) {
        // The press has come to its end, so the hold is given up after the release was delivered.
        CancelExclusivityOnInteractor();
        return R::Touched;
      }
      if (IsTouch1Dragged && held && exclusive->OnColliderInteractorIsDraggingOn(pos, true)) return R::TouchedExclusive;
      // Keeps the hold between press and release even if the target does not take drags.
      if (IsTouch1Pressed && IsTouch1Released && held) return R::TouchedExclusive;
    } else {
      if (IsTouch1Released && up) {
        // A release outside still reaches the target, with isInside false, and ends the hold
        // whatever it answers; targets under the pointer get no part of it.
        const bool taken = exclusive->OnColliderInteractorIsReleasedOn(pos, false);
        CancelExclusivityOnInteractor();
        return taken ? R::Touched : R::Untouched;
      }
      if (IsTouch1Dragged && held && exclusive->OnColliderInteractorIsDraggingOn(pos, false)) return R::TouchedExclusive;
    }
  }
  // Only an accepted press makes a target exclusive here. An accepted release or drag counts as
  // touched and leaves the next frame open to others.
  for (const auto& ref : near) {
    ColliderInteractor* i = ref.get();
    if (i == nullptr) continue;
    if (IsTouch1Pressed && down && i->OnColliderInteractorIsPressedOn(pos)) {
      SetExclusivityOnInteractor(i);
      return R::TouchedExclusive;
    }
    if (IsTouch1Released && up && i->OnColliderInteractorIsReleasedOn(pos, true)) return R::Touched;
    if (IsTouch1Dragged && held && i->OnColliderInteractorIsDraggingOn(pos, true)) return R::Touched;
  }
  return R::Untouched;
}

// Being skipped in the chain ends the hold, so the target hears of the cancel instead of waiting
// for a release.
void ColliderInteractorHolder::OnInteractorIsSkipping(PureCameraInteractor&) { CancelExclusivityOnInteractor(); }

}  // namespace Zelvo::Visuals
