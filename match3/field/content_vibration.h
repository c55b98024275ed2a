#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/core/component.h"

// Maps logical sound names to vibration lengths for the device vibration.
class ContentVibration : public host::Component {
 public:
  struct VibroClip {
    std::string name;
    std::int64_t duration = 0;  // milliseconds
    bool operator==(const VibroClip& other) const { return name == other.name; }
  };

  std::vector<VibroClip> clips;

  void Awake() override;

  // Asks the device vibration for the name's length, when the name is known.
  void Shot(const std::string& name);
  // The names the object's sounded components ask for, sorted, once each.
  std::vector<std::string> GetClipNames() const;

 private:
  void Build();

  std::map<std::string, std::int64_t, std::less<>> _clips;
  bool built_ = false;
};
