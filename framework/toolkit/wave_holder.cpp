/*
 * Collects WaveLayer components at load or on first use, hands them a common random list if one is
 * set, and advances the active ones each frame.
 */
#include "framework/toolkit/wave_holder.h"

#include "host/core/time.h"

namespace Zelvo::Common {

void WaveHolder::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  RefreshWaves();
}

void WaveHolder::Update() {
  if (IsUpdatingWaveLayers) UpdateWaves(host::Time::DeltaTime());
}

void WaveHolder::RefreshWaves() {
  std::vector<WaveLayer*> found;
  if (AreWaveLayersOnHy) {
    found = LoadChildren<WaveLayer>();
  } else if (auto own = LoadComponents<WaveLayer>()) {
    found = *own;
  }
  // Stored before SetRandom, which reads the layers through WaveLayers(); with the list still
  // unset, that call would come back here without end.
  mWaveLayers.emplace(found.begin(), found.end());
  if (Random) SetRandom(Random.get());
}

std::vector<WaveLayer*> WaveHolder::WaveLayers() {
  if (!mWaveLayers.has_value()) RefreshWaves();
  std::vector<WaveLayer*> layers;
  for (const auto& layer : *mWaveLayers) {
    if (WaveLayer* l = layer.get()) layers.push_back(l);
  }
  return layers;
}

void WaveHolder::SetRandom(RandomList* randomList) {
  for (WaveLayer* layer : WaveLayers()) layer->SetRandom(randomList);
}

void WaveHolder::UpdateWaves(float deltaTime) {
  for (WaveLayer* layer : WaveLayers()) {
    if (layer->gameObject().activeInHierarchy()) layer->UpdateWave(deltaTime);
  }
}

}  // namespace Zelvo::Common
