/*
 * Starts the process by handing vidkaptr_main to the shared runner.
 */
#include "common/runtime.hpp"
#include "vidkaptr/program.hpp"

int main(int argc, char** argv) { return rec::run_process(argc, argv, vidkaptr_main); }
