/*
 * Copies selected values from a source sprite to linked sprites and lets each linked sprite's own
 * link pass them further. Loading a link resolves its source and targets and then refreshes; a
 * refresh copies to one target after another and goes down into that target's link before taking
 * the next. A list shared by all links holds the path of the refresh under way, which is how a
 * loop is noticed and ended.
 */
#include "framework/visuals/sprite_link.h"

#include <algorithm>

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

namespace {

// The links that one outermost refresh has reached: a chain that comes back
// to one of them would otherwise pass the values round for ever.
std::vector<const SpriteLink*>& Reached() {
  static std::vector<const SpriteLink*> reached;
  return reached;
}

}  // namespace

bool SpriteLink::Selects(InfoSelector what) const {
  // One shared bit is enough, so a combined selector such as MoveAndRotate answers yes for
  // Position as well as for Rotation.
  return (static_cast<int>(Selector) & static_cast<int>(what)) != 0;
}

SpriteLink* SpriteLink::AddLinkToSprite(AnySprite* sprite) {
  if (sprite == nullptr) return nullptr;
  host::GameObject& object = sprite->gameObject();
  // A sprite's object keeps the link it already has, with its own selector and targets; it is
  // loaded so that it can pass values on.
  if (SpriteLink* existing = object.GetComponent<SpriteLink>()) {
    existing->LoadComponent();
    return existing;
  }
  const bool wasActive = object.activeSelf();
  sprite->LoadComponent();
  SpriteLink& link = object.AddComponent<SpriteLink>();
  // The active state is noted before anything loads, handed to the new link before its own load,
  // and put back at the end, so linking does not switch an object on or off.
  link.IsActiveByStart = wasActive;
  link.LoadComponent();
  object.SetActive(wasActive);
  return &link;
}

void SpriteLink::OnComponentIsAwaking() {
  // Calls the awake of LoadableComponent directly, past the camera class in between, and then sets
  // the camera up itself.
  LoadableComponent::OnComponentIsAwaking();
  AwakeCamera();
}

// The link needs no camera: the camera component's load is left out.
void SpriteLink::OnComponentIsLoading() { RefreshLink(true); }

void SpriteLink::LoadLink() {
  // A given Source wins and replaces an earlier one. It is cleared once taken over, so a later
  // load without a new one keeps the sprite already held. Only when none is held does the sprite
  // on this object become the source.
  if (AnySprite* source = Source.get()) {
    mSourceSprite = Source;
    Source = host::Ref<AnySprite>();
    source->LoadComponent();
  } else if (!mSourceSprite) {
    if (AnySprite* own = gameObject().GetComponent<AnySprite>()) {
      own->LoadComponent();
      mSourceSprite = host::Ref<AnySprite>(own);
    }
  }
  if (AnySprite* sprite = LinkSprite.get()) mLinks.emplace_back(AddLinkToSprite(sprite));
  if (!MoreLinkSprites.empty()) {
    // Works on a copy, because linking a sprite loads components, and their code runs while the
    // loop is under way.
    const std::vector<host::Ref<AnySprite>> more = MoreLinkSprites;
    for (const host::Ref<AnySprite>& element : more)
      if (AnySprite* sprite = element.get()) mLinks.emplace_back(AddLinkToSprite(sprite));
    MoreLinkSprites.clear();
  }
}

void SpriteLink::RefreshLink(bool isReloading) {
  std::vector<const SpriteLink*>& reached = Reached();
  // In a chain A to B to A, A copies to B, B copies to A's sprite, and the call back into A's link
  // ends here. The warning is given once for each link, however often it is refreshed.
  if (std::find(reached.begin(), reached.end(), this) != reached.end()) {
    if (!mIsLoopLogged) {
      mIsLoopLogged = true;
      host::Log::Warning("SpriteLink: RefreshLink: the links of " + HierarchyPath() +
                         " lead back to it; the copy stops there");
    }
    return;
  }
  reached.push_back(this);
  // Takes this link off the path on every way out, exceptions included. A sprite reached along two
  // separate branches is therefore refreshed twice, and only a real loop is cut.
  struct Leave {
    std::vector<const SpriteLink*>& reached;
    ~Leave() {
      reached.pop_back();
    }
  } leave{reached};
  if (!mSourceSprite || isReloading) LoadLink();
  // Iterates over a copy, since the calls below run other links' code and may load them.
  const std::vector<host::Ref<SpriteLink>> links = mLinks;
  for (const host::Ref<SpriteLink>& link : links) RefreshLink(mSourceSprite.get(), link.get());
}

// Applies this link's selector to the target, then lets the target's link go on with its own.
void SpriteLink::RefreshLink(AnySprite* sourceSprite, SpriteLink* link) {
  if (sourceSprite == nullptr || link == nullptr) return;
  if (AnySprite* target = link->gameObject().GetComponent<AnySprite>()) {
    host::Transform& s = sourceSprite->transform();
    host::Transform& t = target->transform();
    if (Selects(InfoSelector::Position)) {
      if (IsLocal) t.SetLocalPosition(s.localPosition()); else t.SetPosition(s.position());
    }
    if (Selects(InfoSelector::Rotation)) {
      if (IsLocal) t.SetLocalRotation(s.localRotation()); else t.SetRotation(s.rotation());
    }
    // The source's world scale is written as the target's local scale: 1.5 under a parent scaled
    // by 2 arrives as 3.
    if (Selects(InfoSelector::Scale)) t.SetLocalScale(IsLocal ? s.localScale() : s.lossyScale());
    if (Selects(InfoSelector::Transparency)) {
      if (IsLocal) target->SetLocalTransparency(sourceSprite->LocalTransparency());
      else target->SetTransparency(sourceSprite->Transparency());
    }
    if (Selects(InfoSelector::Colors)) {
      target->SetColor(sourceSprite->Color());
      for (AnySprite::ShaderProps row :
           {AnySprite::ShaderProps::RC, AnySprite::ShaderProps::GC, AnySprite::ShaderProps::BC})
        target->SetShaderColor(row, sourceSprite->GetShaderColor(row));
    } else if (Selects(InfoSelector::Transparency)) {
      // Copying colours already brings the alpha along. With transparency alone, the alpha is
      // taken over here and the target keeps its red, green and blue.
      host::Color c = target->Color();
      c.a = sourceSprite->Color().a;
      target->SetColor(c);
    }
  }
  link->RefreshLink(false);
}

void SpriteLink::SetSelector(InfoSelector newSelector) {
  // An unchanged selector copies nothing; call RefreshLink to force a copy.
  if (newSelector == Selector) return;
  Selector = newSelector;
  RefreshLink(false);
}

void SpriteLink::AddLink(AnySprite* linkSprite) {
  if (linkSprite == nullptr) return;
  SpriteLink* link = AddLinkToSprite(linkSprite);
  const auto same = [&](const host::Ref<SpriteLink>& l) { return l.get() == link; };
  if (std::any_of(mLinks.begin(), mLinks.end(), same)) return;
  mLinks.emplace_back(link);
  // Copies to the new target alone. Without a source the link is just recorded and gets its values
  // at a later refresh.
  if (mSourceSprite) RefreshLink(mSourceSprite.get(), link);
}

void SpriteLink::RemoveLink(AnySprite* linkSprite) {
  if (linkSprite == nullptr) return;
  SpriteLink* link = AddLinkToSprite(linkSprite);
  // Drops the entry only: the sprite keeps its link component and the values copied so far.
  std::erase_if(mLinks, [&](const host::Ref<SpriteLink>& l) { return l.get() == link; });
}

void RegisterSpriteLinkTypes(host::TypeRegistry& registry) {
  using Selector = SpriteLink::InfoSelector;
  host::RegisterEnum<Selector>(registry, "ActionEnums.FSMSpriteInfosEnum.InfoSelector",
                               {{"Position", Selector::Position},
                                {"Rotation", Selector::Rotation},
                                {"Scale", Selector::Scale},
                                {"Transparency", Selector::Transparency},
                                {"Colors", Selector::Colors},
                                {"MoveAndRotate", Selector::MoveAndRotate},
                                {"Transform", Selector::Transform},
                                {"ColorsAndTransparency", Selector::ColorsAndTransparency},
                                {"All", Selector::All},
                                {"TransformAndTransparency", Selector::TransformAndTransparency}});
  host::Reflect<SpriteLink>(registry, "SpriteLink", "LoadableComponent")
      .Field("Source", &SpriteLink::Source)
      .Field("IsLocal", &SpriteLink::IsLocal)
      .Field("Selector", &SpriteLink::Selector)
      .Field("LinkSprite", &SpriteLink::LinkSprite)
      .Field("MoreLinkSprites", &SpriteLink::MoreLinkSprites);
}

}  // namespace Zelvo::Visuals
