// The line and prompt routines shared by the model programs and PAGELA.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rec {

class Console;

// Reads COUNT reals from the first LENGTH characters of LINE, separated by runs
// of blanks and commas; returns 1 when a value is missing or unreadable
// (VALUES then holds those read before it), else 0.
int32_t parse_values(std::string_view line, int32_t length, int32_t count, std::span<float> values);
// Reads the first character of LINE as an I1 field; returns 1 when it is not a digit or blank.
int32_t read_digit(std::string_view line, int32_t& value);
// " Press ENTER to continue " left open, one line read and ignored, then (/).
void wait_for_enter(Console& con);

}  // namespace rec
