#include "host/data/test_resets.h"

#include "host/core/test_reset.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/resources.h"
#include "host/data/scene_manager.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"

namespace host {

void RegisterDataTestResets() {
  TestReset::Add("host/data: scenes", [] { SceneManager::ResetForTests(); });
  TestReset::Add("host/data: templates", [] { Templates::ResetForTests(); });
  // Fixtures register the types their tests use.
  TestReset::Add("host/data: types", [] { TypeRegistry::Main().Clear(); });
  TestReset::Add("host/data: paths", [] { Paths::Reset(); });
  // Closed, as at the start: the next use opens the data directory's file.
  TestReset::Add("host/data: key-value store", [] { Prefs::Close(); });
  TestReset::Add("host/data: application", [] { Application::ResetForTests(); });
  TestReset::Add("host/data: quality", [] { Quality::ResetForTests(); });
  TestReset::Add("host/data: device", [] { Device::ResetForTests(); });
  TestReset::Add("host/data: resources", [] { Resources::ResetForTests(); });
}

}  // namespace host
