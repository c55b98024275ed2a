#pragma once

#include <cstddef>
#include <memory>

#include "framework/common/persistence_prefs.h"

namespace Zelvo::Common::testing {

// The smallest concrete user record: the level list and the factories the
// framework leaves to the title.
class TestUser : public PersistenceUserPrefs {
 public:
  void OnNewLevelPrefs(int newLength) override { levels = LevelList(static_cast<std::size_t>(newLength)); }
  std::unique_ptr<PersistenceUserLevelPrefs> OnNewLevelPrefs() override {
    return std::make_unique<PersistenceUserLevelPrefs>();
  }
  LevelList* OnGettingLevelPrefs() override { return &levels; }
  std::unique_ptr<PersistenceUserPrefs> Clone() const override {
    auto copy = std::make_unique<TestUser>();
    CopyFieldsTo(*copy);
    return copy;
  }
  LevelList levels;
};

}  // namespace Zelvo::Common::testing
