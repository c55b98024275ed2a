/*
 * Describes the scene effect types to the host's type registry, giving each a text name, where it
 * has one the name of its base, and the fields that scene data may set. Bases registered here come
 * before the types built on them, and each type lists just the fields it adds. LoadableComponent
 * and Item are named as bases but not registered here.
 */
#include "framework/menu/effect_types.h"

#include "framework/menu/effect_assistant.h"
#include "framework/menu/movers.h"
#include "framework/menu/sound_mixer.h"
#include "framework/menu/wind.h"
#include "host/data/type_registry.h"

namespace Zelvo::Effects {

void RegisterEffectTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  using namespace Movers;
  // Shared value types, registered by whichever folder comes first.
  if (registry.Find(typeid(Common::MinMaxRange)) == nullptr) {
    Reflect<Common::MinMaxRange>(registry, "MinMaxRange")
        .Field("RangeMin", &Common::MinMaxRange::RangeMin)
        .Field("RangeMax", &Common::MinMaxRange::RangeMax);
  }
  // Looked up separately from the range type, since one may be registered already and the other
  // not.
  if (registry.Find(typeid(host::Bounds)) == nullptr) {
    Reflect<host::Bounds>(registry, "Bounds").Field("center", &host::Bounds::center).Field("extents", &host::Bounds::extents);
  }
  // The on and started flags are running state and the item is found at loading, so the default
  // switch is the one field described.
  Reflect<EffectAssistant>(registry, "EffectAssistant", "LoadableComponent").Field("IsOnDefault", &EffectAssistant::IsOnDefault);
  // Its effect is looked up at loading, so there is no field to describe.
  Reflect<EffectItem>(registry, "EffectItem", "Item");
  Reflect<MoverAssistant>(registry, "MoverAssistant", "EffectAssistant");
  Reflect<BoundsMover>(registry, "BoundsMover", "MoverAssistant")
      .Field("MotionBounds", &BoundsMover::MotionBounds)
      .Field("MotionSourceObject", &BoundsMover::MotionSourceObject);
  // The text name and the member pointer are independent: renaming a C++ member does not change
  // the name registered for it.
  Reflect<ZigZagMover>(registry, "ZigZagMover", "BoundsMover")
      .Field("MotionSpeed", &ZigZagMover::MotionSpeed)
      .Field("MotionTurnStep", &ZigZagMover::MotionTurnStep)
      .Field("MotionAngle", &ZigZagMover::MotionAngle)
      .Field("MotionAngleStep", &ZigZagMover::MotionAngleStep)
      .Field("MotionChangeTime", &ZigZagMover::MotionChangeTime);
  Reflect<JointRotator>(registry, "JointRotator", "MoverAssistant")
      .Field("Axis", &JointRotator::Axis)
      .Field("MarginAngle", &JointRotator::MarginAngle)
      .Field("FollowForce", &JointRotator::FollowForce)
      .Field("SubsidePercent", &JointRotator::SubsidePercent);
  Reflect<WindAssistant>(registry, "WindAssistant", "MoverAssistant").Field("Wind", &WindAssistant::Wind);
  Reflect<WindGenerator>(registry, "WindGenerator", "WindAssistant")
      .Field("LoopTime", &WindGenerator::LoopTime)
      .Field("LowTime", &WindGenerator::LowTime)
      .Field("Speed", &WindGenerator::Speed);
  // Its base is the joint rotator, not WindAssistant, so it lists no Wind field.
  Reflect<WindRotator>(registry, "WindRotator", "JointRotator")
      .Field("AngleAtWindMin", &WindRotator::AngleAtWindMin)
      .Field("AngleAtWindMax", &WindRotator::AngleAtWindMax);
  Reflect<WindCandleLight>(registry, "WindCandleLight", "MoverAssistant")
      .Field("VibratingTransparency", &WindCandleLight::VibratingTransparency)
      .Field("VibratingTime", &WindCandleLight::VibratingTime);
  // Has no base name, like the two value types above.
  Reflect<SoundMixerChannel>(registry, "SoundMixerChannel")
      .Field("Source", &SoundMixerChannel::Source)
      .Field("Clips", &SoundMixerChannel::Clips)
      .Field("NoClipsNumber", &SoundMixerChannel::NoClipsNumber)
      .Field("LoopCounter", &SoundMixerChannel::LoopCounter)
      .Field("SyncIndex", &SoundMixerChannel::SyncIndex);
  Reflect<SoundMixer>(registry, "SoundMixer", "Item").Field("Channels", &SoundMixer::Channels);
}

}  // namespace Zelvo::Effects
