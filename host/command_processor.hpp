// A small command interpreter with DOS semantics, standing in for COMMAND.COM.
//
// DEL/ERASE and REN/RENAME work on names matched as DosDir matches them and
// say on the console what COMMAND.COM says when they fail ("File not found",
// "Duplicate file name or file not found", "Access denied", "Invalid number
// of parameters"); any other command is run as a program found in the
// directory, its name matched case-insensitively, then along PATH, as typed or
// in upper or lower case; with or without .EXE or .COM, and waited for.
// Nothing is reported to the caller when a command cannot be run.
#pragma once

#include <string_view>

#include "host/console_io.hpp"

namespace host {

class DosDir;

// Runs COMMAND_LINE (a leading /C is dropped) on DIR; the built-in commands
// write their messages on CONSOLE.
void run_command_line(const DosDir& dir, std::string_view command_line, ConsoleIO& console);

// True when COMMAND_LINE names a built-in command (DEL, ERASE, REN, RENAME),
// which runs no program.
bool is_built_in_command(std::string_view command_line);

}  // namespace host
