#pragma once

#include <vector>

#include "framework/visuals/fsm_sprite_infos_enum.h"
#include "framework/visuals/pure_camera.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

class AnySprite;

// Copies chosen values of a source sprite (position, rotation, scale,
// transparency, colours; world or local) onto linked sprites when it loads
// and when its selection or its links change. Each linked sprite carries a
// link of its own and passes the values on, so links form chains and trees.
class SpriteLink : public PureCameraComponent {
 public:
  using InfoSelector = ::ActionEnums::FSMSpriteInfosEnum::InfoSelector;

  // Taken over (and cleared) when the link loads.
  host::Ref<AnySprite> Source;
  bool IsLocal = false;
  InfoSelector Selector = InfoSelector::All;
  host::Ref<AnySprite> LinkSprite;
  // Linked once, then emptied.
  std::vector<host::Ref<AnySprite>> MoreLinkSprites;

  // The link on the sprite's object (added, without changing whether the
  // object is active, when there is none), loaded; none for none.
  static SpriteLink* AddLinkToSprite(AnySprite* sprite);

  AnySprite* SourceSprite() const { return mSourceSprite.get(); }
  const std::vector<host::Ref<SpriteLink>>& Links() const { return mLinks; }

  void LoadLink();
  void RefreshLink(bool isReloading);
  void RefreshLink(AnySprite* sourceSprite, SpriteLink* link);
  void SetSelector(InfoSelector newSelector);
  void AddLink(AnySprite* linkSprite);
  void RemoveLink(AnySprite* linkSprite);

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;

 private:
  bool Selects(InfoSelector what) const;

  host::Ref<AnySprite> mSourceSprite;
  std::vector<host::Ref<SpriteLink>> mLinks;
  bool mIsLoopLogged = false;
};

void RegisterSpriteLinkTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
