#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolkit/toolkit_values.h"

namespace Zelvo::Common {

// Base of every snapshot node: the node's changed flag and the small token
// coder that writes and reads the bracket text
//   [name|field|field ... [child ...] ]
// with line feeds and tabs for layout (ignored when reading).
//
// A "[", "]" or "|" inside a written field is written "[[", "[]" or "||",
// and a field that starts with one of them gets a blank in front, so it can
// never merge with the separator before it. None of the three pairs can
// stand in a text of the grammar (a scope opens with a name, and fields are
// never empty between two separators), so texts from before read as they
// did.
class SnapshotCoder {
 public:
  SnapshotCoder() = default;
  virtual ~SnapshotCoder() = default;
  SnapshotCoder(const SnapshotCoder&) = delete;
  SnapshotCoder& operator=(const SnapshotCoder&) = delete;

  bool IsChangedSinceSnapshot() const { return mIsChangedSinceSaved; }
  // A change of the flag runs OnSettingChangedSinceSnapshot or
  // OnClearingChangedSinceSnapshot; setting the value it has does nothing.
  void SetIsChangedSinceSnapshot(bool value);

  // The node's text; works on any node (the records store points).
  std::string GetEncoded();
  // Reads the node from the text, then clears the changed flags of the tree.
  // A text that stops matching the form (a missing bracket, a count larger
  // than the entries that follow, stray tokens) keeps what was read before
  // that point, reads the rest as empty and gives one warning.
  void SetEncoded(std::string_view encodedText);

  // Writing steps.
  SnapshotCoder& EncodeOpen();
  SnapshotCoder& EncodeClose();
  SnapshotCoder& EncodeNext(std::string_view value);
  SnapshotCoder& EncodeNext(const char* value) { return EncodeNext(std::string_view(value ? value : "")); }
  SnapshotCoder& EncodeNext(const std::string& value) { return EncodeNext(std::string_view(value)); }
  SnapshotCoder& EncodeNext(bool value);
  SnapshotCoder& EncodeNext(int value);
  template <class T>
  SnapshotCoder& EncodeNext(const T& value) {
    EncodeSeparation();
    AppendField(Toolkit::ToString(value, true));
    return *this;
  }
  SnapshotCoder& EncodeNL();
  SnapshotCoder& EncodeTab();
  SnapshotCoder& EncodeSeparation();

  // Reading steps.
  SnapshotCoder& DecodeOpen();
  SnapshotCoder& DecodeClose();
  std::string DecodeNext(std::string_view defaultValue);
  std::string DecodeNext(const std::string& defaultValue) { return DecodeNext(std::string_view(defaultValue)); }
  std::string DecodeNext(const char* defaultValue) { return DecodeNext(std::string_view(defaultValue ? defaultValue : "")); }
  bool DecodeNext(bool defaultValue);
  int DecodeNext(int defaultValue);
  template <class T>
  T DecodeNext(T defaultValue) {
    const std::string* token = DecodeNextToken();
    if (token == nullptr || IsDecodedTokenASplit()) return defaultValue;
    T value = defaultValue;
    if (!Toolkit::TryParseString(*token, value)) return defaultValue;
    DecodedClearToken(true);
    return value;
  }
  // The token looked at (taking the next one when there is none); null at
  // the end, which stops reading.
  const std::string* DecodeNextToken();
  SnapshotCoder& DecodedClearToken(bool isDecodingSeparator);
  SnapshotCoder& DecodeSeperator();
  SnapshotCoder& DecodeFinish();
  bool IsDecodedTokenASplit() const;
  // Before each entry a count announced: true when the next token opens
  // one. Otherwise reading stops, as the entry's own DecodeOpen would stop
  // it, so a count read from the text never drives more passes than the
  // text holds entries.
  bool DecodeEntryFollows();

  // Doubles the separators of a field (see the class comment).
  static std::string EscapeField(std::string_view text);

  virtual void Encode(SnapshotCoder& coder) = 0;
  virtual void Decode(SnapshotCoder& coder) = 0;

 protected:
  virtual void OnSettingChangedSinceSnapshot() {}
  virtual void OnClearingChangedSinceSnapshot() {}

  bool mIsChangedSinceSaved = true;

 private:
  struct Token {
    std::string text;
    bool isSplit = false;
  };
  // What the writer put last, which decides the layout steps; kept apart
  // from the text because an escaped field may end in a separator character.
  enum class Tail { Nothing, Open, Separator, Close, LineFeed, Tab, Field };

  static std::vector<Token> Tokenize(std::string_view text);
  // Takes the expected bracket; anything else stops reading.
  SnapshotCoder& DecodeScope(char bracket);
  // Remembers where the text first stopped matching the form.
  void NoteDamage();
  void Append(char c, Tail tail);
  void AppendField(std::string_view escapedOrPlain);

  std::string encoder;
  int encodingScopeDepth = 0;
  Tail encoderTail = Tail::Nothing;
  std::optional<std::vector<Token>> decoder;
  std::size_t decoderPosition = 0;
  std::optional<Token> decodedToken;
  char decodedTokenChar = 0;
  // Where the text stopped matching the form (the tokens taken by then);
  // none while it matches.
  std::optional<std::size_t> decodeDamagedAt;
};

}  // namespace Zelvo::Common
