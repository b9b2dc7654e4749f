// Reading numbers from text: one fixed-width field, or one free-format item.
//
// Blanks and tabs inside a numeric field are ignored and a blank field is 0.
// A real without a point takes its last d digits as decimals. E or D (either
// case) introduces an exponent. A lone sign, or an exponent letter without
// digits, is a failure. So is a real beyond the range of a 32-bit real and an
// integer beyond 32 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rec {

std::optional<int32_t> read_int_field(std::string_view text);
std::optional<float> read_real_field(std::string_view text, int d);

}  // namespace rec
