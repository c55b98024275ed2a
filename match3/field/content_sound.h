#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"

class ContentVibration;

// Maps the logical sound names a content asks for to the audio service's
// sound names, and passes each played name on to the object's vibration.
class ContentSound : public host::Component {
 public:
  struct Sound {
    std::string name;
    std::string clip;
    bool operator==(const Sound& other) const { return name == other.name; }
  };

  std::vector<Sound> clips;
  // Plays only while a level is being played.
  bool onlyDuringSession = true;
  host::Ref<ContentVibration> vibration;

  void Awake() override;

  void Play(const std::string& clip_name);
  // The same on the object's own sound component; nothing without one.
  static void PlayOn(host::GameObject& object, const std::string& clip_name);
  // The names the object's sounded components ask for, sorted, once each.
  std::vector<std::string> GetClipNames() const;

 private:
  void Build();

  std::map<std::string, std::string, std::less<>> _clips;
  bool built_ = false;
};
