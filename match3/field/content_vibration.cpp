/*
 * Looks up a vibration length by sound name in a table built once, on waking or at the first Shot,
 * and sends it to the device.
 */
#include "match3/field/content_vibration.h"

#include <set>

#include "host/core/game_object.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/vibration.h"

void ContentVibration::Awake() {
  if (!built_) Build();
}

void ContentVibration::Build() {
  built_ = true;
  _clips.clear();
  // The first of several entries with one name is kept.
  for (const VibroClip& c : clips) _clips.emplace(c.name, c.duration);
}

void ContentVibration::Shot(const std::string& name) {
  if (!built_) Build();
  auto it = _clips.find(name);
  if (it == _clips.end()) return;
  // Without a device the request is dropped.
  if (Vibration* device = Vibration::main()) device->Vibrate(it->second);
}

std::vector<std::string> ContentVibration::GetClipNames() const {
  std::set<std::string> names;
  for (ISounded* sounded : gameObject().GetComponents<ISounded>())
    for (std::string& n : sounded->GetSoundNames()) names.insert(std::move(n));
  return {names.begin(), names.end()};
}
