/*
 * Ties the persistent services to the music machine on their object. The installed callbacks
 * receive the services as an argument and hold no state; each goes through Of, which finds or adds
 * the machine, then forwards loading, frame updates or volume refreshes to it.
 */
#include "framework/common/persistence_music_component.h"

#include "framework/common/persistence_globals.h"

namespace Zelvo::Common {

PersistenceMusic& PersistenceMusic::Of(PersistenceGlobals& services) {
  // Looked up first, so the per-frame calls keep reaching the same machine and its playing track.
  if (auto* music = services.GetComponent<PersistenceMusic>()) return *music;
  return services.gameObject().AddComponent<PersistenceMusic>();
}

PersistenceUserPrefs* PersistenceMusic::OnGettingMusicUser() { return PersistenceGlobals::CurrentUserPrefs(); }

// A machine on an object without PersistenceGlobals falls back to the base class's answer.
bool PersistenceMusic::IsMusicConsole() const {
  auto* services = GetComponent<PersistenceGlobals>();
  return services ? services->xIsConsole : PersistenceMusicAndSounds::IsMusicConsole();
}

void InstallPersistenceMusic() {
  PersistenceGlobals::Music.LoadMusicAndSounds = [](PersistenceGlobals& services) {
    PersistenceMusic::Of(services).LoadMusicAndSounds();
  };
  PersistenceGlobals::Music.UpdateMusicAndSounds = [](PersistenceGlobals& services) {
    PersistenceMusic::Of(services).UpdateMusicAndSounds();
  };
  PersistenceGlobals::Music.RefreshVolumes = [](PersistenceGlobals& services) {
    PersistenceMusic& music = PersistenceMusic::Of(services);
    music.RefreshSoundVolume();
    music.RefreshMusicVolume();
  };
}

void RegisterPersistenceMusicTypes(host::TypeRegistry& registry) {
  auto type = host::Reflect<PersistenceMusic>(registry, "PersistenceMusic", "Component");
  PersistenceMusicAndSounds::ReflectMusicFields(type);
}

}  // namespace Zelvo::Common
