#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvo::Common {

// One language of the texts: its name, its code and its terms by key.
struct LanguageTexts {
  std::string Name;
  std::string Code;
  bool IsEnabled = true;
  std::map<std::string, std::string, std::less<>> Terms;
};

// The localisation package: the languages the game ships, the current one,
// and the translation of a term in it. The language texts are files below
// Resources/Languages, one per language:
//
//   <language name="English" code="en" enabled="true">
//     <term key="Language.DecimalPoint">.</term>
//   </language>
//
// Only left-to-right languages are shipped, so texts are given as written.
class LanguageLocalization {
 public:
  static constexpr std::string_view DefaultFolder = "Languages";

  // The package the game uses. On first use it reads every language text of
  // DefaultFolder and starts in the device's language when there is one of
  // that name, else in the first language offered.
  static LanguageLocalization& Main();
  // Forgets the package; the next Main() reads the texts again.
  static void ResetForTests();

  // Reads every language text below the resource folder; a damaged file is
  // logged and left out. The current language starts as Main() describes.
  void LoadFromResources(std::string_view folder);
  // Replaces the languages (tools, tests); the current language is the
  // first one offered.
  void SetLanguages(std::vector<LanguageTexts> languages);
  // One language text; nullopt with a log line when it cannot be read.
  static std::optional<LanguageTexts> Parse(std::string_view text, std::string_view source);

  const std::vector<LanguageTexts>& Languages() const { return mLanguages; }
  // The names of the languages offered (disabled ones left out), in order.
  std::vector<std::string> GetAllLanguages() const;
  // The code of the language of that name; empty when there is none.
  std::string GetLanguageCode(std::string_view languageName) const;

  // Name and code of the current language; empty when nothing is loaded.
  std::string CurrentLanguage() const;
  std::string CurrentLanguageCode() const;
  // Makes the language with exactly that code (offered or not) current;
  // false and nothing changed when there is none.
  bool SetCurrentLanguageCode(std::string_view code);

  // The term's text in the current language; nullopt when the language has
  // no text for it (an empty text counts as none).
  std::optional<std::string> GetTranslation(std::string_view key) const;

 private:
  void ChooseStartLanguage(bool preferDevice);
  const LanguageTexts* Current() const;

  std::vector<LanguageTexts> mLanguages;
  int mCurrent = -1;
};

}  // namespace Zelvo::Common
