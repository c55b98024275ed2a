#pragma once

#include <string>

#include "host/anim/animation_curve.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector3.h"

namespace host {
class Animation;
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace host
namespace host::ui {
class Graphic;
}

// What the parallax animators share: the camera the map offers them, the
// pivot whose screen position is read and the mapping of a screen fraction.
class ParallaxBase : public host::Component {
 public:
  host::Ref<host::Camera> parallaxCamera;
  // The point read; the own object when empty.
  host::Ref<host::GameObject> pivot;
  float start = 0.0f;
  float end = 1.0f;
  bool linear = true;
  host::AnimationCurve curve;

  // Takes the camera also as the by-name message "SetCamera" (a
  // host::Ref<host::Camera> or a host::Camera*), as the map's locations
  // offer it to everything below them.
  ParallaxBase();
  void SetCamera(host::Ref<host::Camera> camera) { parallaxCamera = camera; }
  // The pivot's place on the screen axis as a fraction from `start` to
  // `end`, through the curve when not linear; empty without a camera.
  bool Fraction(bool horizontal, float& f) const;
};

// Scrubs the object's default clip by the pivot's screen position.
class ParallaxClipAnimator : public ParallaxBase {
 public:
  float _time = 0.0f;

  void Start() override;
  void Update() override;

 protected:
  explicit ParallaxClipAnimator(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
  host::Ref<host::Animation> anim;
  std::string clipName;
};

class HorizontalParallaxAnimator : public ParallaxClipAnimator {
 public:
  HorizontalParallaxAnimator() : ParallaxClipAnimator(true) {}
};

class ParallaxAnimator : public ParallaxClipAnimator {
 public:
  ParallaxAnimator() : ParallaxClipAnimator(false) {}
};

// Blends position, rotation, scale and colour by the pivot's screen position.
class ParallaxTweenBase : public ParallaxBase {
 public:
  float lastTime = -1000.0f;
  bool position = false;
  host::Vector3 startPosition;
  host::Vector3 endPosition;
  bool rotation = false;
  float startRotation = 0.0f;
  float endRotation = 0.0f;
  bool scale = false;
  host::Vector3 startScale = host::Vector3::One();
  host::Vector3 endScale = host::Vector3::One();
  bool color = false;
  host::Color startColor = host::Color::White();
  host::Color endColor = host::Color::White();

  void SetStart() { Apply(startPosition, startRotation, startScale); }
  void SetEnd() { Apply(endPosition, endRotation, endScale); }
  void GetStartFromCurrent() { ReadCurrent(startPosition, startRotation, startScale); }
  void GetEndFromCurrent() { ReadCurrent(endPosition, endRotation, endScale); }
  // Swaps the two ends of position, rotation and scale; colours stay.
  void Inverse();

  void Start() override;
  void LateUpdate() override;

 protected:
  explicit ParallaxTweenBase(bool horizontal) : horizontal_(horizontal) {}

 private:
  void Apply(const host::Vector3& pos, float rot, const host::Vector3& scl);
  void ReadCurrent(host::Vector3& pos, float& rot, host::Vector3& scl) const;

  bool horizontal_;
  host::Ref<host::SpriteRenderer> spriteRenderer;
};

class HorizontalParallaxTweenAnimator : public ParallaxTweenBase {
 public:
  HorizontalParallaxTweenAnimator() : ParallaxTweenBase(true) {}
};

class ParallaxTweenAnimator : public ParallaxTweenBase {
 public:
  ParallaxTweenAnimator() : ParallaxTweenBase(false) {}
};

// Moves, scales, turns and fades the object along sine waves in time.
class LinearAnimatior : public host::Component {
 public:
  bool localTime = false;
  bool realTime = true;
  float time = 0.0f;
  bool rotZ = false;
  float rotZampl = 0.0f, rotZfreq = 0.0f, rotZoffset = 0.0f, rotZphase = 0.0f, rotZvelocity = 0.0f;
  bool sizeX = false;
  float sizeXampl = 0.0f, sizeXfreq = 0.0f, sizeXoffset = 1.0f;
  bool sizeY = false;
  float sizeYampl = 0.0f, sizeYfreq = 0.0f, sizeYoffset = 1.0f;
  bool posX = false;
  float posXampl = 0.0f, posXfreq = 0.0f, posXphase = 0.0f, posXoffset = 1.0f, posXvelocity = 0.0f;
  bool posY = false;
  float posYampl = 0.0f, posYfreq = 0.0f, posYphase = 0.0f, posYoffset = 1.0f, posYvelocity = 0.0f;
  bool alpha = false;
  float alphaAmpl = 0.0f, alphaFreq = 0.0f, alphaOffset = 0.0f, alphaPhase = 0.0f;

  // Takes the current scale, angle, position (and transparency) as the
  // centres of the waves.
  void Recalculate();

  void Start() override;
  void Update() override;

 private:
  host::Ref<host::SpriteRenderer> sprite;
  host::Ref<host::ui::Graphic> graphic;
};
