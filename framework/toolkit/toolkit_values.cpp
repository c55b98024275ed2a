#include "framework/toolkit/toolkit_values.h"

#include <cxxabi.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/locid.h>

#include <cstdlib>

#include "host/text/utf.h"

namespace Zelvo::Common::Toolkit {

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// White space as a UTF-16 runtime's trimming sees it: the Unicode White_Space
// characters.
bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

// The start of the UTF-8 sequence that ends right before `end`.
std::size_t PreviousCodePointStart(std::string_view s, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  return start;
}

std::string LowerCase(std::string_view text) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toLower(icu::Locale::getRoot());
  std::string lowered;
  unicode.toUTF8String(lowered);
  return lowered;
}

bool ReadFloatComponents(std::string_view text, std::vector<float>& components) {
  auto numbers = ParseToArray<float>(text, false, true);
  if (!numbers) return false;
  components = std::move(*numbers);
  return true;
}

float ComponentOr(const std::vector<float>& components, std::size_t index, float fallback) {
  return index < components.size() ? components[index] : fallback;
}

constexpr std::string_view kPackDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY";

// The scramble's alphabet; 'Z' doubles as the escape of a coded byte.
constexpr std::string_view kScrambleAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kScrambleEscape = 'Z';
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

char ShiftScrambleChar(char c, std::size_t position, bool isForward) {
  const std::size_t index = kScrambleAlphabet.find(c);
  const std::size_t n = kScrambleAlphabet.size();
  const std::size_t shift = (position * 7 + 3) % n;
  return kScrambleAlphabet[isForward ? (index + shift) % n : (index + n - shift) % n];
}

void ShiftScramble(std::string& text, bool isForward) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsAsciiLetterOrDigit(static_cast<unsigned char>(text[i]))) text[i] = ShiftScrambleChar(text[i], i, isForward);
  }
}

}  // namespace

namespace detail {

std::string_view TrimView(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    if (!IsWhiteSpace(host::text::DecodeUtf8(s, next))) break;
    begin = next;
  }
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = PreviousCodePointStart(s, end);
    if (start < begin) start = begin;
    std::size_t pos = start;
    const char32_t c = host::text::DecodeUtf8(s, pos);
    if (pos != end || !IsWhiteSpace(c)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view line, std::string_view splitChars) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find_first_of(splitChars, start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) pieces.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string TypeNameOf(const char* mangledName) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangledName;
  std::free(demangled);
  return name;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Writers.

std::string ToString(const host::Vector2& value, bool isCommaSeperator) {
  const char separator = isCommaSeperator ? CommaSplitChar : SplitCharSeparator;
  return host::text::ToString(value.x) + separator + host::text::ToString(value.y);
}

std::string ToString(const host::Vector3& value, bool isCommaSeperator) {
  const char separator = isCommaSeperator ? CommaSplitChar : SplitCharSeparator;
  return host::text::ToString(value.x) + separator + host::text::ToString(value.y) + separator +
         host::text::ToString(value.z);
}

std::string ToString(const host::Rect& value, bool isCommaSeperator) {
  const char separator = isCommaSeperator ? CommaSplitChar : SplitCharSeparator;
  return host::text::ToString(value.x) + separator + host::text::ToString(value.y) + separator +
         host::text::ToString(value.width) + separator + host::text::ToString(value.height);
}

// ---------------------------------------------------------------------------
// Readers.

bool TryParseString(std::string_view stringValue, bool& value) {
  const std::string_view trimmed = detail::TrimView(stringValue);
  if (trimmed.size() == 4 && LowerCase(trimmed) == "true") {
    value = true;
    return true;
  }
  if (trimmed.size() == 5 && LowerCase(trimmed) == "false") {
    value = false;
    return true;
  }
  return false;
}

bool TryParseString(std::string_view stringValue, int& value) {
  return !stringValue.empty() && host::text::TryParseInt(stringValue, value);
}

bool TryParseString(std::string_view stringValue, float& value) {
  return !stringValue.empty() && host::text::TryParseFloat(stringValue, value);
}

bool TryParseString(std::string_view stringValue, std::string& value) {
  if (stringValue.empty()) return false;
  value.assign(stringValue);
  return true;
}

bool TryParseString(std::string_view stringValue, host::Vector2& value) {
  std::vector<float> c;
  if (stringValue.empty() || !ReadFloatComponents(stringValue, c)) return false;
  value = host::Vector2(ComponentOr(c, 0, 0.0f), ComponentOr(c, 1, 0.0f));
  return true;
}

bool TryParseString(std::string_view stringValue, host::Vector3& value) {
  std::vector<float> c;
  if (stringValue.empty() || !ReadFloatComponents(stringValue, c)) return false;
  value = host::Vector3(ComponentOr(c, 0, 0.0f), ComponentOr(c, 1, 0.0f), ComponentOr(c, 2, 0.0f));
  return true;
}

bool TryParseString(std::string_view stringValue, host::Rect& value) {
  std::vector<float> c;
  if (stringValue.empty() || !ReadFloatComponents(stringValue, c)) return false;
  value = host::Rect(ComponentOr(c, 0, 0.0f), ComponentOr(c, 1, 0.0f), ComponentOr(c, 2, 0.0f),
                     ComponentOr(c, 3, 0.0f));
  return true;
}

bool TryParseString(std::string_view stringValue, host::Color& value) {
  std::vector<float> c;
  if (stringValue.empty() || !ReadFloatComponents(stringValue, c)) return false;
  value = host::Color(ComponentOr(c, 0, 0.0f), ComponentOr(c, 1, 0.0f), ComponentOr(c, 2, 0.0f),
                      ComponentOr(c, 3, 1.0f));
  return true;
}

bool TryParse(std::string_view text, host::Rect& rect) {
  rect = host::Rect();
  std::vector<float> c;
  if (text.empty() || !ReadFloatComponents(text, c)) return false;
  if (c.size() >= 4) {
    rect = host::Rect(c[0], c[1], c[2], c[3]);
  } else if (c.size() >= 2) {
    rect = host::Rect(-c[0] / 2.0f, -c[1] / 2.0f, c[0], c[1]);
  } else {
    rect = host::Rect(-c[0] / 2.0f, -c[0] / 2.0f, c[0], c[0]);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Number texts and tilde texts.

float ParseFloatWithMultiplicator(std::string_view text, float defaultValue) {
  if (text.empty()) return defaultValue;
  float multiplier = 1.0f;
  switch (text.back()) {
    case 'b':
    case 'B':
      multiplier = 1e9f;
      break;
    case 'k':
    case 'K':
      multiplier = 1e3f;
      break;
    case 'm':
    case 'M':
      multiplier = 1e6f;
      break;
    case 'u':
    case 'U':
      multiplier = 1e-6f;
      break;
    case 'x':
    case 'X':
      multiplier = 1e-3f;
      break;
    default:
      break;
  }
  const std::string_view number = multiplier == 1.0f ? text : text.substr(0, text.size() - 1);
  float value = 0.0f;
  if (number.empty() || !host::text::TryParseFloat(number, value)) return defaultValue;
  return value * multiplier;
}

std::string SplitTextFromTilded(std::string_view sourceText) {
  return std::string(detail::TrimView(sourceText.substr(0, sourceText.find(TextAndTildedNumberSplitChar))));
}

bool SplitTextAndTildedNumber(std::optional<std::string_view> sourceText, std::optional<std::string>& text,
                              float& number, float defaultValue) {
  text.reset();
  number = defaultValue;
  if (!sourceText) return false;
  const std::string_view source = *sourceText;
  const std::size_t tilde = source.find(TextAndTildedNumberSplitChar);
  if (tilde == std::string_view::npos) {
    text = std::string(source);
    return false;
  }
  if (tilde > 0) text = std::string(detail::TrimView(source.substr(0, tilde)));
  if (tilde + 1 < source.size())
    number = ParseFloatWithMultiplicator(detail::TrimView(source.substr(tilde + 1)), defaultValue);
  return true;
}

bool SplitTildedTexts(std::string_view sourceText, std::optional<std::string>& textFirst,
                      std::optional<std::string>& textSecond) {
  textFirst.reset();
  textSecond.reset();
  if (sourceText.empty()) return false;
  const std::size_t tilde = sourceText.find(TextAndTildedNumberSplitChar);
  if (tilde == std::string_view::npos) {
    textFirst = std::string(sourceText);
    return false;
  }
  if (tilde == 0) {
    textFirst = std::string(sourceText.substr(1));
    return true;
  }
  textFirst = std::string(detail::TrimView(sourceText.substr(0, tilde)));
  if (tilde + 1 < sourceText.size()) textSecond = std::string(detail::TrimView(sourceText.substr(tilde + 1)));
  return true;
}

// ---------------------------------------------------------------------------
// Small text helpers.

std::vector<std::string>& SplitBySeperator(std::string_view source, std::string_view splitChars, bool isLowerCase,
                                           bool isKeepingEmpty, std::vector<std::string>& tokens) {
  if (splitChars.empty() || source.empty()) return tokens;
  std::size_t start = 0;
  while (start <= source.size()) {
    std::size_t end = source.find_first_of(splitChars, start);
    if (end == std::string_view::npos) end = source.size();
    const std::string_view piece = detail::TrimView(source.substr(start, end - start));
    if (!piece.empty() || isKeepingEmpty) tokens.push_back(isLowerCase ? LowerCase(piece) : std::string(piece));
    start = end + 1;
  }
  return tokens;
}

std::vector<std::string> SplitBySeperator(std::string_view source, std::string_view splitChars, bool isLowerCase,
                                          bool isKeepingEmpty) {
  std::vector<std::string> tokens;
  SplitBySeperator(source, splitChars, isLowerCase, isKeepingEmpty, tokens);
  return tokens;
}

SplitAndKeepSequence::Iterator::Iterator(const SplitAndKeepSequence* owner, std::size_t position)
    : owner_(owner), position_(position) {
  ReadPiece();
}

SplitAndKeepSequence::Iterator& SplitAndKeepSequence::Iterator::operator++() {
  position_ += piece_.size();
  ReadPiece();
  return *this;
}

void SplitAndKeepSequence::Iterator::ReadPiece() {
  const std::string_view text = owner_->text_;
  if (position_ >= text.size()) {
    position_ = text.size();
    piece_ = {};
    return;
  }
  const std::string_view splitChars = owner_->splitChars_;
  if (splitChars.find(text[position_]) != std::string_view::npos) {
    piece_ = text.substr(position_, 1);
    return;
  }
  std::size_t end = text.find_first_of(splitChars, position_);
  if (end == std::string_view::npos) end = text.size();
  piece_ = text.substr(position_, end - position_);
}

SplitAndKeepSequence SplitAndKeep(std::string_view s, std::string_view splitChars) {
  return SplitAndKeepSequence(std::string(s), std::string(splitChars));
}

std::string PackNumber(int n) {
  if (n == 0) return "0";
  std::string text;
  // 64 bits, so that the magnitude of the smallest int has a value too.
  std::int64_t magnitude = n;
  if (magnitude < 0) {
    text += 'Z';
    magnitude = -magnitude;
  }
  const auto base = static_cast<std::int64_t>(kPackDigits.size());
  while (magnitude > 0) {
    text += kPackDigits[static_cast<std::size_t>(magnitude % base)];
    magnitude /= base;
  }
  return text;
}

char32_t GetLetterWithoutDiacritics(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status) || nfd == nullptr) return c;
  icu::UnicodeString decomposition;
  if (!nfd->getDecomposition(static_cast<UChar32>(c), decomposition)) return c;
  if (decomposition.countChar32() < 2) return c;
  return static_cast<char32_t>(decomposition.char32At(0));
}

std::string GetStringByLettersAndNumbers(std::string_view text, bool isSkippingSymbols, bool isEncrypting) {
  std::string coded;
  coded.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool isLetterOrDigit = IsAsciiLetterOrDigit(byte);
    if ((isLetterOrDigit && ch != kScrambleEscape) || (!isLetterOrDigit && isSkippingSymbols)) {
      coded += ch;
    } else {
      coded += kScrambleEscape;
      coded += kHexDigits[byte >> 4];
      coded += kHexDigits[byte & 0x0F];
    }
  }
  if (isEncrypting) ShiftScramble(coded, true);
  return coded;
}

std::string DecodeStringByLettersAndNumbers(std::string_view text, bool isSkippingSymbols, bool isEncrypting) {
  (void)isSkippingSymbols;  // kept symbols read back as themselves either way
  std::string coded(text);
  if (isEncrypting) ShiftScramble(coded, false);
  std::string decoded;
  decoded.reserve(coded.size());
  for (std::size_t i = 0; i < coded.size(); ++i) {
    if (coded[i] == kScrambleEscape && i + 2 < coded.size() &&
        kHexDigits.find(coded[i + 1]) != std::string_view::npos &&
        kHexDigits.find(coded[i + 2]) != std::string_view::npos) {
      decoded += static_cast<char>((kHexDigits.find(coded[i + 1]) << 4) | kHexDigits.find(coded[i + 2]));
      i += 2;
    } else {
      decoded += coded[i];
    }
  }
  return decoded;
}

}  // namespace Zelvo::Common::Toolkit
