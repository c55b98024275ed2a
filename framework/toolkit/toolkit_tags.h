#pragma once

// The tag language: source texts with tags in square brackets turned into
// the rich text the text renderer shows. Tags insert language texts chosen
// by plural, numbers in several styles, size, colour, bold and underline
// markup closed by "[/]", line feeds and spaces; three tags ask for a final
// pass over the whole result (capitals, collapsed spaces, trailing cut).
// Language texts are read for tags themselves, so a translation may hold
// number and markup tags.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Zelvo::Common::Toolkit {

// Whole tags: the entire text between the brackets.
inline constexpr std::string_view Tag_CloseLast = "/";
inline constexpr std::string_view Tag_CapitalFirst = "cap";
inline constexpr std::string_view Tag_RemoveDoubleSpaces = "1space";
inline constexpr std::string_view Tag_Trim = "trim";
inline constexpr std::string_view Tag_NewLine = "n";
inline constexpr std::string_view Tag_Space = "s";
inline constexpr std::string_view Tag_FormatBold = "b";
inline constexpr std::string_view Tag_FormatUnderlined = "u";
// Tag prefixes.
inline constexpr std::string_view TagPrefix_Language = "!";
inline constexpr std::string_view TagPrefix_Number = "%";
inline constexpr std::string_view TagPrefix_DigitsNumber = "%#";
inline constexpr std::string_view TagPrefix_FloatNumber = "%%";
inline constexpr std::string_view TagPrefix_IndexNumber = "%.";
inline constexpr std::string_view TagPrefix_ReplaceNumber = "^";
inline constexpr std::string_view TagPrefix_SizePlus = "+";
inline constexpr std::string_view TagPrefix_SizeMinus = "-";
inline constexpr std::string_view TagPrefix_Color = "*";

// Language keys of the number words and the number identifiers they show.
inline constexpr std::string_view TagNumberText_One = "Tag.Number.One";
inline constexpr std::string_view TagNumberText_Two = "Tag.Number.Two";
inline constexpr std::string_view TagNumberText_Thousand = "Tag.Number.Thousand";
inline constexpr std::string_view TagNumberId_Thousand = "<thousand>";
inline constexpr std::string_view TagNumberText_Million = "Tag.Number.Million";
inline constexpr std::string_view TagNumberId_Million = "<million>";
inline constexpr std::string_view TagNumberText_IndexedPrefix = "Tag.Number.Index";
inline constexpr std::string_view TagNumberId_Index = "<index>";
// Identifier of a number tag without a name and of a language tag's number.
inline constexpr std::string_view DefaultNumberId = "<default>";
// Endings of the plural forms of a language key.
inline constexpr std::string_view TagPluralEnding_One = ".1";
inline constexpr std::string_view TagPluralEnding_Many = ".x";

using TextsByTag = std::map<std::string, std::string, std::less<>>;
using NumbersById = std::map<std::string, float, std::less<>>;

// One reader over one text: the text and the next position to read.
struct ParseTagsLoop {
  explicit ParseTagsLoop(std::string sourceText) : SourceText(std::move(sourceText)) {}
  std::string SourceText;
  std::size_t SourceIndex = 0;
};

// Where language texts come from: the scene's language lookup, which adds
// the scene's key prefix, asks the language services and, with isWarning,
// logs their warning for an unknown key. Empty (the default) means that no
// language is loaded: every key is missing and nothing is logged.
using LanguageLookup = std::function<std::optional<std::string>(std::string_view key, bool isWarning)>;
void SetLanguageLookup(LanguageLookup lookup);

// The language text of a key, asking for the warning when it is missing.
// Null when missing or empty.
std::optional<std::string> GetLanguageValue(std::string_view key);

// The language text of a key in its plural form for `number`, without a
// warning: at most 0 tries key then key.1, exactly 1 tries key.1 then key,
// anything else key.x then key. The first text that is not empty; null when
// none is or the key is empty.
std::optional<std::string> GetLanguageValue(std::string_view key, float number);

// The source with its tags applied. Absent tables (nullptr) count as empty;
// `numbersById` is written to ("<default>", "<thousand>", "<million>",
// "<index>" and the names of "^" tags), so a caller's table comes back
// changed. `langPrefix` goes before the key of every language tag. Never
// fails: a text that needs more than 9,999 steps (one that refers to itself,
// say) logs an error and gives what was built so far.
std::string FormatWithTags(std::string_view sourceText, const TextsByTag* textsByTag = nullptr,
                           NumbersById* numbersById = nullptr, std::string_view langPrefix = {});

// True when the text holds the tag opener "[".
bool IsFormattingWithTags(std::string_view sourceText);

}  // namespace Zelvo::Common::Toolkit
