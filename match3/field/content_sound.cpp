/*
 * Turns a logical sound name into an audio shot and, if the object has one, a vibration. The table
 * is built once, on waking or at the first Play if that comes earlier, so later edits to clips
 * have no effect.
 */
#include "match3/field/content_sound.h"

#include <set>

#include "host/core/game_object.h"
#include "match3/field/content_vibration.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/session_info.h"
#include "match3/ui/audio_assistant.h"

void ContentSound::Awake() {
  if (!built_) Build();
}

void ContentSound::Build() {
  built_ = true;
  _clips.clear();
  // With duplicate names the first entry wins, since emplace leaves an existing key alone.
  for (const Sound& s : clips) _clips.emplace(s.name, s.clip);
  vibration = host::Ref<ContentVibration>(GetComponent<ContentVibration>());
}

void ContentSound::Play(const std::string& clip_name) {
  if (!built_) Build();
  if (onlyDuringSession) {
    SessionInfo* session = SessionInfo::current();
    if (session == nullptr || !session->isPlaying) return;
  }
  auto it = _clips.find(clip_name);
  // An unmapped name also skips the vibration, even if that has an entry for it.
  if (it == _clips.end()) return;
  AudioAssistant::Shot(it->second);
  if (vibration) vibration->Shot(clip_name);
}

void ContentSound::PlayOn(host::GameObject& object, const std::string& clip_name) {
  if (auto* sound = object.GetComponent<ContentSound>()) sound->Play(clip_name);
}

std::vector<std::string> ContentSound::GetClipNames() const {
  std::set<std::string> names;
  for (ISounded* sounded : gameObject().GetComponents<ISounded>())
    for (std::string& n : sounded->GetSoundNames()) names.insert(std::move(n));
  return {names.begin(), names.end()};
}
