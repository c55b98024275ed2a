#pragma once

// Value texts of the toolkit: single values, arrays, dictionaries and lists
// written to one line and read back, number texts with a multiplier suffix,
// texts split at a tilde and a few small text helpers. These are the forms
// the saved records, level files and snapshot texts are made of.
//
// Null in these forms: an absent array or text is std::nullopt; an absent
// input text may be passed as std::nullopt where it reads differently from
// the empty text, elsewhere the empty text stands for both.

#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"

namespace Zelvo::Common::Toolkit {

// Separators. None of them is ever escaped: a text holding a separator of
// the form it is written in does not read back as written.
inline constexpr char SplitCharBegin = '[';
inline constexpr char SplitCharEnd = ']';
inline constexpr char SplitCharSeparator = '|';
inline constexpr std::string_view SplitChars = "[]|";
inline constexpr char TextAndTildedNumberSplitChar = '~';
inline constexpr std::string_view TextAndTildedNumberSplitChars = "~";
inline constexpr char CommaSplitChar = ',';
inline constexpr std::string_view CommaSplitChars = ",;";
inline constexpr char VersionDot = '.';
inline constexpr std::string_view VersionSplitChars = ".";

// ---------------------------------------------------------------------------
// Enumeration names.
//
// An enumeration is written by member name and read by name, by several names
// joined with "," (combined) or by number when an `EnumMembers(E)` function is
// found for it by argument-dependent lookup (a friend inside the class that
// declares a nested enum, or a free function beside it), returning a range of
// EnumMember<E>. Enumerations without one are written and read as numbers.

template <class E>
struct EnumMember {
  std::string_view name;
  E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { std::begin(EnumMembers(e)) };
  { std::end(EnumMembers(e)) };
};

namespace detail {

std::string_view TrimView(std::string_view s);
std::vector<std::string_view> SplitDroppingEmpty(std::string_view line, std::string_view splitChars);
std::string TypeNameOf(const char* mangledName);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;

template <class E>
std::string EnumToString(E value) {
  using U = std::underlying_type_t<E>;
  if constexpr (NamedEnum<E>) {
    for (const auto& member : EnumMembers(value)) {
      if (member.value == value) return std::string(member.name);
    }
  }
  return host::text::ToString(static_cast<U>(value));
}

template <class E>
bool TryParseEnumText(std::string_view text, E& value) {
  using U = std::underlying_type_t<E>;
  const std::string_view trimmed = TrimView(text);
  if (trimmed.empty()) return false;
  const char first = trimmed.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    std::int64_t number = 0;
    if (!host::text::TryParseInt64(trimmed, number)) return false;
    if (number < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
        (number > 0 && static_cast<std::uint64_t>(number) >
                           static_cast<std::uint64_t>(std::numeric_limits<U>::max())))
      return false;
    value = static_cast<E>(static_cast<U>(number));
    return true;
  }
  if constexpr (NamedEnum<E>) {
    U combined{};
    std::size_t start = 0;
    while (start <= trimmed.size()) {
      std::size_t end = trimmed.find(',', start);
      if (end == std::string_view::npos) end = trimmed.size();
      const std::string_view name = TrimView(trimmed.substr(start, end - start));
      bool found = false;
      for (const auto& member : EnumMembers(E{})) {
        if (member.name == name) {
          combined = static_cast<U>(combined | static_cast<U>(member.value));
          found = true;
          break;
        }
      }
      if (!found) return false;
      start = end + 1;
    }
    value = static_cast<E>(combined);
    return true;
  } else {
    return false;
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Writers.

// The value form: integers in decimal, floats in the 7-digit general format,
// "True"/"False", enumeration names, texts as they are, vectors and rectangles
// as their float components joined by "," (isCommaSeperator) or "|". An
// absent value (std::nullopt, a null text pointer) is the empty text.
std::string ToString(const host::Vector2& value, bool isCommaSeperator);
std::string ToString(const host::Vector3& value, bool isCommaSeperator);
std::string ToString(const host::Rect& value, bool isCommaSeperator);

template <class T>
std::string ToString(const T& value, bool isCommaSeperator) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return {};
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? ToString(*value, isCommaSeperator) : std::string();
  } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (detail::TextLike<T>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return host::text::ToString(value);
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (host::text::FormattableInteger<T>) {
    return host::text::ToString(value);
  } else if constexpr (std::is_enum_v<T>) {
    return detail::EnumToString(value);
  } else if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else {
    static_assert(!sizeof(T), "no text form for this type");
  }
}

// The array form. Bracket form: "[count]" when isLengthValue, then
// "[element]" for each element; comma form: "count," then "element," for
// each. Elements are always written in the comma variant of the value form.
template <class T>
std::string ToString(const std::vector<T>& array, bool isLengthValue, bool isCommaSeperator) {
  std::string text;
  auto append = [&](const std::string& piece) {
    if (isCommaSeperator) {
      text += piece;
      text += CommaSplitChar;
    } else {
      text += SplitCharBegin;
      text += piece;
      text += SplitCharEnd;
    }
  };
  if (isLengthValue) append(host::text::ToString(static_cast<int>(array.size())));
  for (const auto& element : array) append(ToString(element, true));
  return text;
}

// An absent array is written as the count -1 when isLengthValue, else as no
// text at all.
template <class T>
std::optional<std::string> ToString(const std::optional<std::vector<T>>& array, bool isLengthValue,
                                    bool isCommaSeperator) {
  if (array) return ToString(*array, isLengthValue, isCommaSeperator);
  if (!isLengthValue) return std::nullopt;
  return isCommaSeperator ? std::string("-1,") : std::string("[-1]");
}

template <class M>
concept DictionaryLike = requires(const M& m) {
  typename M::key_type;
  typename M::mapped_type;
  { m.begin()->first };
  { m.begin()->second };
};

// The dictionary form: "[key|value]" for every entry in enumeration order.
template <DictionaryLike M>
std::string ToString(const M& dict) {
  std::string text;
  for (const auto& [key, value] : dict) {
    text += SplitCharBegin;
    text += ToString(key, true);
    text += SplitCharSeparator;
    text += ToString(value, true);
    text += SplitCharEnd;
  }
  return text;
}

// The list form, which nothing reads back: "[count]", the elements joined by
// "|" (an absent element as "[null]"), then "[type|element type name]".
template <class T>
std::string ToString(const std::optional<std::vector<T>>& values) {
  std::string text;
  text += SplitCharBegin;
  if (values) {
    text += host::text::ToString(static_cast<int>(values->size()));
    text += SplitCharEnd;
    for (std::size_t i = 0; i < values->size(); ++i) {
      if (i > 0) text += SplitCharSeparator;
      const auto& element = (*values)[i];
      if constexpr (detail::IsOptional<T>::value) {
        text += element ? ToString(*element, true) : std::string("[null]");
      } else {
        text += ToString(element, true);
      }
    }
  } else {
    text += "null";
    text += SplitCharEnd;
  }
  text += SplitCharBegin;
  text += "type";
  text += SplitCharSeparator;
  text += detail::TypeNameOf(typeid(T).name());
  text += SplitCharEnd;
  return text;
}

template <class T>
std::string ToString(const std::vector<T>& values) {
  return ToString(std::optional<std::vector<T>>(values));
}

// ---------------------------------------------------------------------------
// Readers. None throws or logs on bad text.

// One value: booleans ("true"/"false", any case), integers, floats
// (culture-invariant; "," group separators allowed in the integer part),
// enumerations, texts (untrimmed), and vectors, rectangles and colours from a
// comma-form float list (missing components 0, a missing alpha 1). Any other
// type, and every failure, gives false with `value` unchanged.
bool TryParseString(std::string_view stringValue, bool& value);
bool TryParseString(std::string_view stringValue, int& value);
bool TryParseString(std::string_view stringValue, float& value);
bool TryParseString(std::string_view stringValue, std::string& value);
bool TryParseString(std::string_view stringValue, host::Vector2& value);
bool TryParseString(std::string_view stringValue, host::Vector3& value);
bool TryParseString(std::string_view stringValue, host::Rect& value);
bool TryParseString(std::string_view stringValue, host::Color& value);

template <class E>
  requires std::is_enum_v<E>
bool TryParseString(std::string_view stringValue, E& value) {
  if (stringValue.empty()) return false;
  return detail::TryParseEnumText(stringValue, value);
}

// Types without a reader, the 4-component vector among them.
template <class T>
bool TryParseString(std::string_view, T&) {
  return false;
}

// The array form read back (see the writer). Null for an empty line, for a
// line without pieces, for a count that is not an integer of at least 0, and
// when any element fails; the count is skipped, not compared.
template <class T>
std::optional<std::vector<T>> ParseToArray(std::string_view line, bool isLengthValue, bool isCommaSeperator) {
  if (line.empty()) return std::nullopt;
  const auto pieces = detail::SplitDroppingEmpty(line, isCommaSeperator ? CommaSplitChars : SplitChars);
  if (pieces.empty()) return std::nullopt;
  std::size_t first = 0;
  if (isLengthValue) {
    int count = 0;
    if (!TryParseString(pieces[0], count) || count < 0) return std::nullopt;
    first = 1;
  }
  std::vector<T> result;
  result.reserve(pieces.size() - first);
  for (std::size_t i = first; i < pieces.size(); ++i) {
    T element{};
    if (!TryParseString(pieces[i], element)) return std::nullopt;
    result.push_back(std::move(element));
  }
  return result;
}

// The dictionary form read back: null for a null line, an empty dictionary
// for the empty line, null when a key or value fails, a key has no value or a
// key comes twice.
template <class TK, class TV, class M = std::map<TK, TV>>
std::optional<M> ParseToDictionary(std::optional<std::string_view> line) {
  if (!line) return std::nullopt;
  M dict;
  const auto pieces = detail::SplitDroppingEmpty(*line, SplitChars);
  if (pieces.size() % 2 != 0) return std::nullopt;
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    TK key{};
    TV value{};
    if (!TryParseString(pieces[i], key) || !TryParseString(pieces[i + 1], value)) return std::nullopt;
    if (!dict.emplace(std::move(key), std::move(value)).second) return std::nullopt;
  }
  return dict;
}

// A rectangle from a short number list: s gives the square of side s centred
// on the origin, w,h (a third number ignored) the centred w x h rectangle,
// four or more numbers x,y,width,height. False for an unreadable list.
bool TryParse(std::string_view text, host::Rect& rect);

// The member named or numbered by the text, else defaultValue.
template <class E>
  requires std::is_enum_v<E>
E ParseEnum(std::string_view text, E defaultValue) {
  E value = defaultValue;
  if (text.empty() || !detail::TryParseEnumText(text, value)) return defaultValue;
  return value;
}

// True only for an absent value (null pointer, empty optional, empty handle);
// plain values are never null.
template <class T>
bool IsNull(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return true;
  } else if constexpr (detail::IsOptional<T>::value) {
    return !value.has_value();
  } else if constexpr (requires { value == nullptr; }) {
    return value == nullptr;
  } else {
    return false;
  }
}

// Also true for an empty text and for a handle whose target is gone.
template <class T>
bool IsNullOrEmpty(const T& value) {
  if (IsNull(value)) return true;
  if constexpr (detail::IsOptional<T>::value) {
    return IsNullOrEmpty(*value);
  } else if constexpr (detail::TextLike<T>) {
    return std::string_view(value).empty();
  } else if constexpr (requires { static_cast<bool>(value); } && !std::is_arithmetic_v<T> && !std::is_enum_v<T>) {
    return !static_cast<bool>(value);
  } else {
    return false;
  }
}

// ---------------------------------------------------------------------------
// Number texts and tilde texts.

// A float with an optional last letter b, k, m, u or x (any case) that
// multiplies it by 1e9, 1e3, 1e6, 1e-6 or 1e-3; defaultValue for an empty or
// unreadable text.
float ParseFloatWithMultiplicator(std::string_view text, float defaultValue);

// The text before the first "~", trimmed (the whole text trimmed without one).
std::string SplitTextFromTilded(std::string_view sourceText);

// Text and number around the first "~"; true when there is one. Without a
// "~" `text` is the whole source, untrimmed; a null source leaves `text` null.
bool SplitTextAndTildedNumber(std::optional<std::string_view> sourceText, std::optional<std::string>& text,
                              float& number, float defaultValue);

// Two texts around the first "~"; true when there is one.
bool SplitTildedTexts(std::string_view sourceText, std::optional<std::string>& textFirst,
                      std::optional<std::string>& textSecond);

// ---------------------------------------------------------------------------
// Small text helpers.

// Cuts `source` at every character of `splitChars`, trims each piece,
// lower-cases it when asked and appends it to `tokens` unless it is empty and
// isKeepingEmpty is false. No separators (or no source) append nothing.
std::vector<std::string>& SplitBySeperator(std::string_view source, std::string_view splitChars, bool isLowerCase,
                                           bool isKeepingEmpty, std::vector<std::string>& tokens);
std::vector<std::string> SplitBySeperator(std::string_view source, std::string_view splitChars, bool isLowerCase,
                                          bool isKeepingEmpty);

// The pieces of a text in order, every separator character a piece of its
// own, no piece empty: "a[b]" gives a, [, b, ]. Each begin() starts afresh.
class SplitAndKeepSequence {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = const std::string_view&;

    Iterator() = default;
    reference operator*() const { return piece_; }
    pointer operator->() const { return &piece_; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator copy = *this;
      ++*this;
      return copy;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.owner_ == b.owner_ && a.position_ == b.position_;
    }

   private:
    friend class SplitAndKeepSequence;
    Iterator(const SplitAndKeepSequence* owner, std::size_t position);
    void ReadPiece();

    const SplitAndKeepSequence* owner_ = nullptr;
    std::size_t position_ = 0;
    std::string_view piece_;
  };

  SplitAndKeepSequence(std::string text, std::string splitChars)
      : text_(std::move(text)), splitChars_(std::move(splitChars)) {}

  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, text_.size()); }

 private:
  std::string text_;
  std::string splitChars_;
};

SplitAndKeepSequence SplitAndKeep(std::string_view s, std::string_view splitChars);

// A compact base-61 text of an integer, least significant digit first, "Z"
// before the magnitude of a negative number.
std::string PackNumber(int n);

// The base letter of a letter with diacritics (the first character of its
// canonical decomposition when that has two or more), else c itself.
char32_t GetLetterWithoutDiacritics(char32_t c);

// A reversible scramble of a text into letters and digits, and its inverse.
// isSkippingSymbols keeps characters other than ASCII letters and digits as
// they are instead of coding them; isEncrypting also shifts every letter and
// digit by its position. The decoder inverts the encoder for the same flags.
std::string GetStringByLettersAndNumbers(std::string_view text, bool isSkippingSymbols, bool isEncrypting);
std::string DecodeStringByLettersAndNumbers(std::string_view text, bool isSkippingSymbols, bool isEncrypting);

}  // namespace Zelvo::Common::Toolkit
