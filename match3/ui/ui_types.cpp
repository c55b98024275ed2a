#include "match3/ui/ui_types.h"

#include "host/data/type_registry.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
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
      .Field("pages", &UIAssistant::pages);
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
}
