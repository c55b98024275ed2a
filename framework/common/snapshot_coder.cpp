/*
 * Turns a node into bracketed, tab-indented text and reads such text back. Writing appends to one
 * string and remembers in encoderTail what came last, which decides whether a line feed, tabs or a
 * separator is due. Reading splits the whole text into tokens first, then looks at one token at a
 * time, held in decodedToken until it is cleared. At the first wrong bracket reading stops, the
 * place is noted, and later reads return their defaults.
 */
#include "framework/common/snapshot_coder.h"

#include "host/core/log.h"

namespace Zelvo::Common {

namespace {

bool IsSplitChar(char c) {
  return c == Toolkit::SplitCharBegin || c == Toolkit::SplitCharEnd || c == Toolkit::SplitCharSeparator;
}

}  // namespace

// The hooks run on a real change only. The flag is set before them, so a hook that sets the same
// value again returns at once.
void SnapshotCoder::SetIsChangedSinceSnapshot(bool value) {
  if (mIsChangedSinceSaved == value) return;
  mIsChangedSinceSaved = value;
  if (value) {
    OnSettingChangedSinceSnapshot();
  } else {
    OnClearingChangedSinceSnapshot();
  }
}

// ---------------------------------------------------------------------------
// Writing.

std::string SnapshotCoder::GetEncoded() {
  encoder.clear();
  encodingScopeDepth = 0;
  encoderTail = Tail::Nothing;
  Encode(*this);
  return encoder;
}

void SnapshotCoder::Append(char c, Tail tail) {
  encoder += c;
  encoderTail = tail;
}

void SnapshotCoder::AppendField(std::string_view text) {
  if (text.empty()) return;
  encoder += EscapeField(text);
  encoderTail = Tail::Field;
}

std::string SnapshotCoder::EscapeField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() + 2);
  // The space keeps an escaped first character apart from a separator before it. Field "|a" after
  // a separator is written "| ||a"; without the space, "|||a" would read as an escaped "|" and
  // then a separator. Tokenize trims the space off again.
  if (!text.empty() && IsSplitChar(text.front())) escaped += ' ';
  for (char c : text) {
    // Written "[]" rather than doubled, because "]]" has to read as two scopes closing: "a]b"
    // becomes "a[]b".
    if (c == Toolkit::SplitCharEnd) {
      escaped += Toolkit::SplitCharBegin;
    } else if (IsSplitChar(c)) {
      escaped += c;
    }
    escaped += c;
  }
  return escaped;
}

SnapshotCoder& SnapshotCoder::EncodeNL() {
  if (encoderTail != Tail::LineFeed) Append('\n', Tail::LineFeed);
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeTab() {
  // Tabs belong at the start of a line; once they are written the tail is no longer a line feed,
  // so a second call adds none.
  if (encoderTail == Tail::LineFeed) {
    for (int i = 0; i < encodingScopeDepth; ++i) Append('\t', Tail::Tab);
  }
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeSeparation() {
  // Nothing to separate at the very start, after an opening bracket or after another separator.
  if (encoderTail != Tail::Nothing && encoderTail != Tail::Open && encoderTail != Tail::Separator) {
    EncodeTab();
    Append(Toolkit::SplitCharSeparator, Tail::Separator);
  }
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeOpen() {
  EncodeNL();
  EncodeTab();
  Append(Toolkit::SplitCharBegin, Tail::Open);
  ++encodingScopeDepth;
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeClose() {
  // Lowered before the tabs are written, so the closing bracket lines up with its opening one.
  --encodingScopeDepth;
  if (encodingScopeDepth < 0) {
    host::Log::Warning("Encoding error, too many scope are closed:" + encoder);
    encodingScopeDepth = 0;
  }
  EncodeTab();
  Append(Toolkit::SplitCharEnd, Tail::Close);
  EncodeNL();
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeNext(std::string_view value) {
  EncodeTab();
  EncodeSeparation();
  AppendField(value);
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeNext(bool value) {
  EncodeSeparation();
  AppendField(value ? "True" : "False");
  return *this;
}

SnapshotCoder& SnapshotCoder::EncodeNext(int value) {
  EncodeSeparation();
  AppendField(host::text::ToString(value));
  return *this;
}

// ---------------------------------------------------------------------------
// Reading.

std::vector<SnapshotCoder::Token> SnapshotCoder::Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::string run;
  // Trimming drops the line feeds and tabs of the layout; a run of nothing but white space yields
  // no token.
  auto flush = [&]() {
    const std::string_view trimmed = Toolkit::detail::TrimView(run);
    if (!trimmed.empty()) tokens.push_back(Token{std::string(trimmed), false});
    run.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsSplitChar(c)) {
      run += c;
    } else if (c != Toolkit::SplitCharEnd && i + 1 < text.size() &&
               (text[i + 1] == c || (c == Toolkit::SplitCharBegin && text[i + 1] == Toolkit::SplitCharEnd))) {
      run += text[i + 1];  // "[[", "[]" and "||" stand for "[", "]" and "|"
      ++i;
    } else {
      flush();
      // The flag tells a real bracket or separator from an escaped one, which ends up as the same
      // character in a text token.
      tokens.push_back(Token{std::string(1, c), true});
    }
  }
  flush();
  return tokens;
}

void SnapshotCoder::SetEncoded(std::string_view encodedText) {
  decoder = Tokenize(encodedText);
  // Counted now because decoder is reset once its tokens run out, while the warning below still
  // needs the total.
  const std::size_t tokens = decoder->size();
  decoderPosition = 0;
  decodedToken.reset();
  decodedTokenChar = 0;
  decodeDamagedAt.reset();
  Decode(*this);
  // Tokens left after the node closed belong to no entry.
  if (!decodeDamagedAt && (decodedToken || (decoder && decoderPosition < decoder->size())))
    decodeDamagedAt = decoderPosition - (decodedToken ? 1 : 0);
  DecodeFinish();
  // An empty text is an empty node, not a damaged one.
  if (decodeDamagedAt && tokens > 0) {
    host::Log::Warning("SnapshotCoder: SetEncoded: the snapshot text is damaged after token " +
                       host::text::ToString(static_cast<int>(*decodeDamagedAt)) + " of " +
                       host::text::ToString(static_cast<int>(tokens)) + "; the rest reads as empty");
  }
  decodeDamagedAt.reset();
  // Comes last, so that values set while decoding do not leave the node marked as changed.
  SetIsChangedSinceSnapshot(false);
}

// Looks ahead without consuming: repeated calls return the same token until DecodedClearToken
// drops it, which also ends the life of the returned pointer.
const std::string* SnapshotCoder::DecodeNextToken() {
  if (decodedToken) return &decodedToken->text;
  if (!decoder) return nullptr;
  if (decoderPosition >= decoder->size()) {
    decoder.reset();
    return nullptr;
  }
  decodedToken = (*decoder)[decoderPosition++];
  decodedTokenChar = decodedToken->text.empty() ? 0 : decodedToken->text.front();
  return &decodedToken->text;
}

bool SnapshotCoder::IsDecodedTokenASplit() const { return decodedToken && decodedToken->isSplit; }

SnapshotCoder& SnapshotCoder::DecodedClearToken(bool isDecodingSeparator) {
  decodedToken.reset();
  decodedTokenChar = 0;
  if (isDecodingSeparator) DecodeSeperator();
  return *this;
}

SnapshotCoder& SnapshotCoder::DecodeSeperator() {
  if (DecodeNextToken() != nullptr && IsDecodedTokenASplit() && decodedTokenChar == Toolkit::SplitCharSeparator) {
    DecodedClearToken(false);
  }
  return *this;
}

SnapshotCoder& SnapshotCoder::DecodeFinish() {
  decoder.reset();
  decodedToken.reset();
  decodedTokenChar = 0;
  return *this;
}

SnapshotCoder& SnapshotCoder::DecodeOpen() { return DecodeScope(Toolkit::SplitCharBegin); }

SnapshotCoder& SnapshotCoder::DecodeClose() { return DecodeScope(Toolkit::SplitCharEnd); }

SnapshotCoder& SnapshotCoder::DecodeScope(char bracket) {
  // Asked before DecodeNextToken, which resets decoder at the end of the text. Once reading has
  // stopped, further scopes add no damage.
  const bool wasReading = decoder.has_value() || decodedToken.has_value();
  if (DecodeNextToken() == nullptr) {
    // The text ended while a bracket was still to come.
    if (wasReading) NoteDamage();
    return *this;
  }
  if (IsDecodedTokenASplit() && decodedTokenChar == bracket) return DecodedClearToken(false);
  // Noted before DecodeFinish, which drops the token that the position is worked out from.
  NoteDamage();
  return DecodeFinish();
}

// The bracket is only looked at and stays for DecodeOpen to consume.
bool SnapshotCoder::DecodeEntryFollows() {
  if (DecodeNextToken() != nullptr && IsDecodedTokenASplit() && decodedTokenChar == Toolkit::SplitCharBegin)
    return true;
  NoteDamage();
  DecodeFinish();
  return false;
}

void SnapshotCoder::NoteDamage() {
  if (decodeDamagedAt) return;
  // A token looked at but not accepted does not count: if the third token is refused, the position
  // is 3 and the damage lies after token 2.
  decodeDamagedAt = decoderPosition - (decodedToken ? 1 : 0);
}

std::string SnapshotCoder::DecodeNext(std::string_view defaultValue) {
  const std::string* token = DecodeNextToken();
  // A bracket or separator in place of a value gives the default and is left for the next call.
  if (token == nullptr || IsDecodedTokenASplit()) return std::string(defaultValue);
  // Copied first, since clearing the token destroys the string that the pointer refers to.
  std::string value = *token;
  DecodedClearToken(true);
  return value;
}

bool SnapshotCoder::DecodeNext(bool defaultValue) { return DecodeNext<bool>(defaultValue); }

int SnapshotCoder::DecodeNext(int defaultValue) { return DecodeNext<int>(defaultValue); }

}  // namespace Zelvo::Common
