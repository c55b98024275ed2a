/*
 * Builds curves from keyframes or text and samples them with cubic interpolation. Everything rests
 * on keys_ being sorted with distinct times: the constructor sets this up, and AddKey and MoveKey
 * keep it by refusing a time that is taken. Evaluate needs it for its binary search and for
 * dividing by the gap between two keys. A time outside the keys is first mapped by WrapTime, then
 * the two keys around it are blended.
 */
#include "host/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "host/data/type_registry.h"

namespace host {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // Stable, so keys of equal time stay in the given order and the loop keeps the first: (1,5),
  // (1,9) leaves (1,5).
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (const Keyframe& k : keys)
    if (keys_.empty() || keys_.back().time != k.time) keys_.push_back(k);
}

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool AnimationCurve::Parse(std::string_view text, AnimationCurve& out) {
  std::vector<Keyframe> keys;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view part = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Empty parts are skipped, so "0,1;;1,2;" gives two keys.
    if (part.empty()) continue;
    Vector2 key;
    if (!reflect::ParseVector2(part, key) || !std::isfinite(key.x) || !std::isfinite(key.y)) return false;
    if (!keys.empty() && !(key.x > keys.back().time)) return false;
    keys.emplace_back(key.x, key.y);
  }
  if (keys.empty()) return false;
  // Straight between keys: each key's tangents are the slopes of its segments.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    // The strictly increasing times keep the divisor above zero. "0,1; 0.1,1.5; 0.3,0" has slopes
    // 5 and -7.5, so its middle key arrives with 5 and leaves with -7.5.
    const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  // Reached only on success, so bad text leaves out as it was. The assignment also puts both wrap
  // modes back to Clamp.
  out = AnimationCurve(std::move(keys));
  return true;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

namespace {

float WrapTime(float t, float start, float end, CurveWrapMode mode) {
  const float len = end - start;
  if (mode == CurveWrapMode::Clamp || !(len > 0.0f)) return std::clamp(t, start, end);
  float r = std::fmod(t - start, len);
  // fmod keeps the sign of its first argument: with keys from 0 to 2, t = -0.5 gives -0.5, moved
  // here to 1.5.
  if (r < 0.0f) r += len;
  if (mode == CurveWrapMode::Loop) return start + r;
  // Ping-pong: even passes forward, odd passes backward.
  const float pass = std::floor((t - start) / len);
  // fabs lets pass -1 count as odd. With keys from 0 to 2 and t = -0.5, r is 1.5 and the result 2
  // - 1.5 = 0.5, a mirror image around the start.
  const bool backward = std::fmod(std::fabs(pass), 2.0f) == 1.0f;
  return backward ? end - r : start + r;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time;
  if (time < start) time = WrapTime(time, start, end, preWrapMode);
  if (time > end) time = WrapTime(time, start, end, postWrapMode);
  // A NaN time passes both comparisons above, and an infinite one becomes NaN in fmod unless
  // clamped.
  if (!std::isfinite(time)) return keys_.front().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys_.begin()) return keys_.front().value;
  if (it == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  // Must come before the blend, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights for s from 0 to 1. Slopes are per unit of time, hence the factor dt below.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Checked before the erase, since a refusal by AddKey afterwards would lose the key.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys_[i].time == key.time) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace host
