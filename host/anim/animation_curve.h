#pragma once

#include <string_view>
#include <vector>

namespace host {

// One point of a curve: the value at a time and the slopes arriving at it
// (inTangent) and leaving it (outTangent). An infinite slope holds the
// previous value until the next key (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// What a curve gives before its first key or after its last.
enum class CurveWrapMode { Clamp, Loop, PingPong };

// A float over time through keyframes, cubic Hermite between neighbours.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Sorted by time; of keys with equal times the first is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, eased in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // "t,v; t,v; ...", straight between the keys: at least one key, finite
  // numbers, times increasing. How clip files and curve fields are written.
  static bool Parse(std::string_view text, AnimationCurve& out);
  static constexpr std::string_view kTextForm = "time,value pairs separated by \";\", times increasing";

  // No keys give 0, one key its value everywhere.
  float Evaluate(float time) const;

  // The new key's index; -1 (nothing added) when a key has that time already.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces the key at index and keeps the keys sorted; the key's new index,
  // or -1 for a bad index or a time another key has.
  int MoveKey(int index, const Keyframe& key);
  // A bad index does nothing.
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys) { *this = AnimationCurve(std::move(keys)); }
  int length() const { return static_cast<int>(keys_.size()); }

  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace host
