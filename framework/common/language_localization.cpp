/*
 * Parses XML language texts into tables of terms and answers key lookups in the table that is
 * current. Loading or replacing the list is followed by ChooseStartLanguage, which stores an
 * index; lookups in the current language go through Current(), which turns that index into an
 * entry or null. Because an index is kept and not a pointer, the list may be rebuilt freely as
 * long as a new choice follows. One shared instance is built by the first Main() call, and
 * separate instances can be filled through SetLanguages.
 */
#include "framework/common/language_localization.h"

#include <memory>

#include <pugixml.hpp>

#include "host/core/log.h"
#include "host/data/device.h"
#include "host/data/resources.h"

namespace Zelvo::Common {

namespace {

// Returns the slot itself by reference, so that Main() can fill it and ResetForTests() can empty
// it.
std::unique_ptr<LanguageLocalization>& MainSlot() {
  static std::unique_ptr<LanguageLocalization> main;
  return main;
}

}  // namespace

LanguageLocalization& LanguageLocalization::Main() {
  auto& main = MainSlot();
  if (!main) {
    main = std::make_unique<LanguageLocalization>();
    main->LoadFromResources(DefaultFolder);
  }
  return *main;
}

// References handed out by earlier Main() calls dangle after this, so callers must fetch the
// package again.
void LanguageLocalization::ResetForTests() { MainSlot().reset(); }

std::optional<LanguageTexts> LanguageLocalization::Parse(std::string_view text, std::string_view source) {
  pugi::xml_document doc;
  // The extra flag keeps a text made only of whitespace when it is the sole content of its
  // element. Without it a term whose text is a single space would be read as empty.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!parsed) {
    host::Log::Error("LanguageLocalization: Parse: " + std::string(source) + ": " + parsed.description());
    return std::nullopt;
  }
  // A missing root gives a null node whose attributes read as empty, so the reads below are
  // harmless and one check afterwards covers both a missing root and a missing name.
  const pugi::xml_node root = doc.child("language");
  LanguageTexts language;
  language.Name = root.attribute("name").as_string();
  language.Code = root.attribute("code").as_string();
  language.IsEnabled = root.attribute("enabled").as_bool(true);
  if (!root || language.Name.empty()) {
    host::Log::Error("LanguageLocalization: Parse: " + std::string(source) + ": no <language> with a name");
    return std::nullopt;
  }
  for (const pugi::xml_node term : root.children("term")) {
    const std::string key = term.attribute("key").as_string();
    if (key.empty()) {
      host::Log::Warning("LanguageLocalization: Parse: " + std::string(source) + ": a term without a key is skipped");
      continue;
    }
    // emplace leaves an existing entry untouched, which is what keeps the first of two equal keys.
    if (!language.Terms.emplace(key, term.text().as_string()).second) {
      host::Log::Warning("LanguageLocalization: Parse: " + std::string(source) + ": term " + key +
                         " is repeated; the first is kept");
    }
  }
  return language;
}

void LanguageLocalization::LoadFromResources(std::string_view folder) {
  mLanguages.clear();
  for (const host::TextAsset& asset : host::Resources::LoadAllText(folder)) {
    if (auto language = Parse(asset.text, asset.path)) mLanguages.push_back(std::move(*language));
  }
  ChooseStartLanguage(true);
}

void LanguageLocalization::SetLanguages(std::vector<LanguageTexts> languages) {
  mLanguages = std::move(languages);
  ChooseStartLanguage(false);
}

// Tries the device's language, then the first enabled one, then index 0. With A disabled and B and
// C enabled, a device set to C gives 2; without preferDevice the result is 1.
void LanguageLocalization::ChooseStartLanguage(bool preferDevice) {
  mCurrent = -1;
  if (preferDevice) {
    const std::string_view device = host::ToString(host::Device::Language());
    for (std::size_t i = 0; i < mLanguages.size(); ++i) {
      if (mLanguages[i].IsEnabled && mLanguages[i].Name == device) {
        mCurrent = static_cast<int>(i);
        return;
      }
    }
  }
  for (std::size_t i = 0; i < mLanguages.size(); ++i) {
    if (mLanguages[i].IsEnabled) {
      mCurrent = static_cast<int>(i);
      return;
    }
  }
  // With every language disabled the first one still serves, so lookups have a table; only an
  // empty list leaves -1.
  if (!mLanguages.empty()) mCurrent = 0;
}

const LanguageTexts* LanguageLocalization::Current() const {
  if (mCurrent < 0 || mCurrent >= static_cast<int>(mLanguages.size())) return nullptr;
  return &mLanguages[static_cast<std::size_t>(mCurrent)];
}

std::vector<std::string> LanguageLocalization::GetAllLanguages() const {
  std::vector<std::string> names;
  for (const LanguageTexts& language : mLanguages) {
    if (language.IsEnabled) names.push_back(language.Name);
  }
  return names;
}

std::string LanguageLocalization::GetLanguageCode(std::string_view languageName) const {
  for (const LanguageTexts& language : mLanguages) {
    if (language.Name == languageName) return language.Code;
  }
  return {};
}

std::string LanguageLocalization::CurrentLanguage() const {
  const LanguageTexts* current = Current();
  return current ? current->Name : std::string();
}

std::string LanguageLocalization::CurrentLanguageCode() const {
  const LanguageTexts* current = Current();
  return current ? current->Code : std::string();
}

bool LanguageLocalization::SetCurrentLanguageCode(std::string_view code) {
  for (std::size_t i = 0; i < mLanguages.size(); ++i) {
    // An empty code never matches; otherwise it would select a language whose file gives no code.
    if (!code.empty() && mLanguages[i].Code == code) {
      mCurrent = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

std::optional<std::string> LanguageLocalization::GetTranslation(std::string_view key) const {
  const LanguageTexts* current = Current();
  if (current == nullptr) return std::nullopt;
  // The map's transparent comparator lets the view be searched without building a string.
  const auto it = current->Terms.find(key);
  if (it == current->Terms.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

}  // namespace Zelvo::Common
