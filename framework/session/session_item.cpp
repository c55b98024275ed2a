/*
 * Gives a session item its behaviour: finding its session, working out its rectangle, taking size,
 * pose and colour from the slice that made it, and passing the loading steps on to its content. An
 * item is loaded either by a session directly or by a slice, and the slice path copies the slice's
 * data in first. Both paths then load the filters, run the overridable loading hook and tell the
 * content that it is loaded. Sprites and the unique index are looked up on first use and kept, and
 * removal drops the references gathered while loading.
 */
#include "framework/session/session_item.h"

#include <string>

#include "framework/session/session.h"
#include "framework/session/session_item_slice.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics2d/collider2d.h"
#include "host/render/renderer.h"

namespace Zelvo::Session {

// ---- content ----

Session* SessionItemContent::GetSession() const {
  SessionItem* item = mItem.get();
  return item ? item->GetSession() : nullptr;
}

// Loading ties the content to its item and ends its life as a template, so GetSession on the
// content answers through that item from here on.
void SessionItemContent::OnSessionItemContentIsLoading(SessionItem* item) {
  mItem = item;
  IsTemplateOrSource = false;
}

// ---- the item's state ----

Session* SessionItem::GetSession() const {
  // The session that loaded the item wins. The scene tag is a fallback for templates, so a plain
  // item that is not loaded gets null even when it has a tag.
  if (Session* session = mSession.get()) return session;
  if (IsTemplateOrSource && !TemplateSceneTag.empty()) return TemplateSession();
  return nullptr;
}

// Unlike GetSession, this tries the tag without looking at IsTemplateOrSource.
Session* SessionItem::TemplateSession() const {
  if (Session* session = mSession.get()) return session;
  return GetSessionByTag(TemplateSceneTag);
}

Session* SessionItem::GetSessionByTag(const std::string& tag) {
  if (tag.empty()) return nullptr;
  host::GameObject* tagged = host::GameObject::FindWithTag(tag);
  return tagged ? tagged->GetComponentInChildren<Session>(true) : nullptr;
}

// Draws a number from the session on the first call and keeps it. Without a session the result
// stays -1, and a later call tries again.
int SessionItem::UniqueIndex() {
  if (mUniqueIndex < 0) {
    if (Session* session = GetSession()) mUniqueIndex = session->UniqueItemIndex();
  }
  return mUniqueIndex;
}

// Reads mSession rather than GetSession, so a template that merely finds a session by its tag does
// not count as active.
bool SessionItem::IsActiveInSession() const {
  Session* session = mSession.get();
  return session && session->IsActive();
}

bool SessionItem::IsUpdatingInSession() const {
  return IsActiveInSession() && gameObject().activeInHierarchy() && mIsUpdating;
}

// DefaultSprite takes precedence over the sprite on the item's own object. The choice is cached,
// so changing DefaultSprite after the first successful call has no effect while the cached sprite
// remains.
Visuals::AnySprite* SessionItem::Sprite() {
  if (!mSprite) mSprite = DefaultSprite ? DefaultSprite.get() : gameObject().GetComponent<Visuals::AnySprite>();
  return mSprite.get();
}

host::SpriteRenderer* SessionItem::SpriteRenderer() {
  if (!mSpriteRenderer) mSpriteRenderer = gameObject().GetComponent<host::SpriteRenderer>();
  return mSpriteRenderer.get();
}

SessionItemInteractor* SessionItem::Interactor() const {
  return gameObject().GetComponentInChildren<SessionItemInteractor>(true);
}

std::vector<SessionItemInteractor*> SessionItem::Interactors() const {
  return gameObject().GetComponentsInChildren<SessionItemInteractor>(true);
}

// ---- rectangles ----

host::Vector2 SessionItem::SizeValid() const {
  host::Vector2 size = Size;
  if (const host::Transform* t = SizeTransfrom.get()) {
    size.x *= t->localScale().x;
    size.y *= t->localScale().y;
  }
  return size;
}

// Adds the world distance from the item to SizeTransfrom, so the rectangle follows that object.
// With the item at x 1, the other object at x 4 and an offset of 0.5, the result is 3.5.
host::Vector2 SessionItem::SizeOffsetValid() const {
  host::Vector2 offset = SizeOffset;
  if (const host::Transform* t = SizeTransfrom.get()) {
    const host::Vector3 delta = t->position() - transform().position();
    offset.x += delta.x;
    offset.y += delta.y;
  }
  return offset;
}

// The rectangle is centred on the offset, and a height of zero or less is replaced by the width.
// Size (2, 0) with offset (1, 0) gives x from 0 to 2 and y from -1 to 1. A null transform leaves
// it in local coordinates; otherwise it is scaled and moved, but not rotated.
host::Rect SessionItem::GetRectOfSize(const host::Vector2& size, const host::Vector2& sizeOffset,
                                      const host::Transform* t) {
  const float width = size.x;
  const float height = size.y > 0.0f ? size.y : width;
  host::Vector2 lower{sizeOffset.x - width / 2.0f, sizeOffset.y - height / 2.0f};
  host::Vector2 upper{sizeOffset.x + width / 2.0f, sizeOffset.y + height / 2.0f};
  if (t) {
    const host::Vector3 scale = t->lossyScale();
    const host::Vector3 pos = t->position();
    lower = {lower.x * scale.x + pos.x, lower.y * scale.y + pos.y};
    upper = {upper.x * scale.x + pos.x, upper.y * scale.y + pos.y};
  }
  // A negative scale swaps the corners. Scaling x from 0 to 2 by -1 at position 10 gives 10 and 8,
  // which are put back in order as 8 to 10.
  return host::Rect::MinMaxRect(std::min(lower.x, upper.x), std::min(lower.y, upper.y), std::max(lower.x, upper.x),
                                std::max(lower.y, upper.y));
}

host::Rect SessionItem::GetRectOfSize(bool isLocal) const {
  return GetRectOfSize(SizeValid(), SizeOffsetValid(), isLocal ? nullptr : &transform());
}

// ---- colours and slices ----

void SessionItem::CopySliceColorAndHSBTo(Visuals::AnySprite* sprite) {
  SessionItemSlice* slice = Slice();
  if (!slice || !sprite) return;
  // The component is loaded before its shader type and colour are read below.
  sprite->LoadComponent();
  Visuals::AnySprite* sliceSprite = slice->Sprite();
  if (!sliceSprite) return;
  using Types = Visuals::AnySprite::ShaderTypes;
  using Props = Visuals::AnySprite::ShaderProps;
  auto isHSB = [](Types type) { return type == Types::HSB || type == Types::HSBShadow; };
  // The HSB shader colours are copied when both sprites use one of the two HSB shader types. The
  // plain colour is copied whatever the shaders are.
  if (isHSB(sprite->ShaderType()) && isHSB(sliceSprite->ShaderType())) {
    for (Props prop : {Props::RC, Props::GC, Props::BC, Props::SC}) {
      sprite->SetShaderColor(prop, sliceSprite->GetShaderColor(prop));
    }
  }
  if (sprite->Color() != sliceSprite->Color()) sprite->SetColor(sliceSprite->Color());
}

// Works for templates and sources alone. The kind of slice is decided by the hook, whose base
// version returns null and so makes this return null too.
SessionItemSlice* SessionItem::CreateSlice(host::GameObject* sliceObject) {
  if (!IsTemplateOrSource) return nullptr;
  if (!sliceObject) {
    // With no object given, a new one is placed beside the item under the same parent. Its local
    // pose is copied after parenting, so both objects end up in the same place.
    sliceObject = &host::GameObject::Create(gameObject().name());
    sliceObject->transform().SetParent(transform().parent(), false);
    sliceObject->transform().SetLocalPosition(transform().localPosition());
    sliceObject->transform().SetLocalRotation(transform().localRotation());
    sliceObject->transform().SetLocalScale(transform().localScale());
  }
  SessionItemSlice* slice = OnSessionItemIsCreatingSliceAsSource(sliceObject);
  if (!slice) return nullptr;
  slice->SourceTemplate = this;
  slice->Set = SessionItemSlice::Sets::All;
  // A slice object built from an interactive item must not react to touches itself. The colliders
  // on it and its children go first, as they are reached through the interactor, which is
  // destroyed last.
  if (auto* interactor = sliceObject->GetComponent<SessionItemInteractor>()) {
    for (host::Collider2D* collider : interactor->gameObject().GetComponentsInChildren<host::Collider2D>(true)) {
      Common::Toolkit::DestroyComponent(collider);
    }
    Common::Toolkit::DestroyComponent(interactor);
  }
  return slice;
}

// ---- loading steps ----

void SessionItem::OnSessionItemIsLoadingAsSourceOrTemplate(Session* session) {
  mSession = session;
  // A source or template was not made by a slice, so any earlier slice link is dropped.
  mSlice.reset();
  mIsLoadedAsSourceOrTemplate = true;
  if (SessionItemContent* content = SourceContent.get(); content && content->IsTemplateOrSource) {
    content->OnSessionItemContentIsLoadingAsSourceOrTemplate(this);
  }
}

// The first index given stays. An item holding 5 that is offered 9 answers 5, so the caller has to
// use the returned value.
int SessionItem::OnSessionItemHasUniqueIndex(int uniqueIndex) {
  if (mUniqueIndex < 0) mUniqueIndex = uniqueIndex;
  return mUniqueIndex;
}

// The session is set before the filters and the hook, so both can reach it. The content hears that
// it is loading inside the hook, and that it is loaded once the hook has returned.
void SessionItem::OnSessionItemIsLoading(Session* session) {
  mSession = session;
  mIsLoaded = true;
  LoadFilters();
  OnSessionItemIsLoading();
  if (SessionItemContent* content = Content()) content->OnSessionItemContentIsLoaded(this);
}

void SessionItem::OnSessionItemIsLoading(SessionItemSlice* slice) {
  mIsLoaded = true;
  mSession = slice ? slice->GetSession() : nullptr;
  // The slice's size, pose and colour are applied before the filters and the loading hook, so
  // overrides of that hook see the final values.
  OnSessionItemIsPreparingBySlice(slice);
  LoadFilters();
  OnSessionItemIsLoading();
  if (SessionItemContent* content = Content()) content->OnSessionItemContentIsLoaded(this);
}

void SessionItem::OnSessionItemIsPreparingBySlice(SessionItemSlice* slice) {
  mSlice = slice;
  if (slice) {
    // Size and offset are taken whatever the slice's Set says; the flags govern pose and colour.
    Size = slice->Size;
    SizeOffset = slice->SizeOffset;
  }
  OnSessionItemIsPreparingBySlice();
}

void SessionItem::OnSessionItemIsPreparingBySlice() {
  SessionItemSlice* slice = Slice();
  if (!slice) return;
  using Sets = SessionItemSlice::Sets;
  const host::Transform& from = slice->transform();
  host::Transform& to = transform();
  // Position is copied in world space, while rotation and scale are copied as local values.
  if (SessionItemSlice::Has(slice->Set, Sets::Position)) to.SetPosition(from.position());
  if (SessionItemSlice::Has(slice->Set, Sets::Rotation)) to.SetLocalRotation(from.localRotation());
  if (SessionItemSlice::Has(slice->Set, Sets::Scale)) to.SetLocalScale(from.localScale());
  const bool isColor = SessionItemSlice::Has(slice->Set, Sets::Color);
  if (!isColor && !SessionItemSlice::Has(slice->Set, Sets::Transparency)) return;
  Visuals::AnySprite* sprite = Sprite();
  Visuals::AnySprite* sliceSprite = slice->Sprite();
  if (!sprite || !sliceSprite) return;
  // Color includes the alpha and so takes precedence over Transparency. With Transparency alone,
  // an item coloured (1, 0, 0, 1) and a slice alpha of 0.5 give (1, 0, 0, 0.5).
  if (isColor) {
    sprite->SetColor(sliceSprite->Color());
  } else {
    host::Color color = sprite->Color();
    color.a = sliceSprite->Color().a;
    sprite->SetColor(color);
  }
  sprite->CheckShaderUpdatingForNewMaterial(false);
}

// An override that does not call this base version has to start the content itself, or the content
// keeps its template flag and has no item.
void SessionItem::OnSessionItemIsLoading() {
  if (SessionItemContent* content = Content()) content->OnSessionItemContentIsLoading(this);
}

void SessionItem::OnSessionItemIsRemoved() {
  // Leaving the scene comes first, while the session, slice and content can still be reached.
  ExitFromScene();
  mSession.reset();
  mSlice.reset();
  mContent.reset();
  mSprite.reset();
  mSpriteRenderer.reset();
}

bool SessionItem::OnSessionItemIsInspectingToBeInteracted(SessionItemInteractor* interactor,
                                                          SessionItemInteractor::Interactions interaction) {
  (void)interactor;
  (void)interaction;
  Session* session = GetSession();
  // Relies on the order of the States values: interactions are refused up to and including
  // Starting.
  return session && session->CurrentState() > Session::States::Starting;
}

// The base version does not answer MakeIt. Templates are skipped, items of a one-item slice or
// predefined ones give NotMakeIt, and the rest are skipped.
SessionItem::InspectingToMakeSnapshotResults SessionItem::OnSessionIsInspectingToMakeSnapshot() {
  if (IsTemplateOrSource) return InspectingToMakeSnapshotResults::SkipItem;
  if (SessionItemSlice* slice = Slice()) {
    return slice->IsOneItem() ? InspectingToMakeSnapshotResults::NotMakeIt : InspectingToMakeSnapshotResults::SkipItem;
  }
  return mIsPredefinedOnSession ? InspectingToMakeSnapshotResults::NotMakeIt
                                : InspectingToMakeSnapshotResults::SkipItem;
}

std::string SessionItem::ToString() const { return gameObject().name(); }

}  // namespace Zelvo::Session
