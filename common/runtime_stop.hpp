// Run-time error stops and orderly ends.
//
// A stop unwinds to run_program, which sends the console's pending line end,
// writes the message on standard error and returns the exit code:
//   I/O:      CR LF "run-time error F6415: OPEN(SLOJ.AUX)" CR LF CR LF, exit 1
//   integer:  CR LF "run-time error R6003" CR LF "- integer divide by 0" CR LF, exit 255
//   math:     CR LF "run-time error M6103: MATH" CR LF "- floating-point error: divide by 0" CR LF, exit 128+nn
#pragma once

#include <string>
#include <string_view>

namespace rec {

enum class Stmt { OPEN, CLOSE, READ, WRITE, INQUIRE };

namespace err {
constexpr int file_access = 6414;
constexpr int file_exists = 6415;
constexpr int file_not_found = 6416;
constexpr int too_many_files = 6417;
constexpr int past_end = 6501;
constexpr int bad_integer = 6101;  // an integer field that cannot be read
constexpr int bad_real = 6103;     // a real field that cannot be read
constexpr int write_failed = 6414;
}  // namespace err

namespace fault {
constexpr int invalid = 1;
constexpr int divide_by_zero = 3;
constexpr int overflow = 4;
}  // namespace fault

// Thrown to end the program; never caught below run_program.
struct ProgramStop {
    int exit_code;
    std::string message;  // written on standard error, may be empty
};

[[noreturn]] void io_stop(int number, Stmt stmt, std::string_view file_name);
// The stop of a console write that failed: F6414 WRITE(CON).
ProgramStop console_write_stop();
[[noreturn]] void int_divide_stop();
[[noreturn]] void math_stop(int fault_number);
// An orderly end from deep inside a program: exit code, nothing on standard error.
[[noreturn]] void end_program(int exit_code = 0);

std::string io_stop_message(int number, Stmt stmt, std::string_view file_name);
std::string int_divide_message();
std::string math_message(int fault_number);

}  // namespace rec
