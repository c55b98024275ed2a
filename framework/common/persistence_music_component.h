#pragma once

#include "framework/common/persistence_music.h"
#include "host/core/component.h"

namespace Zelvo::Common {

class PersistenceGlobals;

// The music and sound machine on the persistent services' object: the
// services reach it through their music seam, which InstallPersistenceMusic
// fills. Its settings are scene data of this component; the tracks it loads
// live under the services' object and go with it.
class PersistenceMusic final : public host::Component, public PersistenceMusicAndSounds {
 public:
  PersistenceMusic() = default;

  // The machine of these services, added to their object on first use.
  static PersistenceMusic& Of(PersistenceGlobals& services);

 protected:
  host::GameObject* OnGettingMusicOwner() override { return &gameObject(); }
  PersistenceUserPrefs* OnGettingMusicUser() override;
  bool IsMusicConsole() const override;
};

// Fills PersistenceGlobals::Music: loading, per-frame update and the user's
// volumes go to PersistenceMusic::Of(services).
void InstallPersistenceMusic();

// Registers "PersistenceMusic" with its settings.
void RegisterPersistenceMusicTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Common
