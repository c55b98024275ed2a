#pragma once

#include <vector>

#include "host/core/ref.h"

namespace Zelvo::Common {

class RandomList;

// The distribution and glide curves of a ValuePicker: keys (time, value) in
// ascending time, evaluated piecewise-linearly and held flat outside the keys.
// The host has no keyframed curve yet; the default straight lines evaluate the
// same either way.
struct ValuePickerCurve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;

  static ValuePickerCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return {{{timeStart, valueStart}, {timeEnd, valueEnd}}};
  }
  float Evaluate(float time) const;
};

// A value inside a range, picked through a distribution curve, that can glide
// to a new value over a random time.
class ValuePicker {
 public:
  ValuePicker();
  ValuePicker(float rangeMin, float rangeMax);
  explicit ValuePicker(float value);

  float RangeMin = 0.0f;
  float RangeMax = 0.0f;
  ValuePickerCurve RangeChance;
  float TimeMin = 0.0f;
  float TimeMax = 0.0f;
  ValuePickerCurve LinkCurve;
  host::Ref<RandomList> Random;
  float mValue = 0.0f;
  float startValue = 0.0f;
  float endValue = 0.0f;
  float time = 0.0f;
  float ratio = -1.0f;  // -1 while no glide runs

  float Value() const { return mValue; }
  void SetValue(float value) { Set(value); }
  bool IsLinking() const { return ratio >= 0.0f; }
  bool IsFix() const { return RangeMin == RangeMax || TimeMin == TimeMax; }
  bool IsZero() const { return IsFix() && RangeMin == 0.0f; }

  void LoadValue();
  void Set(float value);
  void Set(RandomList* randomList);
  void SetByRatio(float ratio);

  // The own Random serves when no list is given; the middle pick without any.
  float Pick(RandomList* randomList) const;
  float Pick(float ratio) const;
  float GetRatio(float value) const;

  void LinkTo(float value);
  void LinkTo(RandomList* randomList);
  void UpdateValue(float deltaTime);
  void ProcessLinking();
  void StopLinking();
  // The value the next UpdateValue(deltaTime) would set, without changing anything; 0 without a glide.
  float GetNextValue(float deltaTime) const;

  void CopyTo(ValuePicker* other) const;

 private:
  void SetStraightCurves();
  void EndLinking();
};

// Editor display flags of a ValuePicker setting.
class ValuePickerAttribute {
 public:
  bool IsOpen = false;
  bool IsFixed = false;
};

}  // namespace Zelvo::Common
