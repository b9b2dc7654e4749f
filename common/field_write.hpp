// Writing one field: the I, F, E and A forms with the digit rule.
//
// F and E digits come from the exact value of the 32-bit real, at most 7
// significant digits, further places written as 0, rounded half up on the
// digit that follows. No digit stands before the point when the integer part
// is 0. A value that does not fit is w asterisks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rec {

std::string format_i(int32_t value, int w);
std::string format_f(float value, int w, int d);
std::string format_e(float value, int w, int d);
std::string format_a(std::string_view text, int w);  // w 0: the text as it stands

}  // namespace rec
