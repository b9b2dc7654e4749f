// One in-process run of a program on scripted platform services in the
// scratch directory, checked against the program's file rules.
//
// The console is scripted (typed input in, output collected), the text screen
// is its cell model, keys come from the console. Command lines given to the
// command processor run its built-in DEL, ERASE, REN and RENAME on the
// scratch directory; any other (KVZ) is recorded and not run. As in the real
// process, floating-point faults are trapped: such a fault ends the run, as
// the run-time error ends the process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/runtime.hpp"
#include "fuzz/file_rules.hpp"
#include "fuzz/split_input.hpp"
#include "host/console_io.hpp"
#include "host/dos_files.hpp"

namespace fuzz {

// The scratch directory of this process.
const ScratchDir& scratch_dir();

// Runs the command line on DIR when it is a built-in command of the command
// processor, its messages on CONSOLE; returns false, running nothing, for any
// other.
bool run_builtin_command(const host::DosDir& dir, std::string_view line, host::ConsoleIO& console);

// Runs BODY with the floating-point traps of a real process; returns false
// when a fault ended it. The descriptors BODY left open are then closed.
bool run_trapping_faults(const std::function<void()>& body);

// Fills the scratch directory with INPUT's files, runs BODY and aborts, naming
// the broken rule, when the directory afterwards breaks RULES. BODY adds the
// names of the files that started programs left to LEFT.
using CheckedBody = std::function<void(std::set<std::string>& left)>;
void run_checked(const SplitInput& input, const FileRules& rules, const CheckedBody& body);

// MAIN run as a program on INPUT's arguments and typed input in the scratch
// directory, checked against RULES.
void run_program_checked(const SplitInput& input, const FileRules& rules, const rec::ProgramMain& main);

}  // namespace fuzz
