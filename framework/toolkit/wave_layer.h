#pragma once

#include <cstdint>
#include <string>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/random_list.h"
#include "framework/toolkit/value_picker.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/vector3.h"

namespace Zelvo::Common {

// A wandering oscillation: an angle turning at a speed set by the wave length
// gives a value (one hump from 0 up to 1 and back per turn, scaled by the
// radius and shifted by the offset) and a point on a circle. Each component
// is a ValuePicker that drifts to new random values over random times. A
// layer can follow another layer and mix in a third one's value.
class WaveLayer : public LoadableComponent {
 public:
  enum class MixingTypes : std::int32_t { Add = 0, Multiply = 1 };
  // With f the followed layer and r the current follow ratio.
  enum class FollowingTypes : std::int32_t {
    Add = 0,             // value += Lerp(0, f value, r)
    Multiply = 1,        // value *= Lerp(1, f value, r)
    LengthAdd = 2,
    LengthMultiply = 3,
    RadiusAdd = 4,
    RadiusMultiply = 5,
    OffsetAdd = 6,
    OffsetMultiply = 7,
    AngleAdd = 8,
    AngleMultiply = 9,
    AngleStepAdd = 10,
    AngleStepMultiply = 11,
    AddComponents = 12,       // each component += Lerp(0, f's same component, r)
    MultiplyComponents = 13,  // each component *= Lerp(1, f's same component, r)
    // Every own component moves towards its own pick at f's ratio of that component.
    FollowLength = 14,
    FollowRadius = 15,
    FollowOffset = 16,
    FollowAngle = 17,
    FollowAngleStep = 18,
  };

  std::string ID;  // the object's name when empty at load
  ValuePicker Length;  // seconds per full turn
  ValuePicker Radius;
  ValuePicker Offset;
  ValuePicker Angle{0.0f, 360.0f};  // degrees
  ValuePicker AngleStep;
  ValuePicker FollowRatio;
  FollowingTypes FollowingType = FollowingTypes::Add;
  host::Ref<host::GameObject> FollowedLayerObject;
  std::string FollowedLayer;
  ValuePicker MixingRatio;
  host::Ref<host::GameObject> MixingLayerObject;
  std::string MixingLayer;
  MixingTypes MixingType = MixingTypes::Add;
  host::Ref<RandomList> Random;

  WaveLayer* FollowedLayerLink() const { return mFollowedLayer.get(); }
  WaveLayer* MixingLayerLink() const { return mMixingLayer.get(); }

  // The components after following.
  float LengthValue() const { return Components().length; }
  float RadiusValue() const { return Components().radius; }
  float OffsetValue() const { return Components().offset; }
  float AngleValue() const { return Components().angle; }
  float AngleStepValue() const { return Components().angleStep; }
  float Value() const;
  void GetValue(float& value) const { value = Value(); }

  float AngleCollected() const { return mAngleCollected; }
  void ClearCollectedAngle() { mAngleCollected = 0.0f; }

  void LoadWave();
  void UpdateWave(float deltaTime);
  float GetNextAngleChange(float deltaTime) const;
  // Stops a glide of the angle where it is; the time that turns the rest of one angle step.
  float GetMoveWaveTimeByStep();
  void MoveWaveByStep() { UpdateWave(GetMoveWaveTimeByStep()); }
  // A fresh pick for every picker.
  void SetWave();
  void SetRandom(RandomList* randomList);
  // A point on the circle of radius RadiusValue around the axis vDir.
  host::Vector3 GetPosition(const host::Vector3& vDir, const host::Vector3& vUp) const;
  void CopyTo(WaveLayer* other, bool isParameterOnly);

 protected:
  void OnComponentIsLoading() override;

 private:
  struct WaveComponents {
    float length, radius, offset, angle, angleStep;
  };
  WaveComponents Components() const;
  template <class F> void ForEachPicker(F&& f);
  WaveLayer* FindLink(host::Ref<host::GameObject>& linkObject, const std::string& linkName);
  // Whether following the links from `from` leads to this layer.
  bool IsReachedFrom(const WaveLayer* from) const;

  host::Ref<WaveLayer> mFollowedLayer;
  host::Ref<WaveLayer> mMixingLayer;
  float mAngleCollected = 0.0f;
};

}  // namespace Zelvo::Common
