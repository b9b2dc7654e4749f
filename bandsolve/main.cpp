/*
 * Runs bandsolve_main through rec::run_process, whose result is the exit code.
 */
#include "bandsolve/bandsolve.hpp"
#include "common/runtime.hpp"

int main(int argc, char** argv) { return rec::run_process(argc, argv, bandsolve_main); }
