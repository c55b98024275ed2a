#pragma once

// Culture-invariant reading of numbers from outside text (level files, saved
// data, language texts, command lines). Never reads the process locale.
//
// Integers: optional white space around, an optional "+" or "-", decimal
// digits; anything else, or a value out of range, fails.
// Floats: optional white space around, an optional sign, digits with ","
// group separators allowed in the integer part after its first digit
// ("1,5" reads as 15), an optional "." fraction, an optional exponent
// ("1e5", "1.5E-3"), or exactly "Infinity", "-Infinity", "NaN". The result
// is correctly rounded; a value too large for the type fails, one too small
// reads as zero.
// White space is space, tab, line feed, vertical tab, form feed, return.
// On failure the out value is left unchanged.

#include <cstdint>
#include <string_view>

namespace host::text {

bool TryParseInt(std::string_view text, int32_t& value);
bool TryParseInt64(std::string_view text, int64_t& value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);

int32_t ParseIntOr(std::string_view text, int32_t fallback);
int64_t ParseInt64Or(std::string_view text, int64_t fallback);
float ParseFloatOr(std::string_view text, float fallback);
double ParseDoubleOr(std::string_view text, double fallback);

}  // namespace host::text
