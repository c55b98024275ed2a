#include "match3/ui/ui_types.h"

#include "host/data/type_registry.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/set_random_sprite.h"
#include "match3/ui/set_sorting_layer.h"
#include "match3/ui/set_sprite_color.h"
#include "match3/ui/sprite_helper.h"
#include "match3/ui/ui_assistant.h"

void RegisterUiTypes(host::TypeRegistry& registry) {
  using Page = UIAssistant::Page;
  host::Reflect<Page>(registry, "UIAssistant.Page")
      .Field("name", &Page::name)
      .Field("panels", &Page::panels)
      .Field("ignoring_panels", &Page::ignoring_panels)
      .Field("soundtrack", &Page::soundtrack)
      .Field("tags", &Page::tags)
      .Field("default_page", &Page::default_page)
      .Field("setTimeScale", &Page::setTimeScale)
      .Field("timeScale", &Page::timeScale);
  host::Reflect<UIAssistant>(registry, "UIAssistant", "Component")
      .Field("UImodules", &UIAssistant::UImodules)
      .Field("pages", &UIAssistant::pages)
      .Method("ShowPage", static_cast<void (UIAssistant::*)(const std::string&)>(&UIAssistant::ShowPage));
  host::Reflect<CPanel>(registry, "CPanel", "Component")
      .Field("freez", &CPanel::freez)
      .Field("hide", &CPanel::hide)
      .Field("show", &CPanel::show);

  using Track = AudioAssistant::MusicTrack;
  using Sound = AudioAssistant::Sound;
  host::Reflect<Track>(registry, "AudioAssistant.MusicTrack")
      .Field("name", &Track::name)
      .Field("path", &Track::path)
      .Field("track", &Track::track);
  host::Reflect<Sound>(registry, "AudioAssistant.Sound")
      .Field("name", &Sound::name)
      .Field("path", &Sound::path)
      .Field("clips", &Sound::clips);
  host::Reflect<AudioAssistant>(registry, "AudioAssistant", "Component")
      .Field("tracks", &AudioAssistant::tracks)
      .Field("sounds", &AudioAssistant::sounds);

  using ColorTarget = SetSpriteColor::Target;
  host::RegisterEnum<ColorTarget>(registry, "SetSpriteColor.Target",
                                  {{"Sprite", ColorTarget::Sprite},
                                   {"Image", ColorTarget::Image},
                                   {"Text", ColorTarget::Text},
                                   {"ParticleSystem", ColorTarget::ParticleSystem},
                                   {"TrailRenderer", ColorTarget::TrailRenderer},
                                   {"TextRichText", ColorTarget::TextRichText}});
  using ColorAction = SetSpriteColor::Action;
  host::RegisterEnum<ColorAction>(registry, "SetSpriteColor.Action",
                                  {{"ChangeColor", ColorAction::ChangeColor},
                                   {"ChangeSprite", ColorAction::ChangeSprite}});
  host::Reflect<SetSpriteColor::SpriteInfo>(registry, "SetSpriteColor.SpriteInfo")
      .Field("color", &SetSpriteColor::SpriteInfo::color)
      .Field("sprite", &SetSpriteColor::SpriteInfo::sprite);
  host::Reflect<SetSpriteColor>(registry, "SetSpriteColor", "Component")
      .Field("target", &SetSpriteColor::target)
      .Field("action", &SetSpriteColor::action)
      .Field("sprites", &SetSpriteColor::sprites);
  using RandomTarget = SetRandomSprite::Target;
  host::RegisterEnum<RandomTarget>(registry, "SetRandomSprite.Target",
                                   {{"Sprite", RandomTarget::Sprite}, {"Image", RandomTarget::Image}});
  host::Reflect<SetRandomSprite>(registry, "SetRandomSprite", "Component")
      .Field("target", &SetRandomSprite::target)
      .Field("sprites", &SetRandomSprite::sprites);
  using LayerType = SetSortingLayer::SortingLayerType;
  host::RegisterEnum<LayerType>(registry, "SetSortingLayer.SortingLayerType",
                                {{"Mesh", LayerType::Mesh},
                                 {"Particle", LayerType::Particle},
                                 {"Trail", LayerType::Trail},
                                 {"Sprite", LayerType::Sprite}});
  host::Reflect<SetSortingLayer>(registry, "SetSortingLayer", "Component")
      .Field("type", &SetSortingLayer::type)
      .Field("sorting", &SetSortingLayer::sorting);
  host::Reflect<SpriteHelper>(registry, "SpriteHelper", "Component").Field("renderer", &SpriteHelper::renderer);
}
