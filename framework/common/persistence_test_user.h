#pragma once

#include <cstddef>
#include <memory>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "host/core/game_object.h"
#include "host/core/object.h"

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

// The kept persistent services, reduced to handing out a record root the test
// owns: the records mark it dirty and save it through them. They sit on an
// inactive object, so none of their own life cycle runs; the services are
// let go when this ends.
class HeldPrefs {
 public:
  explicit HeldPrefs(PersistencePrefs& prefs) {
    object_ = &host::GameObject::Create("PersistenceGlobals");
    object_->SetActive(false);
    Services& services = object_->AddComponent<Services>();
    services.held = &prefs;
    PersistenceGlobals::SetInstance(&services);
  }
  ~HeldPrefs() {
    PersistenceGlobals::SetInstance(nullptr);
    host::Object::DestroyImmediate(object_);
  }
  HeldPrefs(const HeldPrefs&) = delete;
  HeldPrefs& operator=(const HeldPrefs&) = delete;

 private:
  class Services : public PersistenceGlobals {
   public:
    PersistencePrefs* held = nullptr;

   protected:
    PersistencePrefs* OnGettingPrefs() override { return held; }
  };
  host::GameObject* object_ = nullptr;
};

}  // namespace Zelvo::Common::testing
