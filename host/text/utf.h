#pragma once

// UTF-8 <-> UTF-16 and code points. Texts are stored as UTF-8; the game's
// texts count and cut characters the way a UTF-16 runtime does, so lengths
// and substrings are offered in UTF-16 units as well as in code points.
// Invalid input never fails: each maximal invalid subsequence of UTF-8 and
// each unpaired surrogate of UTF-16 reads as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace host::text {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Decodes one code point at `pos` and moves `pos` past it (past the invalid
// bytes for U+FFFD). `pos` must be < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF append
// U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
bool IsValidUtf8(std::string_view text);

// Hands each UTF-16 unit of the UTF-8 text to `unit`, in order, decoding in
// place: what Utf8ToUtf16 would hold, without the copy.
template <class Unit>
void ForEachUtf16Unit(std::string_view text, Unit&& unit) {
  size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      ++pos;
      unit(static_cast<char16_t>(byte));
      continue;
    }
    const char32_t cp = DecodeUtf8(text, pos);
    if (cp >= 0x10000) {
      unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
}

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf8ToCodePoints(std::string_view text);
std::string CodePointsToUtf8(std::u32string_view text);

// Code points in `text`.
size_t CodePointCount(std::string_view text);
// `count` code points from code point `start`; both are clamped to the text.
std::string SubstringByCodePoints(std::string_view text, size_t start,
                                  size_t count = std::string_view::npos);

// UTF-16 units in `text` (code points above U+FFFF count two).
size_t Utf16Length(std::string_view text);
// `length` UTF-16 units from unit `start`, clamped to the text. A cut through
// a surrogate pair leaves a lone surrogate, which comes out as U+FFFD.
std::string SubstringUtf16(std::string_view text, size_t start,
                           size_t length = std::string_view::npos);

}  // namespace host::text
