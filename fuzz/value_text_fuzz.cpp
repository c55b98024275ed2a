// Value texts of the toolkit: single values, bracket and comma arrays,
// dictionaries, rectangles, multiplied numbers, tilde texts and the letter
// scramble, whose decoder must give back the scrambled text. Every reader
// sees the whole text.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/toolkit/toolkit_values.h"
#include "fuzz/fuzz_support.h"

namespace tk = Zelvo::Common::Toolkit;

namespace {

enum class Kind { One = 1, Two = 2, Four = 4 };
[[maybe_unused]] constexpr tk::EnumMember<Kind> kKinds[] = {{"One", Kind::One}, {"Two", Kind::Two}, {"Four", Kind::Four}};
constexpr const auto& EnumMembers(Kind) { return kKinds; }

template <class T>
void Arrays(std::string_view text) {
  for (bool isLength : {false, true}) {
    for (bool isComma : {false, true}) {
      const std::optional<std::vector<T>> read = tk::ParseToArray<T>(text, isLength, isComma);
      // What was read writes and reads again (nothing is compared: separators are never escaped).
      if (read) (void)tk::ParseToArray<T>(tk::ToString(*read, isLength, isComma), isLength, isComma);
    }
  }
}

template <class T>
void One(std::string_view text) {
  T value{};
  if (tk::TryParseString(text, value)) {
    // Colours have no value text of their own.
    if constexpr (!std::is_same_v<T, host::Color>) (void)tk::ToString(value, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = grelm::fuzz::AsText(data, size);

  One<bool>(text);
  One<int>(text);
  One<float>(text);
  One<std::string>(text);
  One<host::Vector2>(text);
  One<host::Vector3>(text);
  One<host::Rect>(text);
  One<host::Color>(text);
  One<Kind>(text);
  (void)tk::ParseEnum(text, Kind::One);

  Arrays<int>(text);
  Arrays<float>(text);
  Arrays<host::Vector3>(text);
  Arrays<std::string>(text);

  if (auto dict = tk::ParseToDictionary<std::string, int>(text)) (void)tk::ToString(*dict);
  if (auto dict = tk::ParseToDictionary<int, float>(text)) (void)tk::ToString(*dict);
  (void)tk::ParseToDictionary<Kind, bool>(text);

  host::Rect rect;
  (void)tk::TryParse(text, rect);
  (void)tk::ParseFloatWithMultiplicator(text, 1.0f);
  (void)tk::SplitTextFromTilded(text);
  std::optional<std::string> first, second;
  float number = 0.0f;
  (void)tk::SplitTextAndTildedNumber(text, first, number, -1.0f);
  (void)tk::SplitTildedTexts(text, first, second);
  (void)tk::SplitBySeperator(text, tk::CommaSplitChars, true, true);
  for (std::string_view piece : tk::SplitAndKeep(text, tk::SplitChars)) (void)piece;

  // The scramble is meant to be undone by its decoder, for any text and flags.
  for (bool skipping : {false, true}) {
    for (bool encrypting : {false, true}) {
      const std::string coded = tk::GetStringByLettersAndNumbers(text, skipping, encrypting);
      const std::string decoded = tk::DecodeStringByLettersAndNumbers(coded, skipping, encrypting);
      if (decoded != text) grelm::fuzz::PropertyFailed("the scramble does not decode to its text", text, decoded);
      (void)tk::DecodeStringByLettersAndNumbers(text, skipping, encrypting);
    }
  }
  return 0;
}
