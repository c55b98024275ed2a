#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/data/device.h"
#include "host/ui/widgets.h"

// The kit's phrase table: picks the interface language (the stored choice,
// else the device's language or the default one), reads that language's
// phrases and answers look-ups by key.
//
// A language file is the resource "Languages/<name>": an XML document whose
// "phrase" children each give a key (first attribute) and its phrase
// (second attribute); every other child is left to other readers.
class LocalizationAssistant : public Kestav::GameCore::SingletonAssistant<LocalizationAssistant> {
 public:
  using Language = host::SystemLanguage;
  using Phrases = std::map<std::string, std::string, std::less<>>;
  static constexpr const char* kLanguageKey = "Language";
  static constexpr const char* kFolder = "Languages/";

  std::vector<Language> languages;
  Language current_language = Language::English;
  Language default_language = Language::English;
  bool use_system_language_by_default = true;
  Phrases phrases;

  LocalizationAssistant() = default;

  // The phrase of the key. An unknown key is added as its own phrase, so a
  // missing translation shows the key.
  const std::string& operator[](std::string_view index);
  // The phrase of the key in the table of the running game; the key itself
  // while there is no table.
  static std::string Phrase(std::string_view index);
  // Adds the entry or replaces its phrase.
  void Set(std::string_view index, std::string_view value);

  // Makes the language current: stores its name and reads its phrases.
  void LearnLanguage(Language language);
  // The phrases of the language's file; empty when it is missing, empty or
  // not XML (then with one log line naming it).
  static Phrases Load(Language language);
  static Phrases Parse(std::string_view text, std::string_view source);

  // The language is chosen and read when the manager comes to life.
  void Awake() override;
  void Start() override { FollowPlayersLanguage(); }

  // The table takes the language of the framework's persistent services
  // (the player's, which the title's selector and the profile set) when it
  // offers it and speaks another, and then every item counter reads its
  // text again: the interface speaks one language. Run at start and after
  // every reload of the services' language settings.
  void FollowPlayersLanguage();

 private:
  Language ChooseStartLanguage() const;
  bool Offers(Language language) const;
  host::Connection servicesReloaded_;
};

// Two buttons that cycle through the offered languages.
class LanguageSelector : public host::Component {
 public:
  host::Ref<host::ui::Button> next;
  host::Ref<host::ui::Button> previous;

  // The next language (direction above 0) or the previous one, wrapping
  // around; the player's language in the persistent services follows (so
  // the framework's texts switch with the table's); then every item counter
  // re-reads its text.
  void Select(int direction);

  void Awake() override;

 private:
  host::Connection nextClick;
  host::Connection previousClick;
};
