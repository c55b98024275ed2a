#pragma once

#include <optional>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/random_list.h"
#include "framework/toolkit/wave_layer.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// Gathers the wave layers of its object (or of its whole subtree) and drives
// them every frame.
class WaveHolder : public LoadableComponent {
 public:
  bool IsUpdatingWaveLayers = true;
  bool AreWaveLayersOnHy = true;  // the whole subtree, inactive parts included
  host::Ref<RandomList> Random;

  // Gathered on first use; layers destroyed since are left out.
  std::vector<WaveLayer*> WaveLayers();
  void RefreshWaves();
  void LoadWaves() { RefreshWaves(); }
  void SetRandom(RandomList* randomList);
  // Advances the layers whose object is active in the hierarchy.
  void UpdateWaves(float deltaTime);

  void Update() override;

 protected:
  void OnComponentIsLoading() override;

 private:
  std::optional<std::vector<host::Ref<WaveLayer>>> mWaveLayers;
};

}  // namespace Zelvo::Common
