#pragma once

#include <cstdint>
#include <optional>

#include "core/singleton_assistant.h"

// The device vibration. Requests are accepted and go nowhere: no vibration
// reaches the device.
class Vibration : public Kestav::GameCore::SingletonAssistant<Vibration> {
 public:
  // A pending request in milliseconds; nothing sets it.
  std::optional<std::int64_t> vibrationTime;

  // Does nothing.
  virtual void Vibrate(std::int64_t milliseconds) { (void)milliseconds; }
};
