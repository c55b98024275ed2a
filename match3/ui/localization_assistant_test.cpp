/*
 * Runs the phrase table against three small language files in a temporary content folder: one with
 * a repeated key and odd attribute names, one plain, and one that isn't XML. Make sets the device
 * language and brings a manager to life, so the choice of language happens inside that call. The
 * tests then check the chosen and stored language, the cycling, the look-ups and the exact log
 * lines. Preferences must be set before Make, since the manager reads them as it wakes.
 */
#include "match3/ui/localization_assistant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "match3/session/item_counter.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using Language = host::SystemLanguage;

class LocalizationTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    host::Paths::SetContentDir(content.Path());
    // One file covers three rules: a term child is ignored, the second "a" replaces the first, and
    // the attributes k and v work as well as key and value.
    content.Write("Resources/Languages/English.xml",
                  "<language name=\"English\"><term key=\"Menu.Play\">Play</term>"
                  "<phrase key=\"a\" value=\"first\"/><phrase key=\"a\" value=\"second\"/>"
                  "<phrase k=\"b\" v=\"bee\"/></language>");
    content.Write("Resources/Languages/German.xml", "<language><phrase key=\"a\" value=\"erste\"/></language>");
    // Fails to parse, so choosing French gives an empty table and a warning while the language
    // itself still changes.
    content.Write("Resources/Languages/French.xml", "not < xml");
  }
  void TearDown() override {
    host::Paths::Reset();
    UiFixture::TearDown();
  }

  // A manager as the scene makes it: fields first, then alive.
  LocalizationAssistant& Make(std::vector<Language> offered, Language device) {
    host::DeviceProfile profile = *host::DeviceProfile::Builtin("desktop");
    profile.language = device;
    host::Device::UseProfile(profile);
    host::GameObject& go = host::GameObject::Create("Localization");
    // Inactive while the component is added, so Awake waits until the offered languages are set.
    // With an empty list the manager would settle for English whatever the row asks.
    go.SetActive(false);
    auto& manager = go.AddComponent<LocalizationAssistant>();
    manager.languages = std::move(offered);
    go.SetActive(true);
    return manager;
  }

  host::testing::TempDir content;
};

TEST_F(LocalizationTest, StartLanguageAndCycling) {
  struct Case {
    std::vector<Language> offered;
    Language device;
    const char* stored;  // nullptr: first run
    Language chosen;
  };
  // In order: the device's language isn't offered but English is; neither is, so the first offered
  // wins; the device's language is offered; a stored choice beats the device's language.
  const Case cases[] = {
      {{Language::German, Language::English}, Language::Japanese, nullptr, Language::English},
      {{Language::German, Language::French}, Language::Japanese, nullptr, Language::German},
      {{Language::German, Language::English}, Language::German, nullptr, Language::German},
      {{Language::German, Language::English}, Language::English, "German", Language::German},
  };
  for (const Case& c : cases) {
    Reset();
    host::Paths::SetContentDir(content.Path());
    // A manager stores its language as it starts, so a row without a fresh store would read the
    // previous row's result as the player's choice and not be a first run.
    host::Prefs::Use(std::make_unique<host::KeyValueStore>());
    if (c.stored) host::Prefs::SetString("Language", c.stored);
    LocalizationAssistant& manager = Make(c.offered, c.device);
    EXPECT_EQ(manager.current_language, c.chosen) << host::ToString(c.chosen);
    // The stored name is the final one: in the first row "Japanese" is written first and then
    // replaced by "English".
    EXPECT_EQ(host::Prefs::GetString("Language"), host::ToString(c.chosen));
  }
}

TEST_F(LocalizationTest, SelectWrapsAroundAndRefreshesTheCounters) {
  host::testing::LogCapture log;  // French is damaged
  host::Prefs::SetString("Language", "French");
  LocalizationAssistant& manager = Make({Language::English, Language::German, Language::French}, Language::English);
  int refreshes = 0;
  // Connected after Make, so only refreshes from the clicks are counted. The scoped connection
  // drops the lambda, which refers to a local, when the test ends.
  host::ScopedConnection counting(ItemCounter::refresh.Add([&] { ++refreshes; }));
  host::GameObject& go = host::GameObject::Create("Selector");
  LanguageSelector& selector = go.AddComponent<LanguageSelector>();
  // French is position 2 of 3, so the next one is 3, which wraps to 0, English.
  selector.Select(1);
  EXPECT_EQ(manager.current_language, Language::English);
  // From position 0 the previous one is -1, which wraps to 2, French. Its damaged file doesn't
  // stop the selection.
  selector.Select(-1);
  EXPECT_EQ(manager.current_language, Language::French);
  // One refresh a click.
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(host::Prefs::GetString("Language"), "French");
}

TEST_F(LocalizationTest, LookUpsAndFiles) {
  host::testing::LogCapture log;
  LocalizationAssistant& manager = Make({Language::English, Language::German, Language::French}, Language::English);
  EXPECT_EQ(manager["a"], "second");  // of two equal keys the second wins
  EXPECT_EQ(manager["b"], "bee");     // attribute names are not looked at
  EXPECT_EQ(manager.phrases.count("Menu.Play"), 0u);
  EXPECT_EQ(manager["missing"], "missing");
  // The look-up itself added the entry, which is why Set below replaces a phrase instead of adding
  // one.
  EXPECT_EQ(manager.phrases.at("missing"), "missing");
  manager.Set("missing", "found");
  EXPECT_EQ(manager["missing"], "found");
  manager.LearnLanguage(Language::German);
  // Only "a" from the German file is left; "b" and the added "missing" went with the old map.
  EXPECT_EQ(manager.phrases.size(), 1u);  // look-up keys vanish with the next language
  EXPECT_EQ(manager["a"], "erste");
  // The repeated key is said once; the rest of English and German read clean.
  EXPECT_EQ(log.Count("LocalizationAssistant: Load: Languages/English: the key \"a\" is given again; the last one is used"), 1);
  // Neither the unknown look-up nor the German file adds a line of its own.
  EXPECT_EQ(log.Entries().size(), 1u);
  manager.LearnLanguage(Language::French);
  EXPECT_TRUE(manager.phrases.empty());
  ASSERT_EQ(log.Count("LocalizationAssistant: Load: Languages/French is not an XML document"), 1);
}

// What a language file says that the table reads as something else is said
// once for the file, naming the first key, while the table keeps reading it
// as it always has: the last of a key wins, the second attribute is the text.
TEST_F(LocalizationTest, AFileThatRepeatsKeysOrCrowdsAPhraseIsSaidOnceWithItsFirstKey) {
  struct Case {
    const char* body;
    const char* key;
    const char* phrase;
    std::vector<std::string> says;
  };
  // In the first row "a" at 2, "b" at 4 and "a" at 5 repeat a key, so three repeats read as the
  // first "and 2 more". In the second row both phrases have a third attribute, and the text of "a"
  // is "draft" because note comes before value. The third row must log nothing.
  const Case cases[] = {
      {R"(<phrase key="a" value="1"/><phrase key="a" value="2"/><phrase key="b" value="3"/><phrase key="b" value="4"/>)"
       R"(<phrase key="a" value="5"/>)",
       "a", "5", {"the key \"a\" is given again (and 2 more); the last one is used"}},
      {R"(<phrase key="a" note="draft" value="Hello"/><phrase key="b" value="Bee" extra="x"/>)", "a", "draft",
       {"a phrase has more than a key and a text: \"a\" (its text is its attribute \"note\": \"draft\") (and 1 more)"}},
      {R"(<phrase key="a" value="Hello"/><phrase key="b" value="Bee"/>)", "a", "Hello", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new capture for each row keeps one row's lines out of the next row's list.
    host::testing::LogCapture log;
    const LocalizationAssistant::Phrases phrases =
        LocalizationAssistant::Parse(std::string("<language>") + c.body + "</language>", "Languages/Test");
    EXPECT_EQ(phrases.at(c.key), c.phrase);
    std::vector<std::string> said;
    for (const auto& entry : log.Entries()) said.push_back(entry.text);
    std::vector<std::string> expected;
    for (const std::string& line : c.says) expected.push_back("LocalizationAssistant: Load: Languages/Test: " + line);
    // Comparing whole lists also fails on an extra line or a changed order.
    EXPECT_EQ(said, expected);
  }
}

}  // namespace
