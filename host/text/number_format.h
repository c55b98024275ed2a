#pragma once

// Culture-invariant number texts: the one place where the program turns
// numbers into text. Decimal point ".", group separator ",", and nothing here
// reads the process locale.
//
// Formats follow the standard and custom numeric format strings of the C#
// runtime the game data was written against:
//   standard  "F"/"F0".."F99" fixed, "N"/"N0".. grouped, "D"/"D2".. integers
//             zero padded, "G"/"G7" general, "E"/"E2" scientific ("e" gives a
//             lower-case e), "P"/"P0" percent ("12.50 %"), "X"/"x"/"X2" hex
//             (integers only), "R" round-trip; an empty format is "G".
//   custom    "0" digit or zero, "#" digit if any, "." decimal point, ","
//             group separator (between digit placeholders) or divide by 1000
//             (right before the point or at the end), "%" times 100, quoted
//             'text' or "text", "\x" escaped character, "E+0"/"E-00"/"e0"
//             exponent (the integer placeholders keep that many digits),
//             anything else literal, up to three ";" sections
//             (positive;negative;zero).
// Fixed, grouped, scientific, percent and custom formats round half away from
// zero on the exact decimal expansion of the binary value: 2.675 is stored as
// 2.67499999..., so "F2" gives "2.67", while 0.125 gives "0.13". A result that
// rounds to zero never carries a minus sign ("-0.001" with "F2" is "0.00").
// NaN and the infinities format as "NaN", "Infinity" and "-Infinity" whatever
// the format.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace host::text {

// Thrown for a malformed composite format (bad index, unclosed brace) and for
// a standard format letter that the value does not support.
class FormatError : public std::runtime_error {
 public:
  FormatError();  // "Input string was not in a correct format."
  explicit FormatError(const std::string& message);
};

inline constexpr const char* kBadFormatMessage = "Input string was not in a correct format.";
inline constexpr const char* kBadSpecifierMessage = "Format specifier was invalid.";

// Any integer type except bool and the character types.
template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
    !std::same_as<T, wchar_t>;

namespace detail {
std::string FormatSigned(int64_t value, std::string_view format, int bits);
std::string FormatUnsigned(uint64_t value, std::string_view format, int bits);
}  // namespace detail

// ---- Plain texts -----------------------------------------------------------

// Decimal digits, "-" before negatives.
template <FormattableInteger T>
std::string ToString(T value) {
  if constexpr (std::is_signed_v<T>) {
    return detail::FormatSigned(static_cast<int64_t>(value), {}, sizeof(T) * 8);
  } else {
    return detail::FormatUnsigned(static_cast<uint64_t>(value), {}, sizeof(T) * 8);
  }
}

// General form with at most 7 significant digits: "0.1", "100", "1E-05",
// "1.234568E+07". Scientific when the decimal exponent is -5 or below, or at
// least 7. Negative zero prints "0".
std::string ToString(float value);
// The same with at most 15 significant digits.
std::string ToString(double value);
// "True" / "False".
std::string ToString(bool value);

// The shortest text that reads back to the same value ("R"): 0.1f gives
// "0.1", 12345679.f gives "12345679", 1e7f gives "1E+07". Scientific when the
// exponent is -5 or below, or at least max(digit count, 7) (15 for double).
std::string ToRoundTrip(float value);
std::string ToRoundTrip(double value);

// ---- Formats ---------------------------------------------------------------

// "G", "R" and the empty format use float's 7 digits (shortest for "R");
// every other format works on the exact value.
std::string Format(float value, std::string_view format);
std::string Format(double value, std::string_view format);
// "X" of a negative number shows the two's complement in the type's width.
template <FormattableInteger T>
std::string Format(T value, std::string_view format) {
  if constexpr (std::is_signed_v<T>) {
    return detail::FormatSigned(static_cast<int64_t>(value), format, sizeof(T) * 8);
  } else {
    return detail::FormatUnsigned(static_cast<uint64_t>(value), format, sizeof(T) * 8);
  }
}

// ---- Rounding --------------------------------------------------------------

// Nearest integer, halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
double RoundToEven(double value);
float RoundToEven(float value);
// The same as an int (an engine's RoundToInt). Values beyond the int range
// saturate; NaN gives 0.
int32_t RoundToInt(float value);
int32_t RoundToInt(double value);

// ---- Composite formats -----------------------------------------------------

// One argument of a composite format. Holds views of the caller's values, so
// it is only valid while they are: build it in the call that formats.
// Accepted: integers, float, double, bool ("True"/"False"), char, text
// (std::string, std::string_view, const char*; null prints nothing), and any
// type with a ToString(const T&, std::string_view format) or
// ToString(const T&) found by argument-dependent lookup.
class FormatArg {
 public:
  template <class T>
  FormatArg(const T& value);  // NOLINT: implicit on purpose

  // Appends the argument formatted with `format` (ignored for text and bool).
  void AppendTo(std::string& out, std::string_view format) const;

 private:
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Text, Char, Custom };
  Kind kind_ = Kind::Text;
  int bits_ = 64;
  union {
    int64_t s_;
    uint64_t u_;
    float f_;
    double d_;
    bool b_;
    char c_;
  };
  std::string_view text_;
  const void* object_ = nullptr;
  std::string (*thunk_)(const void*, std::string_view) = nullptr;
};

// "{index[,alignment][:format]}" items, "{{" and "}}" for braces. A positive
// alignment pads on the left, a negative one on the right. Throws FormatError
// for an index without argument, an unclosed or stray brace.
std::string FormatCompositeList(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatCompositeList(std::string_view format,
                                       std::initializer_list<FormatArg> args) {
  return FormatCompositeList(format, std::span<const FormatArg>(args.begin(), args.size()));
}

template <class... Args>
std::string FormatComposite(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatCompositeList(format, std::span<const FormatArg>());
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatCompositeList(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }
}

// ---- FormatArg construction ------------------------------------------------

namespace detail {
template <class T>
concept HasFormattedToString = requires(const T& v, std::string_view f) {
  { ToString(v, f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

template <class T>
FormatArg::FormatArg(const T& value) : u_(0) {
  if constexpr (std::is_same_v<T, bool>) {
    kind_ = Kind::Bool;
    b_ = value;
  } else if constexpr (std::is_same_v<T, char>) {
    kind_ = Kind::Char;
    c_ = value;
  } else if constexpr (FormattableInteger<T>) {
    bits_ = static_cast<int>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      s_ = value;
    } else {
      kind_ = Kind::Unsigned;
      u_ = value;
    }
  } else if constexpr (std::is_same_v<T, float>) {
    kind_ = Kind::Float;
    f_ = value;
  } else if constexpr (std::is_same_v<T, double>) {
    kind_ = Kind::Double;
    d_ = value;
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    kind_ = Kind::Text;
    text_ = value ? std::string_view(value) : std::string_view();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    kind_ = Kind::Text;
    text_ = std::string_view(value);
  } else if constexpr (detail::HasFormattedToString<T>) {
    kind_ = Kind::Custom;
    object_ = &value;
    thunk_ = [](const void* p, std::string_view f) -> std::string {
      return ToString(*static_cast<const T*>(p), f);
    };
  } else if constexpr (detail::HasToString<T>) {
    kind_ = Kind::Custom;
    object_ = &value;
    thunk_ = [](const void* p, std::string_view) -> std::string {
      return ToString(*static_cast<const T*>(p));
    };
  } else {
    static_assert(sizeof(T) == 0, "FormatArg: no text form for this type");
  }
}

}  // namespace host::text
