/*
 * Holds the phrases of one language in a map and replaces that map whole when the language
 * changes. At Awake a language is chosen from the stored preference, the device or the offered
 * list, and LearnLanguage stores its name, loads its resource and parses it. Later the language
 * can change from two sides: the persistent services through FollowPlayersLanguage, and the
 * selector's buttons through Select. Both go through LearnLanguage first and refresh the item
 * counters last, so the counters read from the new table.
 */
#include "match3/ui/localization_assistant.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/common/language_localization.h"
#include "framework/common/persistence_globals.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/data/resources.h"
#include "host/text/number_format.h"
#include "match3/session/item_counter.h"

// The reference points into the map. Adding other keys leaves it valid, but LearnLanguage replaces
// the map, so don't keep it across a language change.
const std::string& LocalizationAssistant::operator[](std::string_view index) {
  auto it = phrases.find(index);
  if (it == phrases.end()) it = phrases.emplace(std::string(index), std::string(index)).first;
  return it->second;
}

// Returns a copy, which outlives a change of language, unlike the reference from operator[].
std::string LocalizationAssistant::Phrase(std::string_view index) {
  LocalizationAssistant* table = main();
  return table != nullptr ? (*table)[index] : std::string(index);
}

void LocalizationAssistant::Set(std::string_view index, std::string_view value) {
  phrases.insert_or_assign(std::string(index), std::string(value));
}

// The name is stored even if the file can't be read; the table is then empty and look-ups answer
// with their keys. Entries added by Set or by unknown look-ups are lost here.
void LocalizationAssistant::LearnLanguage(Language language) {
  current_language = language;
  host::Prefs::SetString(kLanguageKey, host::ToString(language));
  phrases = Load(language);
}

LocalizationAssistant::Phrases LocalizationAssistant::Load(Language language) {
  const std::string path = std::string(kFolder) + std::string(host::ToString(language));
  std::optional<host::TextAsset> asset = host::Resources::LoadText(path);
  // A missing or empty file gives an empty table without a log line; only text that fails to parse
  // is logged.
  if (!asset || asset->text.empty()) return {};
  return Parse(asset->text, path);
}

LocalizationAssistant::Phrases LocalizationAssistant::Parse(std::string_view text, std::string_view source) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result || !doc.document_element()) {
    host::Log::Warning("LocalizationAssistant: Load: " + std::string(source) + " is not an XML document: " +
                       result.description());
    return {};
  }
  Phrases phrases;
  // The first attribute is the key and the second the phrase, whatever
  // their names, and a later entry of a key wins: what a file gets wrong
  // that way is said once for the file, with the first such key.
  std::string repeated, crowded;
  int repeats = 0, crowds = 0;
  for (const pugi::xml_node child : doc.document_element().children("phrase")) {
    const pugi::xml_attribute key = child.first_attribute();
    // A phrase without attributes is skipped. One with a key alone is kept with an empty text,
    // because pugixml gives "" as the value of an absent attribute.
    if (!key) continue;
    const pugi::xml_attribute value = key.next_attribute();
    // The increment comes last in the condition, so only phrases with a third attribute are
    // counted, and the details are taken from the first of them.
    if (value && value.next_attribute() && crowds++ == 0)
      crowded = std::string("\"") + key.value() + "\" (its text is its attribute \"" + value.name() + "\": \"" +
                value.value() + "\")";
    // insert_or_assign reports false when the key was already there, and has replaced its phrase
    // by then.
    if (!phrases.insert_or_assign(key.value(), value.value()).second && repeats++ == 0) repeated = key.value();
  }
  const std::string file = "LocalizationAssistant: Load: " + std::string(source) + ": ";
  // The count includes the key that is named in the line: 3 gives " (and 2 more)", 1 gives
  // nothing.
  auto times = [](int count) { return count == 1 ? std::string() : " (and " + host::text::ToString(count - 1) + " more)"; };
  if (repeats > 0)
    host::Log::Warning(file + "the key \"" + repeated + "\" is given again" + times(repeats) + "; the last one is used");
  if (crowds > 0)
    host::Log::Warning(file + "a phrase has more than a key and a text: " + crowded + times(crowds));
  return phrases;
}

// On a first run the wish is stored before it is checked against the offered languages; Awake
// passes the final choice to LearnLanguage, which overwrites it.
LocalizationAssistant::Language LocalizationAssistant::ChooseStartLanguage() const {
  Language language;
  if (!host::Prefs::HasKey(kLanguageKey)) {
    language = use_system_language_by_default ? host::Device::Language() : default_language;
    host::Prefs::SetString(kLanguageKey, host::ToString(language));
  } else {
    // Only valid names are ever stored; anything else counts as not offered.
    language = host::ParseSystemLanguage(host::Prefs::GetString(kLanguageKey)).value_or(Language::Unknown);
  }
  // English comes first as the fallback, then the first offered language. With German and French
  // offered and a Japanese device the result is German; an empty list gives English.
  if (!Offers(language)) {
    if (Offers(Language::English) || languages.empty())
      language = Language::English;
    else
      language = languages.front();
  }
  return language;
}

bool LocalizationAssistant::Offers(Language language) const {
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

void LocalizationAssistant::Awake() {
  LearnLanguage(ChooseStartLanguage());
  servicesReloaded_ = Zelvo::Common::PersistenceGlobals::LanguageSettingsReloaded.Add(
      *this, [this] { FollowPlayersLanguage(); });
}

void LocalizationAssistant::FollowPlayersLanguage() {
  if (Zelvo::Common::PersistenceGlobals::Instance() == nullptr) return;
  const std::optional<Language> players =
      host::ParseSystemLanguage(Zelvo::Common::LanguageLocalization::Main().CurrentLanguage());
  // Returning when the language is already current spares a second read of the file and a refresh
  // of the counters.
  if (!players || *players == current_language || !Offers(*players)) return;
  LearnLanguage(*players);
  ItemCounter::RefreshAll();
}

void LanguageSelector::Awake() {
  if (next) nextClick = next->onClick.Add(*this, [this] { Select(1); });
  if (previous) previousClick = previous->onClick.Add(*this, [this] { Select(-1); });
}

void LanguageSelector::Select(int direction) {
  LocalizationAssistant* manager = LocalizationAssistant::main();
  if (manager == nullptr || manager->languages.empty()) return;
  const auto& languages = manager->languages;
  auto found = std::find(languages.begin(), languages.end(), manager->current_language);
  // A current language that isn't offered counts as position -1: next then gives 0, the first, and
  // previous gives -2, which wraps to the last.
  int position = found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
  position += direction > 0 ? 1 : -1;
  const int count = static_cast<int>(languages.size());
  // With three languages, next from position 2 gives 3 and wraps to 0; previous from 0 gives -1
  // and wraps to 2.
  if (position >= count) position = 0;
  if (position < 0) position = count - 1;
  const LocalizationAssistant::Language chosen = languages[static_cast<std::size_t>(position)];
  // The table switches before the services are told, so a reload that reports this same language
  // finds it current and FollowPlayersLanguage returns early.
  manager->LearnLanguage(chosen);
  const std::string code = Zelvo::Common::LanguageLocalization::Main().GetLanguageCode(host::ToString(chosen));
  if (!code.empty()) Zelvo::Common::PersistenceGlobals::SetUserLanguage(code);
  ItemCounter::RefreshAll();
}
