// The language services of the persistent services.
#include <algorithm>

#include "framework/common/language_localization.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/toolkit/toolkit_values.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/text/utf.h"

namespace Zelvo::Common {

namespace {

constexpr std::string_view kC2CKey = "Language.C2C";
constexpr std::string_view kDecimalPointKey = "Language.DecimalPoint";

// Language codes are ASCII ("pt-BR").
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

LanguageLocalization& Package() { return LanguageLocalization::Main(); }

}  // namespace

std::string PersistenceGlobals::LanguageCode() const { return Package().CurrentLanguageCode(); }

// The asked code is matched in lower case, but the package is given its own spelling: with "pt-BR"
// listed, asking for "PT-br" sets "pt-BR".
void PersistenceGlobals::ChangeLanguage(std::string languageCode) {
  languageCode = Lower(std::move(languageCode));
  const std::string current = Package().CurrentLanguageCode();
  // This must come before the lookup. With "pt-BR" current, asking for "pt" stops here, whereas
  // the lookup could move the user to "pt-PT". An empty code is contained in any string, so it
  // also changes nothing.
  if (Lower(current).find(languageCode) != std::string::npos) return;
  ConsoleLine("PG: ChangeLanguage: It's a new language:" + languageCode + ", last:" + current);
  const std::optional<std::string> available = GetAvailableLanguageCode(languageCode);
  // The empty result is tested first, so the dereference happens only when a code was found.
  if (!available || !Package().SetCurrentLanguageCode(*available)) {
    ConsoleLine("PG: ChangeLanguage: This code could not be set:" + languageCode);
    return;
  }
  ConsoleLine("PG: ChangeLanguage: New language code:" + *available + ", language:" + Package().CurrentLanguage());
  // Runs after the switch, because the settings are read from whichever language is current.
  ReloadLanguageSettings();
}

std::optional<std::string> PersistenceGlobals::GetAvailableLanguageCode(std::string languageCode) const {
  languageCode = Lower(std::move(languageCode));
  std::optional<std::string> containing;
  for (const std::string& code : GetAvailableLanguageCodes()) {
    const std::string lower = Lower(code);
    if (lower == languageCode) return code;
    // No early return here: a later exact match must still win, and a later containing code
    // replaces this one. For "en", "pt-BR", "pt-PT", the request "pt" gives "pt-PT".
    if (lower.find(languageCode) != std::string::npos) containing = code;
  }
  return containing;
}

std::vector<std::string> PersistenceGlobals::GetAvailableLanguages() const { return Package().GetAllLanguages(); }

std::vector<std::string> PersistenceGlobals::GetAvailableLanguageCodes() const {
  std::vector<std::string> codes;
  for (const std::string& name : GetAvailableLanguages()) {
    std::string code = Package().GetLanguageCode(name);
    // A language without a code is left out, so it cannot be chosen by code.
    if (!code.empty()) codes.push_back(std::move(code));
  }
  return codes;
}

void PersistenceGlobals::ReloadLanguageSettings() {
  ConsoleLine("PG: ReloadLanguageSettings: Current language code:" + Package().CurrentLanguageCode() +
              ", language:" + Package().CurrentLanguage());
  // Cleared even when the new language has no character pairs, otherwise the previous language's
  // replacements would stay in force.
  languageC2C.clear();
  if (const std::optional<std::string> pairs = Package().GetTranslation(kC2CKey)) {
    const std::u32string chars = host::text::Utf8ToCodePoints(*pairs);
    // Characters are taken two at a time as source and replacement. "äaßsX" gives ä to a and ß to
    // s, and the unpaired X is dropped. Writing the test as i + 1 < size also keeps an empty text
    // from wrapping around.
    for (std::size_t i = 0; i + 1 < chars.size(); i += 2) {
      // A repeated source character is a fault of the language data: the
      // first pair stays.
      if (!languageC2C.emplace(chars[i], chars[i + 1]).second) {
        host::Log::Warning("PersistenceGlobals: ReloadLanguageSettings: Language.C2C repeats a character; the "
                           "first pair is kept");
      }
    }
  }
  languageDecimalPoint = Package().GetTranslation(kDecimalPointKey).value_or(".");
  // The map and the decimal point are both in place by now, so texts refreshed here and listeners
  // of the event below find the new settings.
  const int texts = Visuals::RichTextSprite::RefreshAllTexts();
  LanguageSettingsReloaded.Raise();
  ConsoleLine("PG: ReloadLanguageSettings: Change languages on texts:" + host::text::ToString(texts));
}

bool PersistenceGlobals::SetUserLanguage(const std::string& languageCode) {
  PersistencePrefs* prefs = CurrentPrefs();
  PersistenceUserPrefs* user = CurrentUserPrefs();
  // Both are checked before anything is written, so a false result leaves the saved data
  // untouched.
  if (prefs == nullptr || user == nullptr) return false;
  user->LanguageCode = languageCode;
  prefs->SetDirty();
  // Made current again, which applies its language: the record is the
  // current one already, which the saved data's switch of users skips.
  user->OnRefreshingAsCurrentUser();
  return true;
}

bool PersistenceGlobals::HasLanguage(std::string_view key) const { return Package().GetTranslation(key).has_value(); }

std::optional<std::string> PersistenceGlobals::GetLanguageValue(std::string_view key, bool isWarning) const {
  std::optional<std::string> text = Package().GetTranslation(key);
  if (!text) {
    if (isWarning) host::Log::Warning(std::string(UnknownLanguageKeyMessage) + std::string(key));
    return std::nullopt;
  }
  return ConvertLanguageChars(std::move(*text), nullptr);
}

// With a font given, only characters it cannot show are replaced. Without one, each character is a
// candidate, but only if the language has a map.
std::string PersistenceGlobals::ConvertLanguageChars(std::string text, const CharValidator* textSprite) const {
  // A language without a map keeps its accents: "Bär" comes back as it is, without reaching the
  // diacritics step below.
  if (textSprite == nullptr && languageC2C.empty()) return text;
  std::string converted;
  bool changed = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = host::text::DecodeUtf8(text, pos);
    const bool convert = textSprite != nullptr ? !(*textSprite)(c) : true;
    char32_t to = c;
    if (convert) {
      const auto mapped = languageC2C.find(c);
      // The map has precedence and the plain letter is the fallback. With only ä and ß mapped, é
      // still becomes e.
      to = mapped != languageC2C.end() ? mapped->second : Toolkit::GetLetterWithoutDiacritics(c);
    }
    // Copying starts at the first replacement. In "Bär" with ä mapped to a, start is 1, so "B" is
    // copied first and "a" follows. Text that needs no replacement never fills the second string.
    if (to != c && !changed) {
      changed = true;
      converted.assign(text, 0, start);
    }
    if (!changed) continue;
    if (to == c) {
      converted.append(text, start, pos - start);  // as it came, undecodable bytes included
    } else {
      host::text::AppendUtf8(converted, to);
    }
  }
  return changed ? converted : text;
}

std::string PersistenceGlobals::GetFloatText(float value, int fractions) const {
  // Out-of-range requests are bounded, not refused: 9 gives six decimals and -1 gives none.
  fractions = std::clamp(fractions, 0, 6);
  std::string text = host::text::Format(value, "F" + host::text::ToString(fractions));
  std::string result;
  for (const char c : text) {
    if (c == '.') {
      // The decimal point is a string and may be longer than one character, so the result is built
      // anew instead of being edited in place.
      result += languageDecimalPoint;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace Zelvo::Common
