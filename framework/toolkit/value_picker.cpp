/*
 * Holds a number inside a range, picks new ones through a distribution curve and moves it over
 * time towards a target. A pick turns a ratio from 0 to 1 into a value of the range. LinkTo starts
 * a glide, UpdateValue advances its ratio, and ProcessLinking writes the value and ends the glide
 * at 1. A negative ratio marks that no glide runs. Range and time bounds are read at the moment of
 * a call, so they have to be set before it.
 */
#include "framework/toolkit/value_picker.h"

#include <algorithm>

#include "framework/toolkit/random_list.h"
#include "host/math/mathf.h"

namespace Zelvo::Common {

float ValuePickerCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // t now lies strictly between the first and last key, and the loop stops at the first key not
  // before it. Two keys at one time make a step: with (0.5, 1) followed by (0.5, 3), t = 0.5 gives
  // 1 and anything just above starts from 3.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      if (b.time <= a.time) return b.value;
      return host::Mathf::LerpUnclamped(a.value, b.value, (t - a.time) / (b.time - a.time));
    }
  }
  return keys.back().value;
}

ValuePicker::ValuePicker() : ValuePicker(0.0f, 0.0f) {}

ValuePicker::ValuePicker(float rangeMin, float rangeMax) : RangeMin(rangeMin), RangeMax(rangeMax) {
  // The curves come first: Pick evaluates RangeChance, and a curve without keys gives 0, which
  // would pick RangeMin instead of the middle.
  SetStraightCurves();
  Set(Pick(static_cast<RandomList*>(nullptr)));
}

ValuePicker::ValuePicker(float value) {
  SetStraightCurves();
  Set(value);
}

void ValuePicker::SetStraightCurves() {
  RangeChance = ValuePickerCurve::Linear(0, 0, 1, 1);
  LinkCurve = ValuePickerCurve::Linear(0, 0, 1, 1);
}

void ValuePicker::EndLinking() {
  time = 0.0f;
  ratio = -1.0f;
}

void ValuePicker::LoadValue() {
  EndLinking();
  startValue = endValue = mValue;
}

void ValuePicker::Set(float value) {
  mValue = host::Mathf::Clamp(value, RangeMin, RangeMax);
  startValue = endValue = mValue;
  EndLinking();
}

void ValuePicker::Set(RandomList* randomList) { Set(Pick(randomList)); }

void ValuePicker::SetByRatio(float value) { Set(Pick(value)); }

float ValuePicker::Pick(RandomList* randomList) const {
  if (RangeMin == RangeMax) return RangeMin;
  RandomList* list = randomList != nullptr ? randomList : Random.get();
  return Pick(list != nullptr ? list->Range() : 0.5f);
}

float ValuePicker::Pick(float value) const {
  if (RangeMin == RangeMax) return RangeMin;
  return RangeMin + (RangeMax - RangeMin) * RangeChance.Evaluate(host::Mathf::Clamp01(value));
}

float ValuePicker::GetRatio(float value) const {
  if (value <= RangeMin) return 0.0f;
  if (value >= RangeMax) return 1.0f;
  return (value - RangeMin) / (RangeMax - RangeMin);
}

void ValuePicker::LinkTo(float value) {
  endValue = host::Mathf::Clamp(value, RangeMin, RangeMax);
  // A running glide is replaced from where it stands, so the value does not jump as long as
  // LinkCurve starts at 0.
  startValue = mValue;
  time = Random ? Random->Range(TimeMin, TimeMax) : (TimeMin + TimeMax) / 2.0f;
  ratio = 0.0f;
  ProcessLinking();
}

void ValuePicker::LinkTo(RandomList* randomList) { LinkTo(Pick(randomList)); }

void ValuePicker::UpdateValue(float deltaTime) {
  if (ratio < 0.0f) return;
  if (time > 0.0f) ratio += deltaTime / time;
  ProcessLinking();
}

void ValuePicker::ProcessLinking() {
  if (ratio < 0.0f) return;
  // The end sets endValue itself, whatever LinkCurve gives at 1. A time of 0 lands here straight
  // from LinkTo.
  if (ratio >= 1.0f || time <= 0.0f) {
    mValue = endValue;
    EndLinking();
    return;
  }
  ratio = host::Mathf::Clamp01(ratio);
  mValue = host::Mathf::Lerp(startValue, endValue, LinkCurve.Evaluate(ratio));
}

void ValuePicker::StopLinking() {
  if (ratio < 0.0f) return;
  ProcessLinking();
  EndLinking();
}

float ValuePicker::GetNextValue(float deltaTime) const {
  if (ratio < 0.0f || ratio >= 1.0f || deltaTime <= 0.0f || time <= 0.0f) return 0.0f;
  return host::Mathf::Lerp(startValue, endValue, LinkCurve.Evaluate(host::Mathf::Clamp01(ratio + deltaTime / time)));
}

void ValuePicker::CopyTo(ValuePicker* other) const {
  if (other == nullptr) return;
  other->RangeMin = RangeMin;
  other->RangeMax = RangeMax;
  other->RangeChance = RangeChance;
  other->LinkCurve = LinkCurve;
  other->TimeMin = TimeMin;
  other->TimeMax = TimeMax;
  other->Random = Random;
  other->mValue = mValue;
  other->startValue = startValue;
  other->endValue = endValue;
  other->time = time;
  other->ratio = ratio;
}

}  // namespace Zelvo::Common
