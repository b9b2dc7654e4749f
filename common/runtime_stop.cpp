/*
 * Builds the run-time error texts and throws them as ProgramStop, pairing each message with its
 * exit code. The texts have functions of their own because the arithmetic fault handler needs them
 * formed in advance and cannot throw.
 */
#include "common/runtime_stop.hpp"

namespace rec {

namespace {

const char* stmt_name(Stmt s) {
    switch (s) {
    case Stmt::OPEN: return "OPEN";
    case Stmt::CLOSE: return "CLOSE";
    case Stmt::READ: return "READ";
    case Stmt::WRITE: return "WRITE";
    case Stmt::INQUIRE: return "INQUIRE";
    }
    return "";
}

const char* fault_name(int fault_number) {
    switch (fault_number) {
    case fault::invalid: return "invalid";
    case fault::divide_by_zero: return "divide by 0";
    case fault::overflow: return "overflow";
    }
    return "unknown";
}

// Keeps the leading zero, so fault 3 gives "03" and the message reads M6103.
std::string two_digits(int n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string io_stop_message(int number, Stmt stmt, std::string_view file_name) {
    return "\r\nrun-time error F" + std::to_string(number) + ": " + stmt_name(stmt) + "(" +
           std::string(file_name) + ")\r\n\r\n";
}

std::string int_divide_message() { return "\r\nrun-time error R6003\r\n- integer divide by 0\r\n"; }

std::string math_message(int fault_number) {
    return "\r\nrun-time error M61" + two_digits(fault_number) + ": MATH\r\n- floating-point error: " +
           fault_name(fault_number) + "\r\n";
}

void io_stop(int number, Stmt stmt, std::string_view file_name) {
    throw ProgramStop{1, io_stop_message(number, stmt, file_name)};
}

// Returned, not thrown, because run_stopping stores it while handling the failed write.
ProgramStop console_write_stop() { return {1, io_stop_message(err::write_failed, Stmt::WRITE, "CON")}; }

void int_divide_stop() { throw ProgramStop{255, int_divide_message()}; }

void math_stop(int fault_number) { throw ProgramStop{128 + fault_number, math_message(fault_number)}; }

// The empty message makes run_stopping write nothing on standard error, yet the closing steps
// still run.
void end_program(int exit_code) { throw ProgramStop{exit_code, {}}; }

}  // namespace rec
