#pragma once

#include <vector>

#include "host/math/color.h"

namespace host {

// One colour key of a gradient; time runs from 0 to 1.
struct GradientColorKey {
  Color color;
  float time = 0.0f;

  GradientColorKey() = default;
  GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}
};

// One alpha key of a gradient.
struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  GradientAlphaKey() = default;
  GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

// A colour ramp: colour keys and alpha keys, each blended linearly between
// its neighbours. A new gradient runs from white to white, opaque.
class Gradient {
 public:
  Gradient()
      : colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }

  // The colour at `time`: before the first key the first key's value, after
  // the last the last's; white and opaque for a gradient without keys.
  Color Evaluate(float time) const {
    Color rgb = Color::White();
    if (!colorKeys.empty()) {
      rgb = Blend(colorKeys, time, [](const GradientColorKey& k) { return k.color; },
                  [](const Color& a, const Color& b, float t) {
                    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
                  });
    }
    float alpha = 1.0f;
    if (!alphaKeys.empty()) {
      alpha = Blend(alphaKeys, time, [](const GradientAlphaKey& k) { return k.alpha; },
                    [](float a, float b, float t) { return a + (b - a) * t; });
    }
    return Color(rgb.r, rgb.g, rgb.b, alpha);
  }

 private:
  // Keys may come in any order from a scene file: the blend looks for the
  // nearest key on each side of `time` rather than trusting the order.
  template <class Key, class Get, class Lerp>
  static auto Blend(const std::vector<Key>& keys, float time, Get get, Lerp lerp) -> decltype(get(keys[0])) {
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& k : keys) {
      if (k.time <= time && (!below || k.time >= below->time)) below = &k;
      if (k.time >= time && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return get(*above);
    if (!above) return get(*below);
    const float span = above->time - below->time;
    if (span <= 0.0f) return get(*below);
    return lerp(get(*below), get(*above), (time - below->time) / span);
  }
};

}  // namespace host
