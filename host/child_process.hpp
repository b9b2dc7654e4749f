// Starting a host program and waiting for it, shared by the command processor
// and the program loader.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class ConsoleIO;

// The words of a command line or command tail, between blanks and tabs.
std::vector<std::string> blank_separated_words(std::string_view text);

// True for an executable regular file.
bool runnable(const std::filesystem::path& program);

// Runs PROGRAM in DIR with ARGS and waits for it; its result is not wanted.
// What CONSOLE holds is sent first (a failed write throws
// ConsoleWriteFailed, and the program does not start).
// The interrupt key belongs to the child for the run: the caller ignores it
// meanwhile. SIGTERM, SIGHUP or SIGQUIT sent to the caller during the run is
// passed on to the child; once the child has ended, the caller ends by it.
void run_and_wait(ConsoleIO& console, const std::filesystem::path& program, const std::filesystem::path& dir,
                  std::vector<std::string> args);

}  // namespace host
