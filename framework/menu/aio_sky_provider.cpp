/*
 * Tracks the current and the next sky set as indices into Sets; a valid next index means that a
 * transition is running. SetSkyTransition starts one, and UpdateTransition counts the frames' time
 * until the next set becomes current. Loading takes the same path with a time of zero.
 */
#include "framework/menu/aio_sky_provider.h"

#include "framework/toolkit/toolkit_objects.h"
#include "host/core/object.h"
#include "host/core/time.h"

namespace Zelvo::Services {

AIOSkyProvider* AIOSkyProvider::Provider() {
  if (AIOSkyProvider* root = Common::Toolkit::GetRootComponent<AIOSkyProvider>()) return root;
  return host::Object::FindObjectOfType<AIOSkyProvider>();
}

int AIOSkyProvider::IndexOf(const std::string& setName) const {
  if (setName.empty()) return -1;
  for (std::size_t i = 0; i < Sets.size(); ++i)
    if (Sets[i].Name == setName) return static_cast<int>(i);
  return -1;
}

AIOSkySet* AIOSkyProvider::GetSet(const std::string& setName) {
  const int index = IndexOf(setName);
  // Points into Sets, so growing or refilling the vector invalidates it.
  return index >= 0 ? &Sets[static_cast<std::size_t>(index)] : nullptr;
}

// Both indices are cleared first: a transition still pending would make SetSkyTransition refuse
// the default set.
void AIOSkyProvider::LoadSky() {
  currentSet = -1;
  nextSet = -1;
  if (!DefaultSet.empty()) SetSkyTransition(DefaultSet, 0.0f, std::nullopt);
}

bool AIOSkyProvider::SetSkyTransition(const std::string& setName, float time,
                                      std::optional<host::AnimationCurve> curve) {
  if (IsTransition()) return false;
  const int index = IndexOf(setName);
  // Leaves before anything is touched, so an unknown name neither activates the object nor
  // disturbs the timer.
  if (index < 0) return false;
  ActivateSky(true);
  // The first set is current at once; its transition ends on the next frame.
  if (CurrentSet() == nullptr) currentSet = index;
  nextSet = index;
  nextTime = time;
  nextCurve = std::move(curve);
  nextTimer = 0.0f;
  return true;
}

void AIOSkyProvider::ActivateSky(bool isActive) { gameObject().SetActive(isActive); }

void AIOSkyProvider::ResetByMaterial(const std::string& setName) { (void)GetSet(setName); }

void AIOSkyProvider::UpdateTransition() {
  if (!IsTransition()) return;
  nextTimer += host::Time::DeltaTime();
  if (nextTimer >= nextTime) {
    nextTimer = 0.0f;
    currentSet = nextSet;
    nextSet = -1;
  } else if (nextSet == currentSet) {
    // The requested set is already current, so there is nothing to wait for: even a time of 5
    // seconds ends on the first frame.
    nextSet = -1;
  }
}

void AIOSkyProvider::OnComponentIsLoading() {
  Common::LoadableComponent::OnComponentIsLoading();
  LoadSky();
}

}  // namespace Zelvo::Services
