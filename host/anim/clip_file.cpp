/*
 * Turns a clip element into an AnimationClip, leaving out damaged parts with a warning instead of
 * failing the whole clip. ReadClip checks the name first, then the wrap mode, then walks the
 * children in file order, handing events to ReadEvent and curve keys to AnimationCurve::Parse.
 * Only a missing name gives a null result.
 */
#include "host/anim/clip_file.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "host/anim/animation_curve.h"
#include "host/data/type_registry.h"
#include "host/text/number_parse.h"

namespace host {
namespace {

// Matched by exact text, so "loop" in lower case is an unknown mode.
const std::pair<std::string_view, WrapMode> kWrapModes[] = {{"Default", WrapMode::Default},
                                                            {"Once", WrapMode::Once},
                                                            {"Loop", WrapMode::Loop},
                                                            {"PingPong", WrapMode::PingPong},
                                                            {"ClampForever", WrapMode::ClampForever}};

void ReadEvent(const pugi::xml_node& event, AnimationClip& clip, ReadContext& ctx) {
  AnimationEvent e;
  e.functionName = event.attribute("function").value();
  e.stringParameter = event.attribute("arg").value();
  const pugi::xml_attribute time = event.attribute("time");
  // A missing attribute reads as empty text in pugixml, so the warning then quotes ''. The
  // isfinite test matters for NaN, which is not below 0 and would pass the last comparison.
  if (!time || !text::TryParseFloat(time.value(), e.time) || !std::isfinite(e.time) || e.time < 0.0f) {
    ctx.Warn(event, "an event's time is a number of seconds, 0 or more, not '" + std::string(time.value()) +
                        "'; the event is left out");
    return;
  }
  if (e.functionName.empty()) {
    ctx.Warn(event, "an event needs a function=\"...\"; the event is left out");
    return;
  }
  clip.AddEvent(std::move(e));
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
    // Not fatal: the clip keeps the mode it was constructed with and its children are still read.
    if (!known) ctx.Warn(element, "the clip's wrap '" + std::string(wrap.value()) + "' is no wrap mode; Default is used");
  }
  for (pugi::xml_node curve : element.children()) {
    // Text and comments between the elements are skipped without a warning.
    if (curve.type() != pugi::node_element) continue;
    if (std::string_view(curve.name()) == "event") {
      ReadEvent(curve, *clip, ctx);
      continue;
    }
    if (std::string_view(curve.name()) != "curve") {
      ctx.Warn(curve, "a clip holds <curve> and <event> elements, not <" + std::string(curve.name()) +
                          ">; it is left out");
      continue;
    }
    const std::string property = curve.attribute("property").value();
    // Each failed check moves on to the next child, so a curve with both an unknown property and
    // bad keys is warned about once.
    if (!AnimationClip::IsKnownProperty(property)) {
      ctx.Warn(curve, "a clip cannot animate the property '" + property + "'; the curve is left out");
      continue;
    }
    AnimationCurve keys;
    // A missing keys attribute arrives as empty text, which Parse refuses because it yields no
    // key.
    if (!AnimationCurve::Parse(curve.attribute("keys").value(), keys)) {
      ctx.Warn(curve, "the keys of a curve are time,value pairs separated by \";\", times increasing; the curve is "
                      "left out");
      continue;
    }
    clip->SetCurve(curve.attribute("path").value(), property, std::move(keys));
  }
  // A clip whose curves were all left out is still returned, with no bindings.
  return clip;
}

}  // namespace host
