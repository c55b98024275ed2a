#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class GameObject;
class Sprite;
namespace ui {
class Image;
}  // namespace ui
}  // namespace host

// The light rules of a wheel's rim, by the unscaled time t in seconds, the
// dot's place on the ring as a fraction of a turn and its number.
struct SpinWheelLights {
  static bool Blink(float t);
  // An 80-degree arc circling once a second.
  static bool Sweep(float t, float fraction);
  // Even and odd dots swap every second.
  static bool Alternate(float t, int number);
  // Two arcs running in opposite directions.
  static bool Chasers(float t, float fraction);
  // The ring fills once a second.
  static bool Fill(float t, float fraction);
  // The shortest distance between two angles in degrees, 0 to 180.
  static float Gap(float a, float b);
  static float Fractional(float t);
};

// One dot of a wheel's rim; the first one made is the controller, which
// clones itself into an evenly spaced ring and runs the light show.
class SpinWheelDot : public host::Component {
 public:
  using Rule = std::function<bool(const SpinWheelDot&)>;

  static inline host::Ref<SpinWheelDot> controller;
  static inline std::vector<host::Ref<SpinWheelDot>> all;
  static inline Rule func;

  std::int32_t count = 2;
  float angle = 0.0f;
  std::int32_t index = 0;
  std::shared_ptr<host::Sprite> unlitSprite;
  std::shared_ptr<host::Sprite> litSprite;
  host::Ref<host::ui::Image> image;
  bool state = false;

  void SetLight(bool value);
  void EmitInstances();
  host::Routine Program();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void ResetForTests();
};

// A dot of a rim placed by hand, with its number and angle; the dot with
// number 0 is the controller that runs the light show.
class SpinWheelDotDefined : public host::Component {
 public:
  using Rule = std::function<bool(const SpinWheelDotDefined&)>;

  host::Ref<host::GameObject> UnlitSprite;
  host::Ref<host::GameObject> LitSprite;
  std::int32_t Order = -1;
  // Degrees in the scene; a fraction of a turn once the dot is made.
  float Angle = -1.0f;
  static inline host::Ref<SpinWheelDotDefined> controller;
  static inline std::vector<host::Ref<SpinWheelDotDefined>> all;
  static inline Rule func;
  bool state = false;

  void SetLight(bool value);
  void LoadIt();
  host::Routine Program();

  void Awake() override { LoadIt(); }
  void OnEnable() override;
  void Update() override;

  static void ResetForTests();
};
