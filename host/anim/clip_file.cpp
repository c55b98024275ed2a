#include "host/anim/clip_file.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "host/anim/animation_curve.h"
#include "host/data/type_registry.h"

namespace host {
namespace {

const std::pair<std::string_view, WrapMode> kWrapModes[] = {{"Default", WrapMode::Default},
                                                            {"Once", WrapMode::Once},
                                                            {"Loop", WrapMode::Loop},
                                                            {"PingPong", WrapMode::PingPong},
                                                            {"ClampForever", WrapMode::ClampForever}};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

// "t,v; t,v; ...": at least one key, finite numbers, times increasing.
bool ParseKeys(std::string_view text, std::vector<Keyframe>& keys) {
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view part = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (part.empty()) continue;
    Vector2 key;
    if (!reflect::ParseVector2(part, key) || !std::isfinite(key.x) || !std::isfinite(key.y)) return false;
    if (!keys.empty() && !(key.x > keys.back().time)) return false;
    keys.emplace_back(key.x, key.y);
  }
  if (keys.empty()) return false;
  // Straight between keys: each key's tangents are the slopes of its segments.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> ReadClip(const pugi::xml_node& element, ReadContext& ctx) {
  const std::string name = element.attribute("name").value();
  if (name.empty()) {
    ctx.Warn(element, "a clip needs a name=\"...\"; it is left out");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>(name);
  if (pugi::xml_attribute wrap = element.attribute("wrap")) {
    bool known = false;
    for (const auto& [member, mode] : kWrapModes) {
      if (member != wrap.value()) continue;
      clip->SetWrapMode(mode);
      known = true;
    }
    if (!known) ctx.Warn(element, "the clip's wrap '" + std::string(wrap.value()) + "' is no wrap mode; Default is used");
  }
  for (pugi::xml_node curve : element.children()) {
    if (curve.type() != pugi::node_element) continue;
    if (std::string_view(curve.name()) != "curve") {
      ctx.Warn(curve, "a clip holds <curve> elements, not <" + std::string(curve.name()) + ">; it is left out");
      continue;
    }
    const std::string property = curve.attribute("property").value();
    if (!AnimationClip::IsKnownProperty(property)) {
      ctx.Warn(curve, "a clip cannot animate the property '" + property + "'; the curve is left out");
      continue;
    }
    std::vector<Keyframe> keys;
    if (!ParseKeys(curve.attribute("keys").value(), keys)) {
      ctx.Warn(curve, "the keys of a curve are time,value pairs separated by \";\", times increasing; the curve is "
                      "left out");
      continue;
    }
    clip->SetCurve(curve.attribute("path").value(), property, AnimationCurve(std::move(keys)));
  }
  return clip;
}

}  // namespace host
