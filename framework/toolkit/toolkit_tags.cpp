/*
 * Expands tagged text into its final string by running a small reader loop over it. When a tag
 * stands for another text, the text being read waits on a stack and the new one is read in its
 * place, so tags may nest. Number tags share one map, which some tags write and later ones read.
 * Whole-text effects are only flagged during the loop and applied by one last pass over the
 * finished output. Language texts come from a single lookup for the whole program, and until it is
 * set those tags find no text.
 */
#include "framework/toolkit/toolkit_tags.h"

#include <unicode/uchar.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/toolkit/toolkit_values.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/text/utf.h"

namespace Zelvo::Common::Toolkit {

namespace {

// Built on first call and handed out by reference, so the setter replaces the same object that
// every query reads.
LanguageLookup& Lookup() {
  static LanguageLookup lookup;
  return lookup;
}

std::optional<std::string> AskLanguage(std::string_view key, bool isWarning) {
  const LanguageLookup& lookup = Lookup();
  if (!lookup) return std::nullopt;
  std::optional<std::string> text = lookup(key, isWarning);
  // An empty text counts as missing, which lets callers move on to their next form or to plain
  // digits.
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::string Concat(std::string_view a, std::string_view b) {
  std::string text;
  text.reserve(a.size() + b.size());
  text += a;
  text += b;
  return text;
}

// The number truncated toward zero in decimal digits. Every float is exact in
// a double, so the digits are those of the whole part itself, whatever its size.
std::string TruncatedDigits(float number) {
  // NaN and the infinities have no whole part to print, so they skip the truncation.
  if (!std::isfinite(number)) return host::text::ToString(number);
  return host::text::Format(std::trunc(static_cast<double>(number)), "F0");
}

bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }
bool IsLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)) != 0; }

// One call's working state.
class TagFormatter {
 public:
  TagFormatter(const TextsByTag& textsByTag, NumbersById& numbersById, std::string_view langPrefix)
      : texts_(textsByTag), numbers_(numbersById), langPrefix_(langPrefix) {}

  // Meant for one call per object, because the output, flags and pending closings are not reset.
  std::string Run(std::string_view sourceText) {
    current_.emplace(std::string(sourceText));
    bool isDone = false;
    // A text that names itself would be read without end, so the loop stops after 9999 steps and
    // what was written so far is still used. A tag, the end of a text and a return to a waiting
    // text each cost a step: "a[b]" with an unknown b takes two, and a third finds nothing left.
    for (int safeCount = 10000; safeCount > 1; --safeCount) {
      if (!Step()) {
        isDone = true;
        break;
      }
    }
    if (!isDone) host::Log::Error("FormatWithTags: Loop safe EXIT!");
    if (!isCapitalising_ && !isCollapsing_ && !isTrimming_) return std::move(output_);
    return FinalPass();
  }

 private:
  // One step of the reading loop; false when every text is finished.
  bool Step() {
    if (!current_) {
      if (readers_.empty()) return false;
      // The text interrupted last resumes first, which puts nested output in the right place.
      current_.emplace(std::move(readers_.back()));
      readers_.pop_back();
      return true;
    }
    ParseTagsLoop& reader = *current_;
    const std::string& text = reader.SourceText;
    if (reader.SourceIndex >= text.size()) {
      current_.reset();
      return true;
    }
    const std::size_t open = text.find(SplitCharBegin, reader.SourceIndex);
    if (open == std::string::npos) {
      output_.append(text, reader.SourceIndex);
      current_.reset();
      return true;
    }
    output_.append(text, reader.SourceIndex, open - reader.SourceIndex);
    const std::size_t close = text.find(SplitCharEnd, open + 1);
    if (close == std::string::npos || close == open + 1) {
      // An unclosed or empty tag drops the rest of this text.
      current_.reset();
      return true;
    }
    // The tag is copied because handling it may move the current reader away, leaving views into
    // its text dangling.
    const std::string tag = text.substr(open + 1, close - open - 1);
    // Must come before HandleTag: the reader may be put on the stack there, and with the old index
    // it would meet the same tag again on its return. For the same reason reader and text are not
    // used after that call.
    reader.SourceIndex = close + 1;
    HandleTag(tag);
    return true;
  }

  // Reads a text in place: the current reader waits until the text is done.
  void ReadInPlace(std::string text) {
    if (current_) readers_.push_back(std::move(*current_));
    current_.emplace(std::move(text));
  }

  // Each opening stores its own closing, so the close-last tag can end the innermost one without
  // naming it.
  void Open(std::string_view markup, std::string_view closing) {
    output_ += markup;
    closing_.emplace_back(closing);
  }

  // An id that is itself a number wins, then the number map, then a text that parses as a number.
  std::optional<float> FindNumber(const std::string& id) const {
    float number = 0.0f;
    if (TryParseString(id, number)) return number;
    if (const auto it = numbers_.find(id); it != numbers_.end()) return it->second;
    if (const auto it = texts_.find(id); it != texts_.end() && TryParseString(it->second, number)) return number;
    return std::nullopt;
  }

  // The first match wins: a tag caught by an exact name or a prefix never reaches the plain text
  // lookup at the end.
  void HandleTag(std::string_view tag) {
    if (tag == Tag_CloseLast) {
      if (!closing_.empty()) {
        output_ += closing_.back();
        closing_.pop_back();
      }
    } else if (tag == Tag_CapitalFirst) {
      // This and the next two flags act on the whole output, wherever the tag stands.
      isCapitalising_ = true;
    } else if (tag == Tag_RemoveDoubleSpaces) {
      isCollapsing_ = true;
    } else if (tag == Tag_Trim) {
      isTrimming_ = true;
    } else if (tag.starts_with(TagPrefix_Language)) {
      HandleLanguage(tag.substr(TagPrefix_Language.size()));
    } else if (tag.starts_with(TagPrefix_Number)) {
      HandleNumber(tag);
    } else if (tag.starts_with(TagPrefix_SizePlus) || tag.starts_with(TagPrefix_SizeMinus)) {
      // The caller's text for the full tag replaces the generated markup and goes out as it is,
      // not read for tags.
      if (const auto it = texts_.find(tag); it != texts_.end()) {
        Open(it->second, "</size>");
        return;
      }
      int size = 0;
      if (TryParseString(tag.substr(1), size))
        Open("<size=" + std::string(1, tag.front()) + host::text::ToString(size) + ">", "</size>");
    } else if (tag.starts_with(TagPrefix_Color)) {
      if (const auto it = texts_.find(tag); it != texts_.end()) {
        Open(it->second, "</color>");
      } else {
        Open(Concat("<color=#", tag.substr(TagPrefix_Color.size())) + ">", "</color>");
      }
    } else if (tag == Tag_NewLine) {
      output_ += '\n';
    } else if (tag == Tag_Space) {
      output_ += ' ';
    } else if (tag == Tag_FormatBold) {
      Open("<b>", "</b>");
    } else if (tag == Tag_FormatUnderlined) {
      Open("<u>", "</u>");
    } else if (tag.starts_with(TagPrefix_ReplaceNumber)) {
      std::optional<std::string> id;
      float number = -1.0f;
      // A nameless "[^~5]" has nowhere to keep its number.
      if (SplitTextAndTildedNumber(tag.substr(TagPrefix_ReplaceNumber.size()), id, number, -1.0f) && id &&
          !detail::TrimView(*id).empty())
        numbers_[std::string(detail::TrimView(*id))] = number;
    } else if (const auto it = texts_.find(tag); it != texts_.end()) {
      ReadInPlace(it->second);
    }
    // Any other tag is dropped.
  }

  void HandleLanguage(std::string_view rest) {
    std::optional<std::string> key;
    float number = -1.0f;
    // Kept under the default id so that a number tag without an id, inside the text about to be
    // read, shows it.
    if (SplitTextAndTildedNumber(rest, key, number, -1.0f)) numbers_[std::string(DefaultNumberId)] = number;
    // A nameless "[!~5]" names no text; the number is kept all the same.
    const std::string_view trimmed = key ? detail::TrimView(*key) : std::string_view();
    if (trimmed.empty()) return;
    if (auto text = GetLanguageValue(Concat(langPrefix_, trimmed), number)) ReadInPlace(std::move(*text));
  }

  void HandleNumber(std::string_view tag) {
    std::string_view style = TagPrefix_Number;
    // The longer prefixes are tried first, since otherwise their extra characters would be taken
    // as part of the id.
    for (const std::string_view longer : {TagPrefix_DigitsNumber, TagPrefix_FloatNumber, TagPrefix_IndexNumber}) {
      if (tag.starts_with(longer)) {
        style = longer;
        break;
      }
    }
    std::string id(tag.substr(style.size()));
    if (id.empty()) id = DefaultNumberId;
    const std::optional<float> found = FindNumber(id);
    if (!found) return;
    const float n = *found;

    if (style == TagPrefix_DigitsNumber) {
      output_ += TruncatedDigits(n);
    } else if (style == TagPrefix_FloatNumber) {
      output_ += host::text::ToString(n);
    } else if (style == TagPrefix_IndexNumber) {
      const float i = std::trunc(n);
      if (i >= 1.0f) {
        // A word for this exact index comes first, then the general indexed text in its plural
        // form, then bare digits. For 3.7 the index is 3, and the first key ends in ".3".
        if (auto word = GetLanguageValue(Concat(Concat(TagNumberText_IndexedPrefix, "."), TruncatedDigits(i)))) {
          output_ += *word;  // shown as it is, not read for tags
          return;
        }
      }
      auto text = GetLanguageValue(TagNumberText_IndexedPrefix, i);
      if (!text) {
        output_ += TruncatedDigits(i);
        return;
      }
      numbers_[std::string(TagNumberId_Index)] = i;
      ReadInPlace(std::move(*text));
    } else {
      HandlePlainNumber(n);
    }
  }

  // A plain number: a word of millions or thousands when it is a whole count
  // of them to one more digit, the words for one and two, else the digits.
  void HandlePlainNumber(float n) {
    // 2,040,000 gives m = 2, and 20.4 rounds to 20 = 10 * 2, so it reads as 2 millions. 2,300,000
    // gives 23, not 20, and goes on to the thousands as 2300. If the million text is missing,
    // 2,000,000 falls through to 2000 thousands.
    const float m = host::text::RoundToEven(n / 1.0e6f);
    if (m > 0.0f && host::text::RoundToEven(n / 1.0e5f) == 10.0f * m) {
      if (auto text = GetLanguageValue(TagNumberText_Million, m)) {
        // Stored under its own id for the tags in the text, leaving the default number as it was.
        numbers_[std::string(TagNumberId_Million)] = m;
        ReadInPlace(std::move(*text));
        return;
      }
    }
    const float k = host::text::RoundToEven(n / 1000.0f);
    if (k > 0.0f && host::text::RoundToEven(n / 100.0f) == 10.0f * k) {
      if (auto text = GetLanguageValue(TagNumberText_Thousand, k)) {
        numbers_[std::string(TagNumberId_Thousand)] = k;
        ReadInPlace(std::move(*text));
        return;
      }
    }
    const float whole = host::text::RoundToEven(n);
    if (whole == 1.0f || whole == 2.0f) {
      if (auto text = GetLanguageValue(whole == 1.0f ? TagNumberText_One : TagNumberText_Two)) {
        ReadInPlace(std::move(*text));
        return;
      }
    }
    output_ += TruncatedDigits(n);
  }

  // Trailing cut, collapsed white space and capitals over the text outside
  // the markup in angle brackets.
  std::string FinalPass() const {
    // Decoded first, so that the character tests see whole code points and not UTF-8 bytes.
    std::u32string text = host::text::Utf8ToCodePoints(output_);
    const bool isCutting = isTrimming_ || isCollapsing_;

    if (isCutting) {
      std::size_t end = text.size();
      while (end > 0) {
        const char32_t c = text[end - 1];
        if (IsWhiteSpace(c)) {
          --end;
        } else if (c == U'>') {
          // The size test keeps end - 2 from wrapping below zero when '>' is the first character.
          // A '>' with no '<' before it is ordinary text and ends the cut.
          const std::size_t open = end >= 2 ? text.rfind(U'<', end - 2) : std::u32string::npos;
          if (open == std::u32string::npos) break;
          end = open;
        } else {
          break;
        }
      }
      text.resize(end);
    }

    std::u32string result;
    result.reserve(text.size());
    bool isInMarkup = false;
    // Starting as if after white space makes collapsing drop leading blanks too. Trimming alone
    // leaves them, as the skip below needs the collapsing flag.
    bool isPrevWhite = isCutting;
    bool isCapitalNext = true;
    bool isPrevLetter = false;
    bool isPrevPrevLetter = false;
    for (char32_t c : text) {
      // Markup is copied without touching the state, so blanks on both sides of it still count as
      // neighbours and a pending capital passes over it: "<b>hi" becomes "<b>Hi".
      if (isInMarkup || c == U'<') {
        isInMarkup = c != U'>';
        result += c;
        continue;
      }
      const bool isWhite = IsWhiteSpace(c);
      // Line breaks are always kept, yet count as white space, so blanks right after one are
      // dropped.
      if (isCollapsing_ && isWhite && c != U'\r' && c != U'\n' && isPrevWhite) continue;
      const bool isLetter = IsLetter(c);
      if (isCapitalising_) {
        if (c == U'!' || c == U'?') {
          isCapitalNext = true;
        } else if (c == U'.') {
          // A full stop ends a sentence only after two letters in a row: "end. next" gets a
          // capital, "e.g. this" does not.
          isCapitalNext = isPrevLetter && isPrevPrevLetter;
        } else if (isWhite) {
          // leaves a pending capital pending
        } else if (isLetter && isCapitalNext) {
          c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
          isCapitalNext = false;
        } else {
          // Any other character uses up the pending capital, so "3 cats" keeps its small c.
          isCapitalNext = false;
        }
      }
      result += c;
      isPrevWhite = isWhite;
      isPrevPrevLetter = isPrevLetter;
      isPrevLetter = isLetter;
    }
    return host::text::CodePointsToUtf8(result);
  }

  const TextsByTag& texts_;
  NumbersById& numbers_;
  std::string_view langPrefix_;

  std::string output_;
  std::vector<std::string> closing_;
  std::vector<ParseTagsLoop> readers_;
  std::optional<ParseTagsLoop> current_;
  bool isCapitalising_ = false;
  bool isCollapsing_ = false;
  bool isTrimming_ = false;
};

}  // namespace

void SetLanguageLookup(LanguageLookup lookup) { Lookup() = std::move(lookup); }

std::optional<std::string> GetLanguageValue(std::string_view key) { return AskLanguage(key, true); }

// Tries two forms in order: the bare key then "one" for zero and below, "one" then bare for
// exactly 1, "many" then bare for the rest, 0.5 included.
std::optional<std::string> GetLanguageValue(std::string_view key, float number) {
  if (key.empty()) return std::nullopt;
  const std::string one = Concat(key, TagPluralEnding_One);
  std::string_view forms[2];
  // Declared outside the branch because forms only holds views, and the string must live until the
  // loop ends.
  std::string many;
  if (number <= 0.0f) {
    forms[0] = key;
    forms[1] = one;
  } else if (number == 1.0f) {
    forms[0] = one;
    forms[1] = key;
  } else {
    many = Concat(key, TagPluralEnding_Many);
    forms[0] = many;
    forms[1] = key;
  }
  for (const std::string_view form : forms) {
    // A miss on one form is expected here, so the warning flag is off.
    if (auto text = AskLanguage(form, false)) return text;
  }
  return std::nullopt;
}

// Both maps may be null. Numbers set by tags stay in the caller's map after the call, or vanish
// with the local one.
std::string FormatWithTags(std::string_view sourceText, const TextsByTag* textsByTag, NumbersById* numbersById,
                           std::string_view langPrefix) {
  if (sourceText.empty()) return std::string(sourceText);
  static const TextsByTag kNoTexts;
  NumbersById localNumbers;
  TagFormatter formatter(textsByTag ? *textsByTag : kNoTexts, numbersById ? *numbersById : localNumbers,
                         langPrefix);
  return formatter.Run(sourceText);
}

bool IsFormattingWithTags(std::string_view sourceText) {
  // Looks for the opening character alone, so an unclosed tag also counts.
  return !sourceText.empty() && sourceText.find(SplitCharBegin) != std::string_view::npos;
}

}  // namespace Zelvo::Common::Toolkit
