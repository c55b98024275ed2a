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
    AnimationCurve keys;
    if (!AnimationCurve::Parse(curve.attribute("keys").value(), keys)) {
      ctx.Warn(curve, "the keys of a curve are time,value pairs separated by \";\", times increasing; the curve is "
                      "left out");
      continue;
    }
    clip->SetCurve(curve.attribute("path").value(), property, std::move(keys));
  }
  return clip;
}

}  // namespace host
