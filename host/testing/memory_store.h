#pragma once

#include <memory>

#include "host/data/key_value_store.h"

namespace host::testing {

// Points the static Prefs at a fresh in-memory store while alive, so tests
// never touch the user's saved data; closes it again at the end.
class ScopedMemoryPrefs {
 public:
  ScopedMemoryPrefs() { Prefs::Use(std::make_unique<KeyValueStore>()); }
  ~ScopedMemoryPrefs() { Prefs::Close(); }
  ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
  ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

  KeyValueStore& Store() const { return Prefs::Store(); }
};

}  // namespace host::testing
