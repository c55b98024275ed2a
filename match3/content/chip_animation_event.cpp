/*
 * Ties the names a clip can send to the methods that answer them. The constructor registers one
 * lambda per name on the component itself; those whose event carries text unpack it with TextOf
 * before the call.
 */
#include "match3/content/chip_animation_event.h"

#include <any>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "match3/ui/audio_assistant.h"

namespace {

// any_cast matches the exact held type, so a std::string and a const char* each need a try; a null
// pointer or another type gives empty text.
std::string TextOf(const std::any& arg) {
  if (const auto* s = std::any_cast<std::string>(&arg)) return *s;
  if (const auto* c = std::any_cast<const char*>(&arg)) return *c != nullptr ? *c : "";
  return {};
}

}  // namespace

ChipAnimationEvent::ChipAnimationEvent() {
  ReceiveMessage("PlayAnimation", [this](const std::any& arg) { PlayAnimation(TextOf(arg)); });
  ReceiveMessage("DestroySelf", [this](const std::any&) { DestroySelf(); });
  ReceiveMessage("DestroyIt", [this](const std::any&) { DestroyIt(); });
  ReceiveMessage("SoundShot", [this](const std::any& arg) { SoundShot(TextOf(arg)); });
}

void ChipAnimationEvent::PlayAnimation(const std::string& name) {
  if (auto* animation = GetComponent<host::Animation>()) animation->CrossFade(name, 0.2f);
}

void ChipAnimationEvent::DestroySelf() { host::Log::Error("ChipAnimationEvent: DestroySelf: Don't use it!!!!"); }

void ChipAnimationEvent::DestroyIt() { host::Object::Destroy(&gameObject()); }

void ChipAnimationEvent::SoundShot(const std::string& sound_name) { AudioAssistant::Shot(sound_name); }
