#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/loadable_component.h"
#include "host/anim/animation_curve.h"
#include "host/math/color.h"

namespace host {
class Camera;
class Material;
}  // namespace host

namespace Zelvo::Services {

// A named sky: its material and the camera, sun, moon, ambient, sun-shaft
// and lens-flare settings that go with it. The provider reads only the name
// and the material.
struct AIOSkySet {
  std::string Name;
  std::shared_ptr<host::Material> Material;
  bool cameraAdjust = false;
  float cameraFOV = 100.0f;
  bool sunMoonAdjust = false;
  float moonScale = 0.1f;
  float masterTimeScale = 1.0f;
  float sunIntensity = 0.0f;
  float sunHour = 0.0f;
  bool ambientOverrider = false;
  float ambientIntensity = 0.5f;
  float ambientOffset = 0.2f;
  bool sunShaftsEnable = false;
  float ssDistanceFalloff = 0.75f;
  float ssBlurSize = 2.5f;
  float ssIntensity = 1.15f;
  bool lensFlareEnable = false;
  float lfBrightness = 0.5f;
  host::Color lfColor = host::Color::White();
};

// Keeps the named sky sets and which one is current; switches by name at
// once or after a timed transition. It only tracks the sets: nothing here
// puts a set's material or settings on the scene. On loading it selects its
// default set.
class AIOSkyProvider : public Common::LoadableComponent {
 public:
  std::string DefaultSet;
  std::vector<AIOSkySet> Sets;

  // The first root object of the active scene with a provider, else any
  // provider of the scene; nullptr when there is none.
  static AIOSkyProvider* Provider();

  bool IsTransition() const { return NextSet() != nullptr; }
  host::Camera* SkyCamera() const { return nullptr; }
  // nullptr when there is none; valid for the current call.
  const AIOSkySet* CurrentSet() const { return At(currentSet); }
  const AIOSkySet* NextSet() const { return At(nextSet); }
  std::string CurrentSetName() const { return CurrentSet() != nullptr ? CurrentSet()->Name : std::string(); }
  std::string NextSetName() const { return NextSet() != nullptr ? NextSet()->Name : std::string(); }
  float NextTime() const { return nextTime; }
  float NextTimer() const { return nextTimer; }

  void LoadSky();
  // False while a transition is pending or when no set has that name.
  bool SetSkyTransition(const std::string& setName, float time, std::optional<host::AnimationCurve> curve);
  AIOSkySet* GetSet(const std::string& setName);
  void ActivateSky(bool isActive);
  void ResetByMaterial(const std::string& setName);
  void UpdateTransition();

  void Update() override { UpdateTransition(); }

 protected:
  void OnComponentIsLoading() override;

 private:
  const AIOSkySet* At(int index) const {
    return index >= 0 && index < static_cast<int>(Sets.size()) ? &Sets[static_cast<std::size_t>(index)] : nullptr;
  }
  int IndexOf(const std::string& setName) const;

  // Indices into Sets, -1 for none.
  int currentSet = -1;
  int nextSet = -1;
  float nextTime = 0.0f;
  float nextTimer = 0.0f;
  std::optional<host::AnimationCurve> nextCurve;
};

}  // namespace Zelvo::Services
