// The chain driver: runs the second chain of sibling programs one after
// another, deciding from flag files and one Y/N answer which to run.
#pragma once

#include <string_view>

#include "chainrun/chain_services.hpp"

namespace chainrun {

// Loads the program file PATH (up to 79 characters) with the command TAIL (up
// to 126, passed unchanged) and waits; a longer one is not started.
void RunProgram(ChainServices& services, std::string_view path, std::string_view tail);
// The whole chain, from the chain flag test to the end of the result loop.
void RunChain(ChainServices& services);

}  // namespace chainrun

// Runs the driver; returns its exit code (0, a DOS error number, or 255 after Ctrl+Break).
int chainrun_main(chainrun::ChainServices& services);
