#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/grelm_app.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/resources.h"
#include "host/testing/temp_dir.h"
#include "match3/ui/i_localized.h"
#include "match3/ui/localization_assistant.h"

namespace {

// Every phrase key that a kind of the running game lists (its scene objects
// and the templates its content registry loaded) is in every sample
// language file, so no player ever sees a bare key.
TEST(LocalizationKeys, EveryListedKeyIsInEverySampleLanguage) {
  host::testing::TempDir data;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(data.Path());
  std::set<std::string> keys;
  {
    grelm::GrelmApp app;
    grelm::PlayOptions options;
    options.level = 1;
    options.seed = 5;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    for (host::Component* component : host::Object::FindObjectsOfTypeAll<host::Component>())
      if (auto* localized = dynamic_cast<ILocalized*>(component))
        for (const std::string& key : localized->RequriedLocalizationKeys()) keys.insert(key);
    ASSERT_NE(LocalizationAssistant::main(), nullptr);
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
  ASSERT_FALSE(keys.empty());
  for (const char* language : {"English", "German"}) {
    SCOPED_TRACE(language);
    const LocalizationAssistant::Phrases phrases =
        LocalizationAssistant::Load(*host::ParseSystemLanguage(language));
    for (const std::string& key : keys) EXPECT_EQ(phrases.count(key), 1u) << key;
  }
}

}  // namespace
