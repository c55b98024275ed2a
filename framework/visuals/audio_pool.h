#pragma once

#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/visuals/pool_lists.h"
#include "host/audio/audio_source.h"
#include "host/core/ref.h"
#include "host/core/transform.h"

namespace Zelvo::Visuals {

// Ready-made copies of a few template sound sources, so a sound can start
// many times without creating objects. Free sources wait deactivated under
// the pool; a used one belongs to the caller; a handed-back one plays out
// under the pool and is free again once it has stopped.
class AudioPool : public detail::PoolingComponent {
 public:
  host::Ref<host::AudioSource> SourceAx;
  std::vector<host::Ref<host::AudioSource>> MoreSourceAxs;
  // The wanted size; loading rewrites it to the real one.
  int Number = 0;

  std::vector<host::Ref<host::AudioSource>> allAxs;
  int sourceNumber = 0;
  std::vector<host::Ref<host::AudioSource>> freeAxs;
  std::vector<host::Ref<host::AudioSource>> usedAxs;
  std::vector<host::Ref<host::AudioSource>> reusingAxs;

  // The last free source, activated and, with parentT, placed under it; null
  // with a log line when none is free.
  host::AudioSource* NewAx(host::Transform* parentT = nullptr);
  // Takes back a source NewAx handed out (null is ignored; any other throws
  // "This audio is not allocated here!").
  void DeleteAx(host::AudioSource* ax, bool isStopping = true, bool isKeepingInParentTillPlaying = false);
  // Starts a free source and hands it straight back: it plays out under the pool.
  void PlayAx(host::Transform* parentT = nullptr);

  void LoadPooling() override;
  void DestroyPooling() override;
  void UpdatePooling() override;

 private:
  void Park(host::AudioSource& ax);
};

}  // namespace Zelvo::Visuals
