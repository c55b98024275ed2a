/*
 * Converts between UTF-8, UTF-16 and code points, and counts and cuts text in either unit. Reading
 * goes through DecodeUtf8, which moves a byte position forward by at least one on each call, so
 * the loops built on it end even on broken input. Writing goes through AppendUtf8, which replaces
 * values that have no UTF-8 form, so the strings built here are valid UTF-8.
 */
#include "host/text/utf.h"

namespace host::text {

namespace {

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

}  // namespace

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int length = 0;
  unsigned char lo = 0x80;  // range of the second byte; later ones are 80..BF
  unsigned char hi = 0xBF;
  char32_t cp = 0;
  // C0 and C1 are left out because they could only encode values below 0x80; they end in the last
  // branch.
  if (InRange(b0, 0xC2, 0xDF)) {
    length = 2;
    cp = b0 & 0x1Fu;
  } else if (InRange(b0, 0xE0, 0xEF)) {
    length = 3;
    cp = b0 & 0x0Fu;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (InRange(b0, 0xF0, 0xF4)) {
    length = 4;
    cp = b0 & 0x07u;
    // A smaller second byte would encode a value below U+10000, which has a shorter form.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    // A stray continuation byte or an impossible lead byte is consumed alone.
    ++pos;
    return kReplacementChar;
  }
  size_t p = pos + 1;
  for (int k = 1; k < length; ++k, ++p) {
    if (p >= text.size()) {
      pos = p;
      return kReplacementChar;
    }
    const auto b = static_cast<unsigned char>(text[p]);
    if (!(k == 1 ? InRange(b, lo, hi) : InRange(b, 0x80, 0xBF))) {
      pos = p;  // the invalid byte starts the next sequence
      return kReplacementChar;
    }
    // Each later byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  pos = p;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (IsSurrogate(cp) || cp > 0x10FFFF) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    // The decoder returns the same value for bad bytes and for a real U+FFFD, so the bytes
    // consumed must tell them apart.
    if (DecodeUtf8(text, pos) == kReplacementChar) {
      // A genuine U+FFFD is three bytes EF BF BD.
      if (text.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
    }
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence yields more units than it has bytes, four bytes giving two.
  out.reserve(text.size());
  ForEachUtf16Unit(text, [&out](char16_t unit) { out += unit; });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

std::u32string Utf8ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) out += DecodeUtf8(text, pos);
  return out;
}

std::string CodePointsToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    DecodeUtf8(text, pos);
    ++count;
  }
  return count;
}

std::string SubstringByCodePoints(std::string_view text, size_t start, size_t count) {
  std::string out;
  size_t pos = 0;
  size_t index = 0;
  while (pos < text.size()) {
    // Subtracting keeps the default count, the largest size_t, from wrapping as start + count
    // would.
    if (index >= start && index - start >= count) break;
    const char32_t cp = DecodeUtf8(text, pos);
    // Encoded afresh rather than copied, so invalid bytes inside the cut come out as U+FFFD.
    if (index >= start) AppendUtf8(out, cp);
    ++index;
  }
  return out;
}

size_t Utf16Length(std::string_view text) {
  size_t length = 0;
  size_t pos = 0;
  while (pos < text.size()) length += DecodeUtf8(text, pos) >= 0x10000 ? 2 : 1;
  return length;
}

std::string SubstringUtf16(std::string_view text, size_t start, size_t length) {
  const std::u16string units = Utf8ToUtf16(text);
  // substr throws for a start beyond the end, so that case returns an empty string first.
  if (start >= units.size()) return {};
  return Utf16ToUtf8(std::u16string_view(units).substr(start, length));
}

}  // namespace host::text
