// What one run of a program works with: its platform services and its console.
#pragma once

#include <functional>
#include <string>

#include "common/console.hpp"
#include "host/services.hpp"

namespace rec {

class Runtime {
public:
    explicit Runtime(host::Services& services) : sv(services), con(services.io) {}

    host::Services& sv;
    Console con;

    // The next command-line argument not yet used as a file name, or "" when none is left.
    std::string next_name_argument();

private:
    std::size_t names_taken_ = 0;
};

using ProgramMain = std::function<int(Runtime&)>;

// Runs BODY and then CLOSING (a program's last console bytes) on IO, and
// sends what IO holds; the first stop met, a failed console write among them
// (F6414 WRITE(CON)), has its message written on standard error and gives the
// exit code, else BODY's result does.
int run_stopping(host::ConsoleIO& io, const std::function<int()>& body, const std::function<void()>& closing);

// Runs a program: catches its stops (a failed console write stops it with
// F6414 WRITE(CON)), sends the pending line end and what the console holds,
// writes the stop message on standard error and returns the exit code.
int run_program(host::Services& services, const ProgramMain& main);

// The process entry: standard handles claimed, real console, current
// directory, text screen, keyboard and command processor; floating-point
// faults and integer division by zero stop the program with their run-time
// error messages.
int run_process(int argc, char** argv, const ProgramMain& main);

}  // namespace rec
