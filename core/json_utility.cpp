/*
 * Reads JSON text into a tree of values by recursive descent, and writes such a tree back as
 * compact ASCII text. Deserialize converts the text to UTF-16 and hands it to a Parser, whose
 * methods share one read position: a token is looked up first, and its kind picks the method that
 * reads the value. Odd structure gives an empty value quietly, while input that cannot be finished
 * throws ReadFailure up through the recursion to Deserialize. Serialize walks the tree with
 * AppendValue, which calls itself for nested items.
 */
#include "core/json_utility.h"

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "host/text/utf.h"

namespace Kestav::GameCore {

namespace {

// Raised inside the reader for input it cannot finish; Deserialize turns it
// into one log line and no value.
struct ReadFailure {
  std::string message;
};

// NONE stands both for the end of the text and for a word that is not a literal; callers tell them
// apart with AtEnd.
enum class TOKEN {
  NONE = 0,
  CURLY_OPEN = 1,
  CURLY_CLOSE = 2,
  SQUARED_OPEN = 3,
  SQUARED_CLOSE = 4,
  COLON = 5,
  COMMA = 6,
  STRING = 7,
  NUMBER = 8,
  TRUE = 9,
  FALSE = 10,
  NULL_ = 11,
};

bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool IsWordBreak(char16_t c) {
  return IsWhiteSpace(c) || c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u',' ||
         c == u':' || c == u'"';
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Works on the UTF-16 form of the text, so that \u escapes and the units they
// stand for combine the way the format defines them.
class Parser {
 public:
  explicit Parser(std::u16string text) : json_(std::move(text)) {}

  JSONUtility::Value ParseValue() { return ParseByToken(NextToken()); }

 private:
  bool AtEnd() const { return pos_ >= json_.size(); }
  char16_t Peek() const {
    if (AtEnd()) throw ReadFailure{"unexpected end of text"};
    return json_[pos_];
  }
  char16_t Read() {
    char16_t c = Peek();
    ++pos_;
    return c;
  }

  void SkipWhiteSpace() {
    while (!AtEnd() && IsWhiteSpace(json_[pos_])) ++pos_;
  }

  std::u16string NextWord() {
    size_t start = pos_;
    while (!AtEnd() && !IsWordBreak(json_[pos_])) ++pos_;
    return json_.substr(start, pos_ - start);
  }

  // Closing brackets, commas and words are consumed here, but opening brackets, quotes, colons and
  // numbers stay in place for the caller to read. A method that handles one of those must
  // therefore start by reading it, or the position would not move.
  TOKEN NextToken() {
    SkipWhiteSpace();
    if (AtEnd()) return TOKEN::NONE;
    switch (json_[pos_]) {
      case u'{': return TOKEN::CURLY_OPEN;
      case u'}': ++pos_; return TOKEN::CURLY_CLOSE;
      case u'[': return TOKEN::SQUARED_OPEN;
      case u']': ++pos_; return TOKEN::SQUARED_CLOSE;
      case u',': ++pos_; return TOKEN::COMMA;
      case u'"': return TOKEN::STRING;
      case u':': return TOKEN::COLON;
      case u'-': case u'0': case u'1': case u'2': case u'3': case u'4':
      case u'5': case u'6': case u'7': case u'8': case u'9':
        return TOKEN::NUMBER;
      default: break;
    }
    // Each word-break character has its own case above, so the word holds at least one character
    // and the position advances.
    std::u16string word = NextWord();
    if (word == u"true") return TOKEN::TRUE;
    if (word == u"false") return TOKEN::FALSE;
    if (word == u"null") return TOKEN::NULL_;
    return TOKEN::NONE;
  }

  // The next token inside an object or an array, where the end of the text
  // means the text was cut off.
  TOKEN NextTokenInside() {
    TOKEN token;
    // Commas are skipped rather than counted, which is why "[1,,2,]" gives two items and "[1 2]"
    // gives the same two.
    do {
      token = NextToken();
    } while (token == TOKEN::COMMA);
    if (token == TOKEN::NONE && AtEnd()) throw ReadFailure{"unexpected end of text"};
    return token;
  }

  JSONUtility::Value ParseByToken(TOKEN token) {
    switch (token) {
      case TOKEN::STRING: return JSONUtility::Value(host::text::Utf16ToUtf8(ParseString()));
      case TOKEN::NUMBER: return ParseNumber();
      case TOKEN::CURLY_OPEN: return ParseObject();
      case TOKEN::SQUARED_OPEN: return ParseArray();
      case TOKEN::TRUE: return JSONUtility::Value(true);
      case TOKEN::FALSE: return JSONUtility::Value(false);
      // null comes out here as an empty value, and so does a token that cannot start a value.
      default: return JSONUtility::Value();
    }
  }

  // Bounds the recursion, and with it the stack used by nested input. The destructor lowers the
  // count on each way out of a container. With a limit of 256, the 257th open bracket throws; the
  // destructor does not run then, but the parser is given up anyway.
  struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) {
      if (++depth > JSONUtility::kMaxDepth)
        throw ReadFailure{"nesting deeper than " + host::text::ToString(JSONUtility::kMaxDepth) +
                          " levels"};
    }
    ~DepthGuard() { --depth; }
    int& depth;
  };

  JSONUtility::Value ParseObject() {
    DepthGuard guard(depth_);
    Read();  // the opening brace
    JSONUtility::Object table;
    while (true) {
      TOKEN token = NextTokenInside();
      if (token == TOKEN::NONE) return JSONUtility::Value();
      if (token == TOKEN::CURLY_CLOSE) return JSONUtility::Value(std::move(table));
      std::string name = host::text::Utf16ToUtf8(ParseString());
      // A wrong token here, as in {"a" 1}, gives up the object quietly; only text that has run out
      // counts as a failure.
      if (NextToken() != TOKEN::COLON) {
        if (AtEnd()) throw ReadFailure{"unexpected end of text"};
        return JSONUtility::Value();
      }
      Read();  // the colon
      // A repeated name overwrites the earlier value and keeps its first place, so a:1, b:2, a:3
      // ends as a:3, b:2.
      table[name] = ParseValue();
    }
  }

  JSONUtility::Value ParseArray() {
    DepthGuard guard(depth_);
    Read();  // the opening bracket
    JSONUtility::Array array;
    while (true) {
      TOKEN token = NextTokenInside();
      if (token == TOKEN::NONE) return JSONUtility::Value();
      if (token == TOKEN::SQUARED_CLOSE) return JSONUtility::Value(std::move(array));
      // A colon is not a value and nothing would consume it.
      if (token == TOKEN::COLON) throw ReadFailure{"a colon where an array expects a value"};
      array.push_back(ParseByToken(token));
    }
  }

  // A missing closing quote is no error here: the characters up to the end of the text become the
  // string. Inside an object or array the cut is still noticed, because the next token lookup
  // there finds the end of the text.
  std::u16string ParseString() {
    std::u16string s;
    Read();  // the opening quote (or whatever stands in its place)
    while (!AtEnd()) {
      char16_t c = Read();
      if (c == u'"') break;
      if (c != u'\\') {
        s += c;
        continue;
      }
      // A backslash as the very last character is dropped.
      if (AtEnd()) break;
      c = Read();
      switch (c) {
        case u'"': case u'\\': case u'/': s += c; break;
        case u'b': s += u'\b'; break;
        case u'f': s += u'\f'; break;
        case u'n': s += u'\n'; break;
        case u'r': s += u'\r'; break;
        case u't': s += u'\t'; break;
        case u'u': {
          int code = 0;
          for (int i = 0; i < 4; ++i) {
            char16_t h = Read();
            int digit = HexDigit(h);
            if (digit < 0) throw ReadFailure{"a \\u escape with a character that is not a hexadecimal digit"};
            // For 00e9 the code goes 0, 0, 14, then 14 * 16 + 9 = 233.
            code = code * 16 + digit;
          }
          s += static_cast<char16_t>(code);
          break;
        }
        default: break;  // an unknown escape drops both characters
      }
    }
    return s;
  }

  // The decimal point alone decides the kind: "1.5e3" becomes the double 1500, while "1e5" is
  // tried as an integer, fails and becomes 0.
  JSONUtility::Value ParseNumber() {
    std::u16string word16 = NextWord();
    std::string word;
    word.reserve(word16.size());
    // Anything outside ASCII cannot be part of a number; '?' makes it fail.
    for (char16_t c : word16) word += c < 128 ? static_cast<char>(c) : '?';
    if (word.find('.') == std::string::npos) {
      int64_t value = 0;
      // The reset gives 0 whatever the failed call left in value.
      if (!host::text::TryParseInt64(word, value)) value = 0;
      return JSONUtility::Value(value);
    }
    double value = 0.0;
    if (!host::text::TryParseDouble(word, value)) value = 0.0;
    return JSONUtility::Value(value);
  }

  std::u16string json_;
  // Index of the next unread unit; it only moves forward.
  size_t pos_ = 0;
  // Number of objects and arrays now open, kept by DepthGuard.
  int depth_ = 0;
};

void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char16_t c : host::text::Utf8ToUtf16(text)) {
    switch (c) {
      case u'"': out += "\\\""; break;
      case u'\\': out += "\\\\"; break;
      case u'\b': out += "\\b"; break;
      case u'\f': out += "\\f"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      default:
        if (c >= 32 && c <= 126) {
          out += static_cast<char>(c);
        } else {
          out += "\\u";
          // Four bits at a time, highest first: 0x00E9 gives 0, 0, e, 9.
          out += kHex[(c >> 12) & 0xF];
          out += kHex[(c >> 8) & 0xF];
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const JSONUtility::Value& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
          AppendString(out, v);
        } else if constexpr (std::is_same_v<T, JSONUtility::Box<JSONUtility::Array>>) {
          out += '[';
          bool first = true;
          for (const auto& item : *v) {
            if (!first) out += ',';
            first = false;
            AppendValue(out, item);
          }
          out += ']';
        } else if constexpr (std::is_same_v<T, JSONUtility::Box<JSONUtility::Object>>) {
          out += '{';
          bool first = true;
          for (const auto& [key, item] : *v) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            AppendValue(out, item);
          }
          out += '}';
        } else {
          // The remaining kinds are the four number types. A double of 1.0 is written as "1", so
          // reading it back gives an integer.
          out += host::text::ToString(v);
        }
      },
      value.storage());
}

}  // namespace

// Kinds must match before contents are compared, so the integer 1 and the double 1.0 are not
// equal.
bool operator==(const JSONUtility::Value& a, const JSONUtility::Value& b) {
  if (a.storage_.index() != b.storage_.index()) return false;
  if (a.IsArray()) return a.AsArray() == b.AsArray();
  if (a.IsObject()) return a.AsObject() == b.AsObject();
  return std::visit(
      [&b](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, JSONUtility::Box<JSONUtility::Array>> ||
                      std::is_same_v<T, JSONUtility::Box<JSONUtility::Object>>) {
          // Box has no comparison of its own, so this branch must exist for the visitor to
          // compile.
          return false;  // handled above
        } else {
          return v == std::get<T>(b.storage_);
        }
      },
      a.storage_);
}

JSONUtility::Value JSONUtility::Deserialize(std::string_view json) {
  try {
    // Empty text is logged as a failure, whereas text of blanks alone reaches the parser and gives
    // an empty value without a log line.
    if (json.empty()) throw ReadFailure{"unexpected end of text"};
    Parser parser(host::text::Utf8ToUtf16(json));
    return parser.ParseValue();
  } catch (const ReadFailure& failure) {
    host::Log::Error("JSONUtility: Deserialize: " + failure.message);
    return Value();
  }
}

std::string JSONUtility::Serialize(const Value& obj) {
  std::string out;
  AppendValue(out, obj);
  return out;
}

}  // namespace Kestav::GameCore
