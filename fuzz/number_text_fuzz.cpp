// Number texts: every reader over the text, and the round-trip form of what
// the float readers read, which must read back to the same value (that is
// what the form promises; negative zero is written "0", equal but not the
// same bits). The text after the first line feed also serves
// as a standard, custom and composite format, as language texts carry them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"

namespace text = host::text;

namespace {

template <class F>
void CheckRoundTrip(F value) {
  if (std::isnan(value)) return;  // every NaN reads back as the one NaN
  const std::string written = text::ToRoundTrip(value);
  F back{};
  bool read = false;
  if constexpr (sizeof(F) == sizeof(float)) {
    read = text::TryParseFloat(written, back);
  } else {
    read = text::TryParseDouble(written, back);
  }
  if (!read || back != value)
    grelm::fuzz::PropertyFailed("the round-trip form does not read back", written,
                                read ? text::ToRoundTrip(back) : std::string("(unreadable)"));
}

void FormatWith(std::string_view format, double d, float f, std::int64_t i) {
  try {
    (void)text::Format(d, format);
  } catch (const text::FormatError&) {
  }
  try {
    (void)text::Format(f, format);
  } catch (const text::FormatError&) {
  }
  try {
    (void)text::Format(i, format);
  } catch (const text::FormatError&) {
  }
  try {
    (void)text::FormatComposite(format, d, i, "text", true);
  } catch (const text::FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = grelm::fuzz::AsText(data, size);
  const std::size_t cut = input.find('\n');
  const std::string_view number = input.substr(0, cut);

  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  float f = 0.0f;
  double d = 0.0;
  if (text::TryParseInt(number, i32)) {
    std::int32_t back = 0;
    if (!text::TryParseInt(text::ToString(i32), back) || back != i32)
      grelm::fuzz::PropertyFailed("an int does not read back", number, text::ToString(i32));
  }
  if (text::TryParseInt64(number, i64)) {
    std::int64_t back = 0;
    if (!text::TryParseInt64(text::ToString(i64), back) || back != i64)
      grelm::fuzz::PropertyFailed("an int64 does not read back", number, text::ToString(i64));
  }
  if (text::TryParseFloat(number, f)) CheckRoundTrip(f);
  if (text::TryParseDouble(number, d)) CheckRoundTrip(d);

  if (cut != std::string_view::npos) FormatWith(input.substr(cut + 1), d, f, i64);
  return 0;
}
