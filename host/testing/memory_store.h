#pragma once

#include <memory>

#include "host/data/key_value_store.h"

namespace host::testing {

// Points the static Prefs at a fresh in-memory store while alive, so tests
// never touch the user's saved data; closes it again at the end. A reset of
// the process state while one lives (a fixture's SetUp after the members
// were made) gives a fresh store in memory again.
class ScopedMemoryPrefs {
 public:
  ScopedMemoryPrefs() {
    Prefs::Use(std::make_unique<KeyValueStore>());
    ++live;
  }
  ~ScopedMemoryPrefs() {
    --live;
    Prefs::Close();
  }
  ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
  ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

  KeyValueStore& Store() const { return Prefs::Store(); }

  // How many are alive.
  static inline int live = 0;
};

}  // namespace host::testing
